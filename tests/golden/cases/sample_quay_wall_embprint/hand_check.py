# The sample quay wall: tie +1.0, top +1.5, unit 0.5 m, seabed -7.0, gamma 1.5 / 1.2; SP-VIL
# (Z 2990 cm3/m, fy 295) with the Mmax 335.261 / 634.776 hand-checked in sample_quay_wall_neire.
# Worked by tests/tools/embedment_pages.py from the load tables of NEIRE.SIK: the balance
# levels, the embedment below the seabed, the pile length and toe, Mp / Ma at the toe
# against gamma, and the wall's stresses, compared with RPTQ3000.PDT; and the formula lines
# of the balance-layer blocks and the moment tables (embedment_pages.check_formula_lines).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from embedment_pages import check_embedment_pages, check_formula_lines  # noqa: E402
from handcheck import Check  # noqa: E402

c = Check()
check_embedment_pages(c, 1.0, 1.5, 0.5, -7.0, (1.5, 1.2), ((335.261, 1.67, 2990, 295.0), (634.776, 1.12, 2990, 295.0)))
check_formula_lines(c)
c.done()
