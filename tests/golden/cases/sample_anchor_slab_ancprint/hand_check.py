# Hand check of the tie-rod and wale numbers on RPTQ3010.PDT and RPTQ3020.PDT of the
# anchor-slab sample: the tie reactions of NEIRE (155.184 and 241.741 kN/m, as in the
# sample quay wall), burden width 1.6 m, the tie inclined atan(1.25 / 24.307) = 2.944
# degrees in the cross-section (tie +1.00 to the slab's tie -0.25 over the decided
# distance 24.307 m of HIKAE.SIK), high-tensile steel 490 (fyk 325, factor
# 1.00), gamma_a 2.50 / 1.67, corrosion 50 years x 0.02 mm/year x 2 = 2.00 mm; wales
# 2[200x80x7.5x11 (corroded 153.7 cm3), SS400 fyd 235, gamma_a 1.67 / 1.12, divisor 10.
import math
R = (155.184, 241.741)
B, fyd, c = 1.6, 325.0, 50 * 0.02 * 2
angle = round(math.degrees(math.atan(1.25 / 24.307)), 3)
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
assert T == [248.623, 387.297] and d == [51.35, 52.34] and D == 55 and A == 2206.18
assert s == [281.7, 293.2] and W == [248.294, 386.786] and M == [39.727, 61.886] and sw == [215.8, 225.5]
