# The clayey tip of the cast-in-place layout: Rt = qd A + U (f l of the tip layer) with
# qd = 3 qu = 900 kN/m2 and the hard clay's 0.5 c l = 0.5 x 150 x 8.282 = 621.15 kN/m.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
U, AP = 1.885, 0.283  # the pile phi 600 x 12: perimeter pi D, tip area pi D^2 / 4

rt = 900 * AP + U * rnd(0.5 * 150 * 8.282, 2)
c.near_on_page("Rt of the tip (negative-friction page)", rt, "RPTQ3032.PDT", "CW_SYM44", "06", 1)
c.near_on_page("Rt in the check", rt, "RPTQ3032.PDT", "CW_SYM24", "01", 1)
c.done()
