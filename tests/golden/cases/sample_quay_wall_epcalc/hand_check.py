# Earth pressures of the sample quay wall worked by hand from the condition file's
# inputs (typed in from CAL_DAT.DAT) and compared with the load blocks of DOATSU.SIK
# (荷重データ, embedment part): every row's intensities at its ends, the residual
# water pressure and, in the seismic situation, the dynamic water pressure.
#   ground +3.0, residual water +1.2, L.W.L. 0.0, tie +1.0, seabed -7.0, q 10 / 5 kN/m2,
#   gamma_w 10.1, k 0.15; land side: sand phi 30 (18 / 9.9 / 20) to -4.0, clay c 30 + 2 (z)
#   per metre below -4.0 (16 / 5.9) to -12.0, sand phi 35 (18 / 9.9 / 20) below;
#   sea side: the clay from -7.0, the sand below -12.0; wall friction +15 / -15 degrees.
# Sand: K cos(delta) by the Coulomb / seismic-coefficient formulas (4 decimals), p = K (sigma + q).
# Clay, persistent active: the larger of sigma + q - 2c and 0.5 (sigma + q); passive 2c + sigma.
# Apparent seismic coefficient below the residual water: k (sum of wet and saturated
# weights + q) / (sum of wet and submerged weights + q) at the middle of the layer, 2 decimals;
# seismic angle atan(k') to 0.1 degree. Dynamic water 7/8 k gamma_w sqrt(H y), H = 7.0.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from earth_k import kp  # noqa: E402
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402
from quay_wall_pressure import GW, K_SEISMIC, persistent_active, sand_k, sigma, water  # noqa: E402

c = Check()
lines = [l.strip() for l in c.text("DOATSU.SIK")]


def loads(title):
    at = lines.index(title)
    return [[float(v) for v in lines[at + 2 + i].split()] for i in range(int(lines[at + 1]))]


gw, k = GW, K_SEISMIC


# Persistent, active side: rows as DOATSU.SIK splits them.
rows = loads("$ 荷重データ[常  時][主働側]")
for z1, z2, p1, p2, w1, w2, *_ in rows:
    for z, p, w in ((z1, p1, w1), (z2, p2, w2)):
        top = z == z1
        mine = persistent_active(z, (z1 + z2) / 2)
        c.near(f"persistent active p at {z:+.1f} ({'top' if top else 'bottom'} of row {z1:+.1f})", mine, p, 3)
        c.near(f"residual water at {z:+.1f}", rnd(water(z), 3), w, 3)

# Persistent, passive side: clay 2c + sigma (5.9 per metre from -7.0), sand Kp below -12.0.
rows = loads("$ 荷重データ[常  時][受働側]")
kp35 = rnd(kp(35, -15.0) * math.cos(math.radians(-15.0)), 4)
c.near("passive clay at -7.0", 2 * 36.0, rows[0][2], 3)
c.near("passive clay at -12.0", 2 * 46.0 + 5.9 * 5.0, rows[0][3], 3)
c.near("passive sand at -12.0 (Kp 35)", rnd(kp35 * 29.5, 3), rows[1][2], 3)
c.near("passive sand at -30.0", rnd(kp35 * (29.5 + 9.9 * 18.0), 3), rows[1][3], 3)

# Seismic, active side, the sand above -4.0: apparent seismic coefficients and angles.
above = 18.0 * 1.8
kprime = rnd(k * (above + 5.0 + 20.0 * 2.6) / (above + 5.0 + 9.9 * 2.6), 2)
theta_dry, theta_wet = rnd(math.degrees(math.atan(k)), 1), rnd(math.degrees(math.atan(kprime)), 1)
rows = loads("$ 荷重データ[地震時][主働側]")
for z1, z2, p1, p2, w1, w2, d1, d2 in rows:
    if z2 < -4.0:
        break
    theta = theta_dry if z1 > 1.2 else theta_wet
    K = sand_k(30, theta)
    c.near(f"seismic active p at {z1:+.1f} (K {K}, theta {theta})", rnd(K * (sigma(z1) + 5.0), 3), p1, 3)
    c.near(f"seismic active p at {z2:+.1f}", rnd(K * (sigma(z2) + 5.0), 3), p2, 3)
    for z, d in ((z1, d1), (z2, d2)):
        if z <= 0.0:
            c.near(f"dynamic water at {z:+.1f}", rnd(7 / 8 * k * gw * math.sqrt(7.0 * -z), 3), d, 3)
c.done()
