# The Rowe example: the quay wall's embedment; the user section 101 (Z 2600 x 0.8 = 2080
# cm3/m, fy 295) with the Rowe-reduced Mmax 281.485 / 545.019 hand-checked in sample_rowe_neire.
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
check_embedment_pages(c, 1.0, 1.5, 0.5, -7.0, (1.5, 1.2), ((281.485, 1.67, 2080, 295.0), (545.019, 1.12, 2080, 295.0)))
check_formula_lines(c)
c.done()
