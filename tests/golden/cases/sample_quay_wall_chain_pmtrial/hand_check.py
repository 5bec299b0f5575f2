# The trial's stress table worked by hand (tests/tools/section_trial.py) from the frame
# results of both situations and the sections of the run: the wall SP-VIL (Z 2990 cm3/m,
# fy 295), the anchor sheet pile SP-IIA (Z 689 cm3/m after corrosion, fy 295), the tie
# rod of high-tensile steel 490 (fyk 325, loss 2 x 50 x 0.02 = 2 mm); gamma_a 1.67 / 1.12.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from section_trial import GAMMA, blocks, check_forces, check_stress, check_tie_rod, table  # noqa: E402

c = Check()
stem = "sample_quay_wall_pari"
rows = table(c, stem)
results = blocks(c, stem, 7)  # D, M1, M2, U1, T, Ma, U2
for k, (g, r) in enumerate(zip(GAMMA, results)):
    check_stress(c, rows, "前面工", k, g * abs(r[1]) * 1000 / 2990, 295.0)
    check_stress(c, rows, "控え工", k, g * abs(r[5]) * 1000 / 689, 295.0)
# The design's rod comes from the anchorage engine's tensions (HIKAE.ECJ's tail, 248.294 and
# 386.786 kN): 55 mm, net area 2206.18 mm2; the frame's smaller tensions alone would need 50 mm.
rod, frame_rod = check_tie_rod(c, stem, [r[4] for r in results], (248.294, 386.786))
c.same("the design's tie rod (mm)", 55.0, rod)
c.same("the rod the frame's tensions alone need (mm)", 50.0, frame_rod)
check_forces(c, stem, results)
c.done()
