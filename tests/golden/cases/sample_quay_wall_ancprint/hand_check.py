# Hand check of the tie-rod and wale numbers on RPTQ3010.PDT and RPTQ3020.PDT from
# the tie reactions of NEIRE (hand-checked in sample_quay_wall_neire: 155.184 and
# 241.741 kN/m) and the sample's inputs: burden width 1.6 m, angles 0, high-tensile
# steel 490 (fyk 325, factor 1.00), gamma_a 2.50 / 1.67, port-mode corrosion
# 50 years x 0.02 mm/year x 2 = 2.00 mm, wale 2[200x80x7.5x11 (Z 195 cm3, corroded
# 153.7 cm3 from HIKAE), SS400 fyd 235, wale gamma_a 1.67 / 1.12, divisor 10.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, figure_max_label, pdt_values  # noqa: E402

chk = Check()
R = (155.184, 241.741)
B, fyd, c = 1.6, 325.0, 50 * 0.02 * 2
ga = (2.50, 1.67)
T = [round(B * r / math.cos(0) / math.cos(0), 3) for r in R]
d = [round(2 * math.sqrt(g * t * 1000 / (math.pi * fyd)) + c, 2) for g, t in zip(ga, T)]
D = next(x for x in (25, 28, 32, 36, 38, 42, 45, 48, 50, 55, 60, 65, 70) if x > max(d))  # first catalogue size above
A = round(math.pi / 4 * (D - c) ** 2, 2)
s = [round(g * t * 1000 / A, 1) for g, t in zip(ga, T)]
print("T", T, "d", d, "D", D, "A", A, "sigma", s, ["OK" if x <= fyd else "OUT" for x in s])
M = [round(t * B / 10, 3) for t in T]
gw = (1.67, 1.12)
sw = [round(g * m * 1e6 / (153.7 * 1e3) / 2, 1) for g, m in zip(gw, M)]
print("M", M, "wale sigma", sw, ["OK" if x <= 235 else "OUT" for x in sw])
assert T == [248.294, 386.786] and d == [51.31, 52.30] and D == 55 and A == 2206.18
assert s == [281.4, 292.8] and M == [39.727, 61.886] and sw == [215.8, 225.5]
for k in range(2):
    chk.near(f"RPTQ3010 tie force [{k}]", T[k], pdt_values(chk, "RPTQ3010.PDT", "TAIZAI2", "04")[k], 3)
    chk.near(f"RPTQ3010 required diameter [{k}]", d[k], pdt_values(chk, "RPTQ3010.PDT", "TAIROD4", "03")[k], 2)
    chk.near(f"RPTQ3010 rod stress [{k}]", s[k], pdt_values(chk, "RPTQ3010.PDT", "TAIROD6", "04")[k], 1)
    chk.same(f"RPTQ3010 rod verdict [{k}]", "OK" if s[k] <= fyd else "OUT",
           pdt_values(chk, "RPTQ3010.PDT", "TAIROD6", "07")[k])
    chk.near(f"RPTQ3020 wale moment [{k}]", M[k], pdt_values(chk, "RPTQ3020.PDT", "HROKS2", "02")[k], 3)
    chk.near(f"RPTQ3020 wale stress [{k}]", sw[k], pdt_values(chk, "RPTQ3020.PDT", "HROKS4", "05")[k], 1)
    chk.same(f"RPTQ3020 wale verdict [{k}]", "OK" if sw[k] <= 235 else "OUT",
           pdt_values(chk, "RPTQ3020.PDT", "HROKS4", "08")[k])
chk.near("RPTQ3010 adopted rod", D, pdt_values(chk, "RPTQ3010.PDT", "TAIROD4A", "07")[0], 0)
chk.near("RPTQ3010 rod area", A, pdt_values(chk, "RPTQ3010.PDT", "TAIROD5", "02")[0], 2)

