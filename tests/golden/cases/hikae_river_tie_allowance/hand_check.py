# The tie rod in river mode with a corrosion allowance of 1.5 mm: the diameter loses
# 2 x 1.5 = 3.0 mm; T = 1.6 x 155.184 and 1.6 x 241.741 kN, gamma_a 2.50 / 1.67, fyk 325:
#   d = 2 sqrt(gamma_a T / (pi fyk)) + 3.0, the first rod of TIRDD.DAT above the larger d,
#   A = pi (D - 3.0)^2 / 4, sigma = gamma_a T / A. Compared with HIKAE.SIK's tie-rod block.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, data_lines  # noqa: E402
from tie_wale import block, rnd  # noqa: E402

c = Check()
T = [rnd(1.6 * 155.184, 3), rnd(1.6 * 241.741, 3)]
ga, loss = (2.50, 1.67), 2 * 1.5
d = [rnd(2 * math.sqrt(g * t * 1000 / math.pi / 325.0) + loss, 2) for g, t in zip(ga, T)]
rods = data_lines(c.text("TIRDD.DAT"))
D = next(float(r.split()[1]) for r in rods[1:1 + int(rods[0].split()[0])] if float(r.split()[1]) > max(d))
A = rnd((D - loss) ** 2 * math.pi / 4, 2)
rod = block([l.strip() for l in c.text("HIKAE.SIK")], "$ タイロッド許容応力データ")
c.near("loss of diameter 2 x allowance", loss, rod[0][4], 1)
for k in range(2):
    c.near(f"required diameter [{k}]", d[k], rod[8][k], 2)
    c.near(f"rod stress [{k}]", rnd(ga[k] * T[k] * 1000 / A, 1), rod[8][5 + k], 1)
c.near("adopted rod", D, rod[8][3], 0)
c.near("net area", A, rod[8][4], 2)
c.done()
