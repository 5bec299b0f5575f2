# The persistent push-in pile of the cast-in-place layout (design standard 2, sandy tip):
# Ru = qd A + U (sum f l of the sand + of the clay) with qd 3000 kN/m2 and the skin
# friction of the embedded run (295.1 and 157.4 kN/m), Rd = 0.40 Ru.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
U, AP = 1.885, 0.283  # the pile phi 600 x 12: perimeter pi D, tip area pi D^2 / 4

ru = rnd(3000 * AP + U * (295.1 + 157.4), 1)
c.near_on_page("push-in Ru", ru, "RPTQ3031.PDT", "CW_SIJ55", "15", 1)
c.near_on_page("push-in Rd = 0.40 Ru", rnd(0.40 * ru, 1), "RPTQ3031.PDT", "CW_SIJ55", "13", 1)
c.done()
