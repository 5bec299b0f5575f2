# Chang's method for the sample quay wall's anchor sheet pile, worked by hand:
# the values of HIKAE.SIK's Chang block (printed in the block's line order) and
# the numbers RPTQ3030-3034 must show.
# Inputs: the sample's header (N = 10, embedment factor 3.0, tie level 1.0 m,
# anchorage top 0.5 m above it, two situations, port mode) and its tie reactions
# H = 155.184 and 241.741 kN/m (sample_quay_wall_neire); the pile SP-III (YAITA.FDM
# row 2: I 16800 cm4/m, Z 1340 cm3/m), E = 2.0e5 N/mm2, 1.0 mm corrosion on each face
# (0.020 mm/year for 50 years; HIKAE hands over the sum t1 + t2 = 2.0 mm) leaving
# 90 % of I and Z (15120, 1206); Yokoyama's kh = 2000 N = 20000 kN/m3, factor 1.00;
# structural analysis factor 1.00, yield factor 1.00, fyk 295 N/mm2.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, figure_max_label, pdt_values  # noqa: E402

c = Check()
N, factor, B, E = 10.0, 3.0, 1.0, 200.0  # E in kN/mm2
H = (155.184, 241.741)
I0, Z0, I2, Z2 = 16800.0, 1340.0, 15120.0, 1206.0
kh = 2000 * N
ei1, ei2 = E * 1e6 * I0 * 1e-8, E * 1e6 * I2 * 1e-8  # kN.m2 per m
b1 = round((kh * B / 4 / ei1) ** 0.25, 3)
b2 = round((kh * B / 4 / ei2) ** 0.25, 3)
M = [round(0.3224 * h / b2, 3) for h in H]
sigma = [round(m * 1.0 * 1e6 / Z2 / 1000, 1) for m in M]
L = round(factor / b1, 3)
delta = [round(h / 2 / ei2 / 10000 / (b2 / 100) ** 3, 3) for h in H]
top_to_tie = 0.5
pile = top_to_tie + L
rounded = math.ceil(pile / 0.5) * 0.5
print("beta1", b1, "beta2", b2, "Mmax", M, "sigma", sigma, "L", L, "delta", delta, "pile", pile, rounded)
assert b1 == 0.621 and b2 == 0.638 and M == [78.419, 122.159] and sigma == [65.0, 101.3]
assert L == 4.831 and delta == [0.988, 1.539]

def line(*v): return " ".join("%f" % x for x in v)
out = []
out.append("$ 控え工（チャンの方式）データ")
out.append("0 2 0 0")
out.append(line(1.5, 1.0, 0, 0, 0))
out.append(line(kh, kh, kh, kh, 0, 0))
out.append(line(1, 1, 0))
out.append(line(kh, kh, kh, kh, 0, 0))
out.append(line(kh, kh, kh, kh, 0, 0))
out.append("2 " + line(N, 0, 0, 0, 0))
rate, life = 0.02, 50
both_faces = 2 * rate * life  # t1 + t2, each face rate x life
out.append(line(rate, life, both_faces, 1.6, H[0], H[1], 0))
out.append("SP-Ⅲ")
out.append(line(Z0, Z0, I0, I0, Z2, Z2, I2, I2, 1206.0, 1206.0))
out.append(line(Z0, I0, I0, Z2, I2, I2))
out.append(line(0.9, b1, b1, 0, b2, b2, 0, M[0], M[1], 0))
out.append(line(sigma[0], sigma[1], 0))
out.append(line(1, 1, 0))
out.append(line(1, 1, 0))
out.append(line(295, 295, 0))
out.append(line(295, 295, 0))
out.append(line(1.0))
out.append(line(6.5, 5.2, 4.333, 3.714, 3.25))
out.append(line(round(math.pi / b1, 3), round(math.pi / b1, 3), 0))
out.append(line(L, L, 0))
out.append(line(L, L, 0, L))
out.append(line(top_to_tie, L, pile, rounded))
out.append(line(1.5, 1.0, 1.0 - L, delta[0], delta[1], 0))
out.append(line(0, 0, 0, E, E, 0))
out.append(line(B, B, 1, 1, 0, 0, 0, 0))
# Moment diagrams (engine rule: rows every 0.5 m down to the embedment, then the
# maximum row at (pi/4)/beta2); the traction case is not taken.
for h, m in ((H[0], M[0]), (H[1], M[1]), (0, 0)):
    if h == 0:
        out.append("0  0  0"); out += [line(0, 0, 0)] * 2; continue
    xs = [0.5 * j for j in range(int(L / 0.5) + 1)]
    if L - xs[-1] > 0.00001: xs.append(L)
    out.append("%d  %d  0" % (len(xs), len(xs)))
    out += [line(x, 0, round(-(h / b2) * math.exp(-b2 * x) * math.sin(b2 * x), 3)) for x in xs]
    out.append(line(math.pi / 4 / b2, 0, -m))
    out.append(line(0, 0, 0))
for k in range(3):  # no moment positions
    out.append("0  0  0"); out += [line(0, 0, 0)] * 2

# The input's Chang block holds these values in this order (written back through
# HIKAE's own block writer, so its number format is the writer's).
c.block("HIKAE.SIK Chang block", out, c.case_input("HIKAE.SIK"))

c.near("RPTQ3030 corrosion of both faces t1 + t2", both_faces, pdt_values(c, "RPTQ3030.PDT", "HKE_FS", "02")[0], 2)
c.near("RPTQ3030 kh", kh, pdt_values(c, "RPTQ3030.PDT", "KHKSKC1", "11")[0], 1)
for k, page in enumerate(("RPTQ3031.PDT", "RPTQ3032.PDT")):
    c.near(f"{page} Mmax = 0.3224 H / beta2", M[k], pdt_values(c, page, "CYANMO21", "03")[0], 3)
    # The state's moment figure names the page's Mmax (a magnitude) in the page's unit.
    value, unit = figure_max_label(c, "ZM_CMT%02d.PZK" % k)
    c.near(f"ZM_CMT{k:02d} Mmax label", M[k], value, 3)
    c.same(f"ZM_CMT{k:02d} Mmax unit", pdt_values(c, page, "CYANMO21", "99")[0], unit)
    c.near(f"{page} beta2", b2, pdt_values(c, page, "CYANMO21", "02")[0], 3)
    c.near(f"{page} stress", sigma[k], pdt_values(c, page, "CYANMO51", "07")[0], 1)
    c.same(f"{page} verdict", "OK" if sigma[k] <= 295 else "OUT", pdt_values(c, page, "CYANMO51", "10")[0])
    c.near(f"{page} head displacement", delta[k], pdt_values(c, page, "CYANY021", "04")[0], 3)
    c.near(f"{page} beta1", b1, pdt_values(c, page, "CYANLEN", "00")[0], 3)
    c.near(f"{page} embedment 3 / beta1", L, pdt_values(c, page, "CYANLEN", "02")[0], 3)
c.near("RPTQ3034 pile length", pile, pdt_values(c, "RPTQ3034.PDT", "HKKKNLN5", "02")[0], 3)
c.near("RPTQ3034 rounded pile length", rounded, pdt_values(c, "RPTQ3034.PDT", "HKKKNLN5", "03")[0], 3)
c.near("RPTQ3034 toe level", 1.0 - L, pdt_values(c, "RPTQ3034.PDT", "HKKKNLN6", "02")[0], 3)
c.done()
