# The PHRI method (C-type ground) for the sample quay wall's anchor sheet pile,
# worked by hand: the values of HIKAE.SIK's PHRI block and of the block with
# protrusion (printed in the blocks' line order) and the numbers RPTQ3030-3034
# must show. Persistent state with the tie 1.5 m above the ground (basic pile and
# standard curve); the earthquake state recalculated without protrusion, as after
# the engine's question when log Ts leaves the curve (closed formulas).
# Inputs: the sample's header (N = 10, tie level 1.0 m, anchorage top 0.5 m above
# it, two situations, rates of reduction 1.0: one calculation kind) and its tie
# reactions H = 155.184 and 241.741 kN/m; kc = 540 N^0.648, factor 1.00; the pile
# SP-III (I 16800, Z 1340; after 1.0 mm corrosion on each face, t1 + t2 = 2 x 0.020 x 50
# = 2.0 mm as HIKAE hands it over: 15120, 1206), E = 200 kN/mm2,
# width 1.0 m; logarithms to d = 4 decimals (KOKENSW.DAT 1); the rounding is
# half away from zero here (no value falls on a half).
# The two standard-curve rows are made up for this case (columns 1 to 7; the
# installed table is not part of the report): row A at log Ts 1.1, row B at 1.0.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

chk = Check()
lg = math.log10
def r(x, n): return math.floor(abs(x) * 10**n + 0.5) / 10**n * (1 if x >= 0 else -1)
d = 4
N, E, B = 10.0, 200.0, 1.0
H = (155.184, 241.741)
h0 = (1.5, 0.0)
I0, Z0, I2, Z2 = 16800.0, 1340.0, 15120.0, 1206.0
kc = r(540 * N ** 0.648, 1)
kd = kc
ei = [r(E * 1e6 * I * 1e-8 / 10000, 3) * 10000 for I in (I0, I0, I2, I2)]  # a b c d
kb = [r(kd * B, 3), r(kd * B, 3)]
print("kc", kc, "ei", ei, "kb", kb)

# Closed formulas, earthquake state (C-type: moment 1,2,6 -0.28846; lm1 1,2,1
# 0.55205; displacement 2,6,8 0.11328; n = 5).
T = H[1]
M1 = r(10 ** ((lg(ei[2]) - 2 * lg(kb[1]) + 6 * lg(T)) / 5 - 0.28846), 3)
lm1_1 = r(10 ** ((lg(ei[1]) - 2 * lg(kb[0]) + lg(T)) / 5 + 0.55205), 3)
y1 = r(10 ** ((-2 * lg(ei[2]) - 6 * lg(kb[1]) + 8 * lg(T)) / 5 + 0.11328), 5) * 100
sigma1 = r(M1 * 1e6 / Z2 / 1000, 1)
L1 = r(1.5 * lm1_1, 3)
print("state 1: M", M1, "sigma", sigma1, "lm1", lm1_1, "L", L1, "y cm", y1)

# Basic pile, persistent state (C-type exponents 5, 6, 7, 8).
rowA = [1.1, -2.95, 1.18, 0.33, -3.10, 0.12, -2.40]
rowB = [1.0, -3.05, 1.10, 0.29, -3.20, 0.08, -2.50]
T = H[0]
h = r(h0[0] / 1.0, 3)
lh = r(lg(h), d)
kB = [r(kb[i] / 1000, 3) for i in range(2)]
lkB = [r(lg(x), d) for x in kB]
def term(a, b, c): return r(a - b + 2 * c, d)
pair = {}
for i in range(2):
    for j in range(2):
        EIp = r(ei[2 * i + j] * 0.0001, 3)
        lEI = r(lg(EIp), d)
        G = term(5 * lh, lEI, lkB[i]); Hh = term(6 * lh, lEI, lkB[i])
        I = term(7 * lh, 2 * lEI, lkB[i]); J = term(8 * lh, 2 * lEI, lkB[i])
        lTs = r(lg(T) - G, d)
        assert rowB[0] <= lTs < rowA[0]
        interp = {c: r((lTs - rowB[0]) * (rowA[c - 1] - rowB[c - 1]) / (rowA[0] - rowB[0]) + rowB[c - 1], d)
                  for c in (3, 4, 5, 7, 2, 6)}
        P3, P4, P5, P7 = interp[3] + Hh, interp[4] + lh, interp[5] + J, interp[7] + I
        P2 = J + interp[2]
        M = r(10 ** P3, 3); lm1 = r(10 ** P4, 3); y5 = r(10 ** P5 * 100, 3)
        slope = r(10 ** P7 * 1000, 3) / 1000; y2 = r(10 ** P2 * 100, 3)
        pair[(i, j)] = dict(EIp=EIp, lEI=lEI, G=G, H=Hh, I=I, J=J, lTs=lTs, interp=interp,
                            P=(P3, P4, P5, P7, P2), M=M, lm1=lm1, y5=y5, slope=slope, y2=y2)
        print("pair", i, j, "EI'", EIp, "logEI'", lEI, "G", G, "H", Hh, "I", I, "J", J, "logTs", lTs,
              "col3", interp[3], "col4", interp[4], "col2", interp[2], "M", M, "lm1", lm1, "y2", y2)
M0 = pair[(1, 0)]["M"]; lm1_0 = pair[(0, 1)]["lm1"]; y0 = pair[(1, 0)]["y2"]
sigma0 = r(M0 * 1e6 / Z2 / 1000, 1)
L0 = r(1.5 * lm1_0, 3)
print("state 0: M", M0, "sigma", sigma0, "lm1", lm1_0, "L", L0, "h+L", r(h0[0] + L0, 3), "y cm", y0)

