# Hand check of the tie-rod and wale numbers on RPTQ3010.PDT and RPTQ3020.PDT of the
# anchor-slab sample: the tie reactions of NEIRE (155.184 and 241.741 kN/m, as in the
# sample quay wall), burden width 1.6 m, the tie inclined atan(1.5 / 26.110) in the
# cross-section (tie +1.00 to the slab's tie -0.50 over the seismic distance 26.110 m
# of HIKAE.SIK), high-tensile steel 490 (fyk 325, factor 1.00), gamma_a 2.50 / 1.67,
# corrosion 50 years x 0.02 mm/year x 2 = 2.00 mm; wales 2[200x80x7.5x11 (corroded
# 153.7 cm3), SS400 fyd 235, gamma_a 1.67 / 1.12, divisor 10.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

chk = Check()
R = (155.184, 241.741)
B, fyd, c = 1.6, 325.0, 50 * 0.02 * 2
angle = round(math.degrees(math.atan(1.5 / 26.110)), 3)
ga = (2.50, 1.67)
T = [round(B * r / math.cos(math.radians(angle)), 3) for r in R]
d = [round(2 * math.sqrt(g * t * 1000 / (math.pi * fyd)) + c, 2) for g, t in zip(ga, T)]
D = next(x for x in (25, 28, 32, 36, 38, 42, 45, 48, 50, 55, 60, 65, 70) if x > max(d))
A = round(math.pi / 4 * (D - c) ** 2, 2)
s = [round(g * t * 1000 / A, 1) for g, t in zip(ga, T)]
print("T", T, "d", d, "D", D, "A", A, "sigma", s, ["OK" if x <= fyd else "OUT" for x in s])
W = [round(B * r, 3) for r in R]  # force of one tie on the wale: spacing x reaction
M = [round(w * B / 10, 3) for w in W]
gw = (1.67, 1.12)
sw = [round(g * m * 1e6 / (153.7 * 1e3) / 2, 1) for g, m in zip(gw, M)]
print("W", W, "M", M, "wale sigma", sw, ["OK" if x <= 235 else "OUT" for x in sw])
for k in range(2):
    chk.near(f"RPTQ3010 tie force [{k}]", T[k], pdt_values(chk, "RPTQ3010.PDT", "TAIZAI2", "04")[k], 3)
    chk.near(f"RPTQ3010 required diameter [{k}]", d[k], pdt_values(chk, "RPTQ3010.PDT", "TAIROD4", "03")[k], 2)
    chk.near(f"RPTQ3010 rod stress [{k}]", s[k], pdt_values(chk, "RPTQ3010.PDT", "TAIROD6", "04")[k], 1)
    chk.near(f"RPTQ3020 wale moment [{k}]", M[k], pdt_values(chk, "RPTQ3020.PDT", "HROKS2", "02")[k], 3)
    chk.near(f"RPTQ3020 wale stress [{k}]", sw[k], pdt_values(chk, "RPTQ3020.PDT", "HROKS4", "05")[k], 1)
chk.near("RPTQ3010 adopted rod", D, pdt_values(chk, "RPTQ3010.PDT", "TAIROD4A", "07")[0], 0)

# The persistent failure-angle figure TAI_ZIT0.PZK, from the case-0 distance block of
# HIKAE.SIK: distance 22.475, active start -7.000, superstructure top +3.000, slab
# +0.50 / -1.50, active slices (lower level, run, angle) from the wall and passive
# slices from the slab bottom. Window: width 22.475, height 3.0 - (-7.0 - 1) = 11.0;
# k = min(3150 / 22.475, 3000 / 11.0) = 140.156; centre x 11.2375, level -2.5.
import os
here = os.path.dirname(os.path.abspath(__file__))
L, top, bottom = 22.475, 3.0, -8.0
k = min(3150 / L, 3000 / (top - bottom))
xc, yc = L / 2, (top + bottom) / 2
P = lambda x, z: (math.trunc((x - xc) * k + 2025), math.trunc((yc - z) * k + 2100))
active = [(-7.0, 3.000, 45.0), (-4.0, 3.390, 56.9), (1.2, 0.359, 56.9), (1.751, 0.631, 63.2)]
passive = [(-1.5, 9.057, 16.6), (1.2, 6.038, 16.6)]  # deepest first
slices, x = [], 0.0
for i, (z, run, a) in enumerate(active):
    upper = active[i + 1][0] if i + 1 < len(active) else z + math.tan(math.radians(a)) * run
    slices.append((P(x, z), P(x + run, upper), "ζa=%4.1f°" % a))
    x += run
x = L
for i, (z, run, a) in enumerate(passive):
    upper = passive[i + 1][0] if i + 1 < len(passive) else z + math.tan(math.radians(a)) * run
    slices.append((P(x, z), P(x - run, upper), "ζp=%4.1f°" % a))
    x -= run
expected = ["L %4d %4d %4d %4d 0 2" % (*P(0, top), *P(0, bottom)),       # front wall
            "L %4d %4d %4d %4d 0 2" % (*P(L, 0.5), *P(L, -1.5))]         # slab
expected += ["L %4d %4d %4d %4d 0 1" % (*a, *b) for a, b, _ in slices]
figure = chk.text("TAI_ZIT0.PZK")
print("k", round(k, 3), "wall", P(0, top), P(0, bottom), "slices", [(a, b) for a, b, _ in slices])
for line in expected + [label for _, _, label in slices]:
    chk.same("TAI_ZIT0.PZK holds the line", line, line if line in figure else None)
# The distance text "22.475m" (7 bytes) starts 105 units left of the wall-slab midpoint.
label = "K %4d %4d   60   60    0 2" % ((P(0, top)[0] + P(L, 0.5)[0]) // 2 - 105, P(0, top)[1] - 60)
chk.same("TAI_ZIT0.PZK distance text position", label, label if label in figure else None)
# Stability of the slab (RPTQ3030): S = gamma_i (gamma_a Pa + gamma_T T).
# Pa 23.005 / 33.991 and Pp 843.772 / 718.728 kN/m as worked in sample_anchor_slab_hikae.
S = [round(2.5 * (23.005 + 155.184), 3), round(2.0 * (33.991 + 241.741), 3)]
print("S", S, ["OK" if p >= s else "OUT" for p, s in zip((843.772, 718.728), S)])
for k, pp in enumerate((843.772, 718.728)):
    chk.near(f"RPTQ3030 passive resistance [{k}]", pp, pdt_values(chk, "RPTQ3030.PDT", "HBNF2", "00")[k], 3)
    chk.near(f"RPTQ3030 design action S [{k}]", S[k], pdt_values(chk, "RPTQ3030.PDT", "HBNF2", "03")[k], 3)
    chk.same(f"RPTQ3030 verdict [{k}]", "OK" if pp >= S[k] else "OUT", pdt_values(chk, "RPTQ3030.PDT", "HBNF2", "06")[k])
chk.done()
