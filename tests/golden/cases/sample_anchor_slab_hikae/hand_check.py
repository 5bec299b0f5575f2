# The persistent distance between front wall and anchor slab drawn by hand from
# the layer angles of the case (HIKAE.SIK's tie-length layer blocks, case 0):
#   front wall's active side: clay 45.0° below -4.0, sand 56.9° above;
#   replacement soil (land side of the backfill face): 63.2° active, 16.6° passive.
# Levels: tie +1.0 (depth 0), ground +3.0, residual water +1.2, design seabed -7.0,
# slab +0.50 to -1.50 (tie -0.50); backfill face from (+3.0, x 6.0) to (-4.0, x 10.2).
# Every run is rounded to 3 decimals, as the program rounds each segment.
import os
import sys
from math import tan, radians

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402

c = Check()
SLAB_TOP, SLAB_BOTTOM = 0.5, -1.5

def run(height, angle):
    return round(height / tan(radians(angle)), 3)

depth = lambda level: 1.0 - level
# Active plane from the seabed up through the clay to the layer bound at -4.0.
x = run(depth(-7.0) - depth(-4.0), 45.0)
# Up through the sand (divided at the residual water) to the backfill face:
x += run(depth(-4.0) - depth(1.2), 56.9)
x_rwl = x
# plane  x = x_rwl + (z_rwl - z)/tan 56.9, face x = 6.0 + 0.6 (z - depth(3.0))
z_rwl = depth(1.2)
k = 1 / tan(radians(56.9))
z_face = round((x_rwl + k * z_rwl - 6.0 + 0.6 * depth(3.0)) / (0.6 + k), 3)
active = x + run(z_rwl - z_face, 56.9) + run(z_face - depth(3.0), 63.2)
# Passive plane of the slab from the ground down to the slab bottom in the replacement soil.
passive = run(depth(1.2) - depth(3.0), 16.6) + run(depth(SLAB_BOTTOM) - depth(1.2), 16.6)
print(f"face met at level {1.0 - z_face:.3f}; distance {active + passive:.3f} m")
c.near("persistent distance", active + passive, trl_rows(c, "HIKAE.TRL", "T_LEN")[0][0], 3)

# The anchor slab (top +0.50, bottom -1.50) in the replacement soil (φ 40°), which
# the slab's layers are taken from; the slab lies in its layer from +1.2 (residual
# water) to -4.0: overburden 1.8 x 18 = 32.4 at +1.2, 32.4 + 5.2 x 9.9 = 83.88 at -4.0.
# Active behind the slab with q (10 persistent, 5 seismic), passive in front without;
# wall friction +15° active, -15° passive; seismic angles of the layer from the
# slab layer blocks (11.9° active, 12.4° passive). Coefficients by the
# seismic-coefficient formulas (4 decimals), intensities at the layer ends (3
# decimals) and linear in between; triangles over the slab, partial factors 1.0,
# structural analysis factor 2.5 / 2.0, tie reactions of NEIRE 155.184 / 241.741.
from math import cos, sin, sqrt, atan


def ka(phi, delta, theta):
    phi, delta, theta = radians(phi), radians(delta), radians(theta)
    r = sin(phi + delta) * sin(phi - theta) / cos(delta + theta)
    return round(cos(phi - theta) ** 2 / (cos(theta) * cos(delta + theta) * (1 + sqrt(r)) ** 2) * cos(delta), 4)


def kp(phi, delta, theta):
    phi, delta, theta = radians(phi), radians(delta), radians(theta)
    r = sin(phi - delta) * sin(phi - theta) / cos(delta - theta)
    return round(cos(phi - theta) ** 2 / (cos(theta) * cos(delta - theta) * (1 - sqrt(r)) ** 2) * cos(delta), 4)


def slab_force(k, q):
    top, bottom = round(k * (32.4 + q), 3), round(k * (83.88 + q), 3)
    at = lambda level: top + (bottom - top) * (1.2 - level) / 5.2
    height = SLAB_TOP - SLAB_BOTTOM
    return round(at(SLAB_TOP) * height / 2, 3) + round(at(SLAB_BOTTOM) * height / 2, 3)


for label, theta_a, theta_p, q, tie, gi in (("HBNF1", 0.0, 0.0, 10.0, 155.184, 2.5),
                                             ("HBNF2", 11.9, 12.4, 5.0, 241.741, 2.0)):
    pa, pp = slab_force(ka(40, 15, theta_a), q), slab_force(kp(40, -15, theta_p), 0.0)
    row = trl_rows(c, "HIKAE.TRL", label)[0]
    c.near(f"{label} passive resistance Pp", pp, row[0], 3)
    c.near(f"{label} (Pa + T) x gamma_i", (pa + tie) * gi, row[1], 3)
    c.same(f"{label} verdict: the slab holds (Pp >= (Pa + T) gamma_i)", "OK",
           "OK" if float(row[0]) >= float(row[1]) else "OUT")
    print(f"{label}: Ka {ka(40, 15, theta_a)} Kp {kp(40, -15, theta_p)} Pa {pa:.3f} Pp {pp:.3f}"
          f" -> {label},{pp:.3f},{(pa + tie) * gi:.3f}; ratio {pp / (pa + tie):.2f}")
c.done()
