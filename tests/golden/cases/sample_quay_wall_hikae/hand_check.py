# Hand check of HIKAE's tie rod, wales and HIKAEBAN.DAT from NEIRE.DAT's reactions,
# worked from the formulas alone (half-up rounding, the sample's rounding switch 0
# never meets a half here).
# Usage: python3 hand_check.py NEIRE.DAT TIRDD.DAT HROKS.DAT B situations traction P n
#        gamma_a(3, comma) yield(3) life rate wale_gamma_a(3) wale_yield(3) divisor life rate
#        [method: 1 free earth support (default), 2 deflection curve]
#   (quay wall: NEIRE.DAT TIRDD.DAT HROKS.DAT 1.6 2 0 0 4 2.5,1.67,1.67 325,325,325 50 0.02
#               1.67,1.12,1.12 235,235,235 10 50 0.02;
#    deflection curve: the same with traction 1 350 2 and the method 2)
import sys, math
from decimal import Decimal, ROUND_HALF_UP
def rnd(x, n): return float(Decimal(repr(x)).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))
a = sys.argv
def data(path):
    return [l.strip() for l in open(path, encoding='cp932') if l.strip() and not l.startswith('$')]
neire, rods, wales = data(a[1]), data(a[2]), data(a[3])
B, situations, traction, P, n = float(a[4]), int(a[5]), int(a[6]), float(a[7]), int(a[8])
ga = [float(x) for x in a[9].split(',')]; fyd = [float(x) for x in a[10].split(',')]
life, rate = float(a[11]), float(a[12])
wga = [float(x) for x in a[13].split(',')]; wfyd = [float(x) for x in a[14].split(',')]
X, wlife, wrate = float(a[15]), float(a[16]), float(a[17])
# NEIRE.DAT: width, then reaction blocks: count line (n, R, ...), totals line (.., k), rows.
pos = 1
def reaction():
    global pos
    rows = int(neire[pos].split()[0]); R = float(neire[pos].split()[1])
    k = int(neire[pos + 1].split()[5])
    pos += 2 + 3 * rows + (2 if k else 0)
    return R
cases = [0] + ([1] if situations == 2 else []) + ([2] if traction else [])
R = [0.0, 0.0, 0.0]
for c in cases: R[c] = reaction()
T = [rnd(B * R[0], 3), rnd(B * R[1], 3), rnd(B * R[2] + P / n, 3) if traction else 0.0]
print('R', R, 'T', T)
delta = 2 * life * rate
d = [rnd(2 * math.sqrt(abs(T[c]) * ga[c] * 1000 / math.pi / fyd[c]) + delta, 2) if c in cases else 0 for c in range(3)]
D = max(d)
diam = [float(r.split()[1]) for r in rods[1:1 + int(rods[0].split()[0])]]
adopted = next(x for x in diam if x > D)
A = rnd((adopted - delta) ** 2 * math.pi / 4, 2)
print('rod d', d, 'adopted', adopted, 'A', A, 'sigma', [rnd(ga[c] * T[c] * 1000 / A, 1) for c in range(3)])
M = [rnd(B * t / X, 3) for t in T]
Zr = [wga[c] * M[c] * 1000 / 2 / wfyd[c] for c in range(3)]
g = 0 if Zr[0] > Zr[1] else 1
if traction and Zr[2] > Zr[g]: g = 2
c = 2 * wlife * wrate / 10
for row in wales[1:1 + int(wales[0].split()[0])]:
    H, Bw, t1, t2, I, Z = [float(x) for x in row.split()]
    h, b, s1, s2 = H / 10 - c, Bw / 10 - c, t1 / 10 - c, t2 / 10 - c
    Zc = rnd((h ** 3 * b - (h - 2 * s2) ** 3 * (b - s1)) / 6 / h, 1)
    sg = rnd(wga[g] * M[g] * 1e6 / Zc / 1000 / 2, 1)
    if sg < wfyd[g]:
        print('wale', H, Bw, t1, t2, 'Z used', Zc, 'M', M, 'sigma', [rnd(wga[k] * M[k] * 1e6 / Zc / 2000, 1) for k in range(3)])
        break
# HIKAEBAN.DAT: the section-calculation reactions follow the case blocks: virtual
# sea beds (2 lines) or, with the deflection curve (method 2), moment curves of n + 3 lines.
method = int(a[18]) if len(a) > 18 else 1
for c in cases:
    pos += 2 if method == 1 else int(neire[pos].split()[0]) + 3
S0 = reaction(); S1 = reaction() if situations == 2 else 0.0
print('HIKAEBAN', B, B * S0, B * S1, B * S0, S0, S1, S0)
