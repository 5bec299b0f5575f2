"""The sample quay wall's earth pressures worked by hand from its inputs (typed in from
CAL_DAT.DAT): ground +3.0, residual water +1.2, L.W.L. 0.0, seabed -7.0, q 10 / 5 kN/m2,
gamma_w 10.1, k 0.15; land side sand phi 30 (18 / 9.9 / 20) to -4.0, clay c 30 + 2 per
metre below -4.0 (16 / 5.9) to -12.0, sand phi 35 (18 / 9.9 / 20) below; wall friction
+15 / -15 degrees.
Sand: K cos(delta) by the Coulomb / seismic-coefficient formulas (4 decimals), p = K (sigma + q).
Clay, persistent active: the larger of sigma + q - 2c and 0.5 (sigma + q); passive 2c + sigma."""
import math

from earth_k import ka, kp
from kpzround import rnd

GW, K_SEISMIC = 10.1, 0.15


def water(z):
    """Residual water pressure at level z."""
    return GW * (1.2 - max(z, 0.0)) if z < 1.2 else 0.0


def sigma(z):
    """Effective overburden at level z on the land side (from +3.0)."""
    s = 18.0 * (3.0 - max(z, 1.2))
    if z < 1.2:
        s += 9.9 * (1.2 - max(z, -4.0))
    if z < -4.0:
        s += 5.9 * (-4.0 - max(z, -12.0))
    if z < -12.0:
        s += 9.9 * (-12.0 - z)
    return s


def sand_k(phi, theta=0.0):
    return rnd(ka(phi, 15.0, theta) * math.cos(math.radians(15.0)), 4)


def cohesion(z):
    return 30.0 + 2.0 * (-4.0 - z)


def persistent_active(z, inner):
    """Intensity at level z of the row whose middle is at level inner."""
    if inner > -4.0:
        return rnd(sand_k(30) * (sigma(z) + 10.0), 3)
    if inner > -12.0:
        return rnd(max(sigma(z) + 10.0 - 2 * cohesion(z), 0.5 * (sigma(z) + 10.0)), 3)
    return rnd(sand_k(35) * (sigma(z) + 10.0), 3)
