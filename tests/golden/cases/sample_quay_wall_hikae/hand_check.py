# Hand check of the sample quay wall's anchorage from NEIRE.DAT's reactions:
# tie rod, wales and HIKAEBAN.DAT (tests/tools/tie_wale.py), and the anchor sheet
# pile by Chang's method (no protrusion) from the section's I and Z, kh from N and
# the tie forces, against HIKAE.SIK's Chang block and distance blocks.
# Inputs typed in from CAL_HKE.DAT: B 1.6, two situations, no traction, 4 ties per
# wale span, gamma_a 2.5 / 1.67, fyk 325, 50 years x 0.02 mm/year; wales gamma_a
# 1.67 / 1.12, fyd 235, divisor 10; N 10, SP-IIA I 10600 / 8190 cm4/m (before and
# after 2 mm of corrosion), Z 689 cm3/m, E 200 kN/mm2, embedment factor 3.0, length
# unit 0.5, top 0.5 above the tie; per metre of wall, reduction rates 1.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from tie_wale import check_tie_and_wales, rnd  # noqa: E402

c = Check()
check_tie_and_wales(c, 1.6, 2, 0, 0.0, 4, [2.5, 1.67, 1.67], [325.0] * 3, 50, 0.02, [1.67, 1.12, 1.12],
                    [235.0] * 3, 10.0, 50, 0.02)

N, I0, I2, Z2, E = 10.0, 10600.0, 8190.0, 689.0, 200.0
T = [155.184, 241.741]  # per metre of wall: the Chang block's effective widths are 0
gamma = [1.67, 1.12]
factor, unit, top_length = 3.0, 0.5, 0.5
lines = [l.strip() for l in c.text("HIKAE.SIK")]
start = lines.index("$ 控え工（チャンの方式）データ")
block = [[float(v) for v in l.split()] if i != 8 else l for i, l in enumerate(lines[start + 1:start + 27])]
kh = 2000.0 * N                         # the chart's line through (1, 2000) and (50, 100000)
EI1, EI2 = E * 1e6 * I0 * 1e-8, E * 1e6 * I2 * 1e-8   # kN m2 per metre
c.near("kh = 2000 N", kh, block[2][0], 3)
lengths = []
for k, H in enumerate(T):
    b1 = rnd((kh / 4 / EI1) ** 0.25, 3)
    b2 = rnd((kh / 4 / EI2) ** 0.25, 3)
    mmax = rnd(0.3224 * H / b2, 3)                     # Mmax = 0.3224 H / beta
    stress = rnd(mmax * gamma[k] * 1e3 / Z2, 1)
    lm1 = rnd(math.pi / b1, 3)                         # first zero of M: beta x = pi
    emb = rnd(factor / b1, 3)
    y = rnd(H / (2 * EI2 * b2 ** 3) * 100, 3)          # head displacement, cm
    lengths.append(emb)
    c.near(f"beta1[{k}]", b1, block[11][1 + k], 3)
    c.near(f"beta2[{k}]", b2, block[11][4 + k], 3)
    c.near(f"Chang Mmax[{k}]", mmax, block[11][7 + k], 3)
    c.near(f"Chang stress[{k}]", stress, block[12][k], 1)
    c.near(f"lm1[{k}] = pi / beta1", lm1, block[19][k], 3)
    c.near(f"embedment[{k}] = 3 / beta1", emb, block[20][k], 3)
    c.near(f"head displacement[{k}]", y, block[23][3 + k], 3)
    # The anchorage's passive plane starts lm1/3 below the tie: the distance block of
    # case k records that depth and its last segment rises from it at its angle.
    at = [i for i, l in enumerate(lines) if l == "$ タイ材長さ用データ"][k]
    counts = [int(v) for v in lines[at + 1].split()]
    c.near(f"passive start[{k}] = lm1 / 3", lm1 / 3, float(lines[at + 2].split()[4]), 6)
    last = [float(v) for v in lines[at + 2 + counts[0]].split()]
    c.near(f"passive run[{k}]", rnd(rnd(lm1 / 3, 3) / math.tan(math.radians(last[2])), 3), last[3], 3)
length = top_length + max(lengths)
c.near("pile length", length, block[22][2], 3)
c.near("rounded pile length", math.ceil(length / unit - 1e-9) * unit, block[22][3], 3)
c.done()
