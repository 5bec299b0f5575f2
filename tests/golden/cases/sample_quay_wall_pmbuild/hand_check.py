# CALDATA's spring values worked by hand from the hand-written condition files:
# - the wall's Kc 1500 with the 3/4 option: 0.75 x 1500 = 1125.0 (line 25);
# - the anchor pile (kind 9, D 0.6 m, EI = 200 x 50000 x 0.01 kN.m2) with kh by the
#   road-bridge rule from N 10: kH = alpha E0 / 0.3 (BH / 0.3)^(-3/4), BH = sqrt(D / beta),
#   beta = (kH D / 4EI)^(1/4), E0 = 2800 N; the persistent fixed point (alpha 1) found by
#   bisection, then the variable situation (alpha 2) with the persistent width BH: kh
#   doubles (line 29), to 1 decimal; the pile width in cm, 0.6 x 100 (line 32);
# - the superstructure top +3.0 above the datum -10.0 (the last reaction row's lower level):
#   13.0 (line 14).
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
lines = [l.strip() for l in c.text("CALDATA")]
E0, D, EI = 2800 * 10, 0.6, 200 * 50000 * 0.01


def road_bridge(kh, alpha, bh=None):
    beta = (kh * D / 4 / EI) ** 0.25
    bh = math.sqrt(D / beta) if bh is None else bh
    return alpha * E0 / 0.3 * (bh / 0.3) ** -0.75, bh


lo, hi = 1000.0, 200000.0  # kH - f(kH) changes sign once between them
for _ in range(200):
    mid = (lo + hi) / 2
    lo, hi = (mid, hi) if road_bridge(mid, 1)[0] > mid else (lo, mid)
persistent = (lo + hi) / 2
bh = road_bridge(persistent, 1)[1]
variable = road_bridge(persistent, 2, bh)[0]
print(f"persistent kh {persistent:.1f}, variable {variable:.1f}")
c.near("wall modulus 0.75 x 1500", rnd(0.75 * 1500, 1), lines[24], 1)
c.near("anchor kh, variable situation (road-bridge rule)", rnd(variable, 1), lines[28], 1)
c.near("anchor pile width (cm)", D * 100, lines[31], 1)
c.near("superstructure top above the datum", 3.0 - (-10.0), lines[13], 3)
c.done()