below = [r(h0[0] + L0, 3), L1]
governing = max(below)
top_to_tie = 0.5
pile = r(top_to_tie + governing, 3)
rounded = math.ceil(pile / 0.5 - 1e-9) * 0.5
print("lengths", below, "governing", governing, "pile", pile, rounded)

def line(*v): return " ".join("%f" % x for x in v)
out = ["$ 控え工（港研方式）データ", "0 2 0 0", line(1.5, 1.0, h0[0], h0[1], 0),
       line(kc, 1, 1, 0, kd, kd, 0), line(kd, kd, 0),
       line(0.02, 50, 2 * 0.02 * 50, 1.6, H[0], H[1], 0), "SP-Ⅲ",
       line(Z0, Z0, I0, I0, Z2, Z2, I2, I2, 1206.0, 1206.0), line(Z0, I0, I0, Z2, I2, I2),
       line(0.9, kb[0], kb[1], kb[0], kb[1], 0, 0), line(M0, M1, 0), line(sigma0, sigma1, 0),
       line(1, 1, 0), line(1, 1, 0), line(295, 295, 0), line(295, 295, 0),
       line(1.0, 6.5, 5.2, 4.333, 3.714, 3.25), line(*ei), line(lm1_0, lm1_1, 0), line(L0, L1, 0),
       line(below[0], below[1], 0, governing), line(top_to_tie, governing, pile, rounded),
       line(1.5, 1.0, 1.0 - governing, y0, y1, 0), line(0, 0, 0, E, E, 0), line(B, B, 1, 1, 0, 0, 0, 0),
       "$ 控え工（港研方式）データ[突出あり]"]
for j in range(2):
    a, b = pair[(0, j)], pair[(1, j)]
    out.append(line(a["lTs"], b["lTs"]))
    col = lambda c: [rowA[c - 1], rowB[c - 1], rowA[c - 1], rowB[c - 1]]
    out.append(line(*(col(1) + col(3))))
    out.append(line(*(col(4) + col(5))))
    out.append(line(*(col(7) + col(2))))
    out.append(line(*col(6)))
    out.append(line(h, lh, a["EIp"], b["EIp"], a["lEI"], b["lEI"]))
    out.append(line(kB[0], kB[1], lkB[0], lkB[1], a["G"], b["G"], a["H"], b["H"]))
    out.append(line(a["J"], b["J"], a["I"], b["I"], a["interp"][3], b["interp"][3], a["interp"][4], b["interp"][4]))
    out.append(line(*[x for c in (5, 7, 2, 6) for x in (a["interp"][c], b["interp"][c])]))
    out.append(line(*[x for k in range(4) for x in (a["P"][k], b["P"][k])]))
    out.append(line(a["P"][4], b["P"][4]))
    out.append(line(*[x for key in ("M", "lm1", "y5", "slope") for x in (a[key], b[key])]))
    out.append(line(a["y2"], b["y2"]))
# The earthquake state has no protrusion: its groups are written unfilled.
for j in range(2):
    for n in (2, 8, 8, 8, 4, 6, 8, 8, 8, 8, 2, 8, 2):
        out.append(line(*([0.0] * n)))

# The input's PHRI blocks hold these values in this order.
chk.block("HIKAE.SIK PHRI block", out, chk.case_input("HIKAE.SIK"))

chk.near("RPTQ3030 corrosion of both faces t1 + t2", 2 * 0.02 * 50, pdt_values(chk, "RPTQ3030.PDT", "HKE_FS", "02")[0], 2)
chk.near("RPTQ3031 Mmax (persistent, basic pile)", M0, pdt_values(chk, "RPTQ3031.PDT", "K_ORYK2", "00")[0], 3)
chk.near("RPTQ3031 stress", sigma0, pdt_values(chk, "RPTQ3031.PDT", "K_ORYK2", "02")[0], 1)
chk.near("RPTQ3031 head displacement", y0, pdt_values(chk, "RPTQ3031.PDT", "K_HENI2", "01")[0], 3)
chk.near("RPTQ3031 lm1", lm1_0, pdt_values(chk, "RPTQ3031.PDT", "KOKENLN", "00")[0], 3)
chk.near("RPTQ3031 h + L", below[0], pdt_values(chk, "RPTQ3031.PDT", "YTHLEN", "02")[0], 3)
chk.near("RPTQ3032 Mmax (closed formula)", M1, pdt_values(chk, "RPTQ3032.PDT", "HKKKNMO4", "04")[0], 3)
chk.near("RPTQ3032 stress", sigma1, pdt_values(chk, "RPTQ3032.PDT", "HKKKNMO4", "07")[0], 1)
chk.near("RPTQ3032 head displacement", y1, pdt_values(chk, "RPTQ3032.PDT", "HKKKNY02", "04")[0], 3)
chk.near("RPTQ3032 lm1", lm1_1, pdt_values(chk, "RPTQ3032.PDT", "KOKENLN", "00")[0], 3)
chk.near("RPTQ3032 L = 1.5 lm1", L1, pdt_values(chk, "RPTQ3032.PDT", "KOKENLN", "01")[0], 3)
chk.near("RPTQ3034 governing length", governing, pdt_values(chk, "RPTQ3034.PDT", "HKETLN3", "03")[0], 3)
chk.near("RPTQ3034 rounded pile length", rounded, pdt_values(chk, "RPTQ3034.PDT", "HKKKNLN5", "03")[0], 3)
chk.done()
