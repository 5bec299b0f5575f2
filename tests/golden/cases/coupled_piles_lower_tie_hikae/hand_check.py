# The persistent distance of the coupled piles with the cap's tie 0.6 m below the
# front wall's: the tie angle α is iterated until the tie reaches depth t = 0.6 at
# the distance d plus the fixed point's offset h = sin 15° / β. The passive plane
# starts at the virtual fixed point, t + cos 15° / β below the front wall's tie.
# β = 0.314 1/m is the push-in pile's (as in sample_coupled_piles_hikae); failure
# angles from the case's layer blocks: active 45.0° below -4.0 and 56.9° above,
# passive 20.7°; the planes meet at the ground (+3.0); residual water +1.2.
import os
import sys
from math import sin, cos, tan, atan2, radians, degrees

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402

c = Check()

r3 = lambda x: round(x + 1e-12, 3)
run = lambda height, angle: r3(height / tan(radians(angle)))
beta, t = 0.314, 0.6
h = r3(sin(radians(15)) / beta)
lowest = t + cos(radians(15)) / beta                    # depth below the front wall's tie (+1.0)
active = run(3.0, 45.0) + run(5.2, 56.9) + run(1.8, 56.9)
passive = run(r3(lowest + 0.2), 20.7) + run(1.8, 20.7)
d = active + passive
alpha = degrees(atan2(t, h + d))
print(f"lowest passive level {1.0 - lowest:.3f}  d {d:.3f}  L0 {d + h:.3f}  alpha {alpha:.3f}°")
print(f"tie at the distance: {tan(radians(alpha)) * (d + h):.3f} m below")
c.near("persistent distance L0 = d + h", d + h, trl_rows(c, "HIKAE.TRL", "T_LEN")[0][0], 3)
c.done()
