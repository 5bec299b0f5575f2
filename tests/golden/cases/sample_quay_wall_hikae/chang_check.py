# Hand check of the anchor sheet pile by Chang's method (no protrusion) from the
# section's I and Z, kh from N and the tie forces, against HIKAE.SIK's Chang block.
# Usage: python3 chang_check.py HIKAE.SIK N I0 I2 Z2 E T(comma) gamma(comma) factor unit top_length
#   (quay wall: HIKAE.SIK 10 10600 8190 689 200 155.184,241.741 1.67,1.12 3.0 0.5 0.5)
# I0, I2 in cm4/m (before and after 2 mm corrosion), Z2 in cm3/m, E in kN/mm2;
# per metre of wall (both effective widths 0), reduction rates 1.
import sys, math
from decimal import Decimal, ROUND_HALF_UP
def rnd(x, n): return float(Decimal(repr(x)).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))
a = sys.argv
lines = [l.strip() for l in open(a[1], encoding='cp932')]
start = lines.index('$ 控え工（チャンの方式）データ')
block = [[float(v) for v in l.split()] if i != 8 else l for i, l in enumerate(lines[start + 1:start + 27])]
N, I0, I2, Z2, E = (float(x) for x in a[2:7])
T = [float(x) for x in a[7].split(',')]; gamma = [float(x) for x in a[8].split(',')]
factor, unit, top_length = float(a[9]), float(a[10]), float(a[11])
kh = 2000.0 * N                         # the chart's line through (1, 2000) and (50, 100000)
EI1, EI2 = E * 1e6 * I0 * 1e-8, E * 1e6 * I2 * 1e-8   # kN m2 per metre
ok = True
def check(name, mine, theirs):
    global ok
    same = abs(mine - theirs) < 1e-6
    ok &= same
    print(f"{name:24s} hand {mine:12.3f}  HIKAE {theirs:12.3f}  {'OK' if same else 'DIFF'}")
check('kh', kh, block[2][0])
lengths = []
for k, H in enumerate(T):
    b1 = rnd((kh / 4 / EI1) ** 0.25, 3); b2 = rnd((kh / 4 / EI2) ** 0.25, 3)
    mmax = rnd(0.3224 * H / b2, 3)                     # Mmax = 0.3224 H / beta
    stress = rnd(mmax * gamma[k] * 1e3 / Z2, 1)
    lm1 = rnd(math.pi / b1, 3)                         # first zero of M: beta x = pi
    emb = rnd(factor / b1, 3)
    y = rnd(H / (2 * EI2 * b2 ** 3) * 100, 3)          # head displacement, cm
    lengths.append(emb)
    check(f'beta1[{k}]', b1, block[11][1 + k]); check(f'beta2[{k}]', b2, block[11][4 + k])
    check(f'Mmax[{k}]', mmax, block[11][7 + k]); check(f'stress[{k}]', stress, block[12][k])
    check(f'lm1[{k}]', lm1, block[19][k]); check(f'embedment[{k}]', emb, block[20][k])
    check(f'head displacement[{k}]', y, block[23][3 + k])
    # The anchorage's passive plane starts lm1/3 below the tie: the distance block of
    # case k records that depth and its last segment rises from it at its angle.
    at = [i for i, l in enumerate(lines) if l == '$ タイ材長さ用データ'][k]
    counts = [int(v) for v in lines[at + 1].split()]
    check(f'passive start[{k}]', lm1 / 3, float(lines[at + 2].split()[4]))
    last = [float(v) for v in lines[at + 2 + counts[0]].split()]
    check(f'passive run[{k}]', rnd(rnd(lm1 / 3, 3) / math.tan(math.radians(last[2])), 3), last[3])
length = top_length + max(lengths)
check('pile length', length, block[22][2])
check('rounded length', math.ceil(length / unit - 1e-9) * unit, block[22][3])
print('all OK' if ok else 'DIFFERENCES')
sys.exit(0 if ok else 1)
