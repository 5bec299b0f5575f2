# The design-conditions chapter of the sample quay wall worked by hand from the project's
# values (typed in from CAL_RQD.DAT): the residual water 0.00 + (1.80 - 0.00) x 2/3, the
# corrosion products rate x life (sea side 0.100, land side 0.020 mm/year, 50 years; the
# members 2 x 0.020 x 50), the line counts of each list form, and the page points of the
# cross-section figure SJOKEN0.PZK: levels +3.00 to -30.00 over 5000 units, m = 5000 / 33,
# centre o = -13.5, Y = 3300 + m (o - level) truncated: the crown / ground at 800, the
# residual water +1.20 at 1072, the datum -7.00 at 2315, the wall "L 1950 800 1950 5800 0 2".
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402

c = Check()


def numbers(name):
    """The numbers of a list form's lines after its name and count lines."""
    lines = c.text(name)
    return [[float(x) for x in re.findall(r"[-+]?\d+\.\d+", l)] for l in lines[2:] if l.strip()]


rwl = 0.00 + (1.80 - 0.00) * 2 / 3
c.near("R.W.L. = L.W.L. + (H.W.L. - L.W.L.) x 2/3", rwl, numbers("SEKLST2.PFM")[0][0], 2)
c.same("surcharges (land persistent, variable; sea)", [10.0, 5.0, 0.0, 0.0], [r[0] for r in numbers("SEKLST4.PFM")])
corrosion = numbers("SEKLST8.PFM")
c.near("sea side 0.100 x 50", 0.100 * 50, corrosion[0][2], 2)
c.near("land side 0.020 x 50", 0.020 * 50, corrosion[1][2], 2)
for k in range(2, 6):
    c.near(f"member {k - 1}: 2 x 0.020 x 50", 2 * 0.020 * 50, corrosion[k][2], 2)
for name, count in (("SEKLST0.PFM", 8), ("SEKLST1.PFM", 3), ("SEKLST2.PFM", 2), ("SEKLST3.PFM", 2),
                    ("SEKLST4.PFM", 5), ("SEKLST5.PFM", 2), ("SEKLST6.PFM", 2), ("SEKLST7.PFM", 5),
                    ("SEKLST8.PFM", 7)):
    c.same(f"{name} line count (with its closing empty line)", str(count), c.text(name)[1].strip())
m, o = 5000 / 33, -13.5
Y = lambda level: math.trunc(3300 + m * (o - level))
figure = c.text("SJOKEN0.PZK")
wall = "L 1950 %4d 1950 %4d 0 2" % (Y(3.0), Y(-30.0))
c.same("the wall from the crown to the bottom", wall, wall if wall in figure else None)
for what, level in (("ground", 3.0), ("residual water", rwl), ("datum", -7.0)):
    y = Y(level)
    c.same(f"{what} {level:+.2f} drawn at {y}", True, any(l.startswith("L ") and f" {y} " in l for l in figure))
c.done()
