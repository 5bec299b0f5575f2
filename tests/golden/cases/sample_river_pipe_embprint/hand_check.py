# The river example: the quay wall in river mode; the pipe 800 x 12 L-T (Z 5625 cm3/m, fy
# 235, hand-checked in sample_river_pipe_neire) with NEIRE's Mmax 315.170 / 825.020.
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
check_embedment_pages(c, 1.0, 1.5, 0.5, -7.0, (1.5, 1.2), ((315.170, 1.67, 5625, 235.0), (825.020, 1.12, 5625, 235.0)))
check_formula_lines(c)
c.done()
