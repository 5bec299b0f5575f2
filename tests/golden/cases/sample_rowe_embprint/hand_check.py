# The Rowe example: the quay wall's embedment; the user section 101 (Z 2600 x 0.8 = 2080
# cm3/m, fy 295) with the Rowe-reduced Mmax 281.485 / 398.426 hand-checked in sample_rowe_neire.
# Worked by tests/tools/embedment_pages.py from the load tables of NEIRE.SIK: the balance
# levels, the embedment below the seabed, the pile length and toe, Mp / Ma at the toe
# against gamma, and the wall's stresses, compared with RPTQ3000.PDT; and the formula lines
# of the balance-layer blocks and the moment tables (embedment_pages.check_formula_lines); the
# virtual sea bed of both situations at the design sea bed.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from embedment_pages import check_embedment_pages, check_formula_lines  # noqa: E402
from handcheck import Check, pdt_placements  # noqa: E402

c = Check()
check_embedment_pages(c, 1.0, 1.5, 0.5, -7.0, (1.5, 1.2), ((281.485, 1.67, 2080, 295.0), (398.426, 1.12, 2080, 295.0)))
check_formula_lines(c)
# The condition files put the virtual sea bed at the design sea bed (-7.0) in both situations:
# each moment page says so (KASOU3) and derives no other level (KASOU1/KASOU2).
for page in ("RPTQ1013.PDT", "RPTQ2013.PDT"):
    c.same(f"{page}: virtual sea bed", ["-7.000"], [f[0].strip() for f in pdt_placements(c, page, "KASOU3.PFM")])
    c.same(f"{page}: no derived virtual sea bed", 0,
           len(pdt_placements(c, page, "KASOU1.PFM")) + len(pdt_placements(c, page, "KASOU2.PFM")))
c.done()