# TAI_ZIT0.PZK, the persistent failure-angle figure (see ORIGIN).
import math, os
L, top, bottom = 10.234, 3.0, -8.0
k = min(3150 / L, 3000 / (top - bottom))
xc, yc = L / 2, (top + bottom) / 2
P = lambda x, z: (math.trunc((x - xc) * k + 2025), math.trunc((yc - z) * k + 2100))
expected = ["L %4d %4d %4d %4d 0 2" % (*P(0, top), *P(0, bottom)),
            "L %4d %4d %4d %4d 0 2" % (*P(L, 1.0 + 0.5), *P(L, bottom)),
            "L %4d %4d %4d %4d 0 1" % (*P(0, -7.0), *P(3.0, -4.0)),
            "L %4d %4d %4d %4d 0 1" % (*P(3.0, -4.0), *P(6.259, -4.0 + math.tan(math.radians(56.9)) * 3.259)),
            "L %4d %4d %4d %4d 0 1" % (*P(L, 1.0 - 1.502), *P(L - 3.975, -0.502 + math.tan(math.radians(20.7)) * 3.975))]
figure = chk.text("TAI_ZIT0.PZK")
print("k", round(k, 3))
for line in expected:
    chk.same("TAI_ZIT0.PZK holds the line", line, line if line in figure else None)

# The Chang chapter (RPTQ3030-3034) for the adopted SP-IIA, per metre of wall: I 10600 /
# 8190 cm4/m before / after 2 mm of corrosion, Z 689 cm3/m, E 200 kN/mm2, kh = 2000 N =
# 20000 kN/m3 (N 10), H = the tie reactions 155.184 / 241.741 kN/m, gamma 1.67 / 1.12:
# beta = (kh / 4EI)^(1/4), Mmax = 0.3224 H / beta2, y = H / (2 EI2 beta2^3),
# embedment 3 / beta1, pile 0.5 + embedment rounded up to 0.5 m.
from kpzround import rnd as r3  # noqa: E402

kh = 2000 * 10
ei1, ei2 = 200 * 1e6 * 10600e-8, 200 * 1e6 * 8190e-8
b1, b2 = r3((kh / 4 / ei1) ** 0.25, 3), r3((kh / 4 / ei2) ** 0.25, 3)
chk.near("RPTQ3030 kh", kh, pdt_values(chk, "RPTQ3030.PDT", "KHKSKC1", "11")[0], 1)
embed = r3(3.0 / b1, 3)
for k, (page, H, g) in enumerate((("RPTQ3031.PDT", 155.184, 1.67), ("RPTQ3032.PDT", 241.741, 1.12))):
    m = r3(0.3224 * H / b2, 3)
    sg = r3(m * g * 1000 / 689, 1)
    chk.near(f"{page} beta2", b2, pdt_values(chk, page, "CYANMO21", "02")[0], 3)
    chk.near(f"{page} Mmax = 0.3224 H / beta2", m, pdt_values(chk, page, "CYANMO21", "03")[0], 3)
    # The state's moment figure names the page's Mmax (a magnitude) in the page's unit.
    value, unit = figure_max_label(chk, "ZM_CMT%02d.PZK" % k)
    chk.near(f"ZM_CMT{k:02d} Mmax label", m, value, 3)
    chk.same(f"ZM_CMT{k:02d} Mmax unit", pdt_values(chk, page, "CYANMO21", "99")[0], unit)
    chk.near(f"{page} stress", sg, pdt_values(chk, page, "CYANMO51", "07")[0], 1)
    chk.same(f"{page} verdict", "OK" if sg <= 295 else "OUT", pdt_values(chk, page, "CYANMO51", "10")[0])
    chk.near(f"{page} head displacement (cm)", r3(H / (2 * ei2 * b2 ** 3) * 100, 3),
             pdt_values(chk, page, "CYANY021", "04")[0], 3)
    chk.near(f"{page} beta1", b1, pdt_values(chk, page, "CYANLEN", "00")[0], 3)
    chk.near(f"{page} embedment 3 / beta1", embed, pdt_values(chk, page, "CYANLEN", "02")[0], 3)
chk.near("RPTQ3034 pile 0.5 + embedment", 0.5 + embed, pdt_values(chk, "RPTQ3034.PDT", "HKKKNLN5", "02")[0], 3)
chk.near("RPTQ3034 rounded up to 0.5 m", math.ceil((0.5 + embed) / 0.5) * 0.5,
         pdt_values(chk, "RPTQ3034.PDT", "HKKKNLN5", "03")[0], 3)
chk.done()
