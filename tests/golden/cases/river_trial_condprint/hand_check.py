# The river-mode cross-section (SJOKEN1.PZK) worked by hand: the datum -7.00 at
# Y = 3300 + (5000 / 33)(-13.5 + 7.0) = 2315, sloping at 10 degrees over the 1850 units to
# the figure's edge: 2315 + 1850 tan 10 = 2641; the sands' submerged weight in river mode,
# the wet weight less 9.8 (18 - 9.8 = 8.200, 16 - 9.8 = 6.200).
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402

c = Check()
figure = c.text("SJOKEN1.PZK")
y = math.trunc(3300 + 5000 / 33 * (-13.5 + 7.0))
datum = "L 1950 %4d  100 %4d 0 2" % (y, math.trunc(y + 1850 * math.tan(math.radians(10))))
c.same("the sloping datum line", datum, datum if datum in figure else None)
weights = [(float(a), float(b)) for l in figure for a, b in re.findall(r"γ =\s*([\d.]+),γ'=\s*([\d.]+)", l)]
c.same("submerged weights shown", True, bool(weights))
for wet, submerged in weights:
    c.near(f"gamma' = {wet} - 9.8", wet - 9.8, submerged, 3)
c.done()
