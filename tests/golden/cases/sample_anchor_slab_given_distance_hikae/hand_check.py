# The anchor-slab example with the distance between front wall and slab given as
# 25.610 m: 0.5 m shorter than the seismic case needs (26.110), longer than the
# persistent one (22.475), so only the seismic case loses passive resistance.
# The seismic failure planes from the case's distance block of the plain run:
# the front wall's active plane reaches the ground (+3.0) at x = 10.055 and rises
# there through the replacement soil at 56.5°; the slab's passive plane, from the
# slab bottom (-1.5) at x = 25.610, reaches the ground at 25.610 - 16.055 = 9.555 and
# runs through the replacement soil at 15.9° in its top layer.
# They cross h below the ground where 10.055 - h / tan 56.5° = 9.555 + h / tan 15.9°.
# The soil above loses h (K γ h) / 2 with K and γ of the first passive layer below
# the ground (+3.0 to +1.2, γ 18, seismic angle 8.5° in the slab layer block):
# K = Kp(φ 40°, δ -15°, θ 8.5°) by the seismic-coefficient formula.
import os
import sys
from math import tan, radians, sin, cos, sqrt

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402

c = Check()

phi, delta, theta = radians(40), radians(-15), radians(8.5)
r = sin(phi - delta) * sin(phi - theta) / cos(delta - theta)
K = round(cos(phi - theta) ** 2 / (cos(theta) * cos(delta - theta) * (1 - sqrt(r)) ** 2) * cos(delta), 4)

h = round((10.055 - 9.555) / (1 / tan(radians(56.5)) + 1 / tan(radians(15.9))), 3)
x = round(9.555 + h / tan(radians(15.9)), 3)
force = round(h * (K * 18.0 * h) / 2, 3)
pp = 718.728  # the seismic passive resultant over the slab (sample_anchor_slab_hikae)
print(f"K {K}; crossing {h:.3f} m below the ground at x {x:.3f}; reduction {force:.3f} kN/m;"
      f" HBNF2 resistance {pp - force:.3f}")
c.near("HBNF2 reduced passive resistance", pp - force, trl_rows(c, "HIKAE.TRL", "HBNF2")[0][0], 3)
c.near("seismic distance is the given one", 25.610, trl_rows(c, "HIKAE.TRL", "T_LEN")[0][1], 3)
sik = [l.strip() for l in c.text("HIKAE.SIK")]
crossing = [l.split() for l in sik if len(l.split()) == 6 and l.split()[3] == "1" and l.split()[4] == f"{h:.6f}"]
c.same("the seismic distance block's crossing (flag, depth, x)", ["1", f"{h:.6f}", f"{x:.6f}"],
       crossing[0][3:] if crossing else None)
passive = [l.split() for l in sik if len(l.split()) == 6 and l.split()[0] == "1" and l.split()[3] == f"{h:.6f}"]
row = [float(v) for v in passive[0]] if passive else [0.0] * 6
c.near("seismic passive force block: K", K, row[1], 4)
c.near("seismic passive force block: reduction", force, row[4], 3)
c.done()
