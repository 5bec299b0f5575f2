# CALDATA of the sample quay wall's variable situation worked by hand:
# - levels above the datum -8.138 (the variable situation's virtual seabed, the lower level
#   of the last reaction row): the top +3.0, the tie +1.0, the anchor pile's head +1.0 and
#   toe -3.5 (Chang: 0.5 + 3 / beta1 rounded up to 5.0 m from +1.5);
# - the load rows above -4.0: seismic active pressure of the sand (tests/tools/
#   quay_wall_pressure.py: k 0.15 above the residual water, k' 0.21 below, K by the
#   seismic-coefficient formula) plus the residual water and the dynamic water pressure
#   7/8 k gamma_w sqrt(H y);
# - the wall's Kc = 540 N^0.648 with N 10; the anchor's kh = 2000 N (Yokoyama's chart);
#   the tie rod's net area pi / 4 x (55 - 2)^2 mm2 in cm2; the distance 13.537 m of the
#   seismic case (tests/tools/chang_check.py recomputes it); model type 2 (per metre).
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402
from quay_wall_pressure import GW, K_SEISMIC, sand_k, sigma, water  # noqa: E402

c = Check()
lines = [l.strip() for l in c.text("CALDATA")]
datum = -8.138
theta_dry = rnd(math.degrees(math.atan(K_SEISMIC)), 1)
kprime = rnd(K_SEISMIC * (18.0 * 1.8 + 5.0 + 20.0 * 2.6) / (18.0 * 1.8 + 5.0 + 9.9 * 2.6), 2)
theta_wet = rnd(math.degrees(math.atan(kprime)), 1)


def load(z, inner):
    K = sand_k(30, theta_dry if inner > 1.2 else theta_wet)
    dynamic = 7 / 8 * K_SEISMIC * GW * math.sqrt(7.0 * -z) if z < 0 else 0.0
    return rnd(K * (sigma(z) + 5.0), 3) + rnd(water(z), 3) + rnd(dynamic, 3)


for k, (top, bottom) in enumerate(((3.0, 1.2), (1.2, 1.0), (1.0, 0.0), (0.0, -1.0), (-1.0, -2.0), (-2.0, -3.0),
                                   (-3.0, -4.0))):
    row = [float(v) for v in lines[6 + k].split()]
    inner = (top + bottom) / 2
    c.near(f"row {k + 1}: top above the datum", top - datum, row[0], 3)
    c.near(f"row {k + 1}: bottom above the datum", bottom - datum, row[2], 3)
    c.near(f"row {k + 1}: load at {top:+.1f}", load(top, inner), row[1], 3)
    c.near(f"row {k + 1}: load at {bottom:+.1f}", load(bottom, inner), row[3], 3)
c.near("model type 2 (per metre of wall)", 2, lines[19], 0)
c.near("top +3.0 above the datum", 3.0 - datum, lines[20], 3)
c.near("tie +1.0 above the datum", 1.0 - datum, lines[22], 3)
c.near("anchor head +1.0 above the datum", 1.0 - datum, lines[23], 3)
c.near("anchor toe -3.5 above the datum", -3.5 - datum, lines[24], 3)
c.near("tie rod net area (cm2)", rnd(math.pi / 4 * 53 ** 2, 2) / 100, lines[28], 4)
c.near("wall Kc = 540 N^0.648", rnd(540 * 10 ** 0.648, 1), lines[31], 1)
c.near("anchor kh = 2000 N", 2000 * 10, lines[35], 1)
c.done()
