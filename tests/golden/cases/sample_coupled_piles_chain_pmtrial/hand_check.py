# The trial's stress table worked by hand (tests/tools/section_trial.py) from the frame
# results of both situations (model type 3: D, M1, M2, U1, T, Ma, Mb, U2, Na, Nb) and the
# sections of HIKAE.ECJ's coupled block: both piles E 200, Z 2923 cm3 and area 0.02029 m2
# after corrosion, fy 235; the wall SP-VIL (Z 2990, fy 295); the tie rod as in the quay wall
# (fyk 325, loss 2 mm); gamma_a 1.67 / 1.12.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from section_trial import GAMMA, blocks, check_forces, check_stress, check_tie_rod, table  # noqa: E402

c = Check()
stem = "sample_coupled_piles_pari"
rows = table(c, stem)
results = blocks(c, stem, 10)
pile = lambda g, n, m: g * (abs(n) * 1000 / (0.02029 * 1e6) + abs(m) * 1000 / 2923)
for k, (g, r) in enumerate(zip(GAMMA, results)):
    check_stress(c, rows, "前面工", k, g * abs(r[1]) * 1000 / 2990, 295.0)
    check_stress(c, rows, "控え工(押)", k, pile(g, r[8], r[5]), 235.0)
    check_stress(c, rows, "控え工(引)", k, pile(g, r[9], r[6]), 235.0)
# The design's rod comes from the anchorage engine's tensions (HIKAE.ECJ's tail, 248.294 and
# 386.786 kN): 55 mm, net area 2206.18 mm2; the frame's smaller tensions alone would need 50 mm.
rod, frame_rod = check_tie_rod(c, stem, [r[4] for r in results], (248.294, 386.786))
c.same("the design's tie rod (mm)", 55.0, rod)
c.same("the rod the frame's tensions alone need (mm)", 50.0, frame_rod)
check_forces(c, stem, results)
c.done()
