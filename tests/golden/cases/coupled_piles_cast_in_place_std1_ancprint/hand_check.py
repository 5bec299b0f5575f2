# The bearing block of the cast-in-place cases (installation method 4, design
# standard 1) worked by hand, and the numbers the bearing and negative-friction
# pages must show.
#   python3 hand_check.py <program folder> [sand|clay]
#       compares the block with the run's HIKAE.SIK (the case's input) and the
#       values with RPTQ3031.PDT and RPTQ3032.PDT;
#   python3 hand_check.py --make <embedded HIKAE.SIK> sand|clay <output HIKAE.SIK>
#       builds in/HIKAE.SIK from the HIKAE.SIK that HIKAE writes for
#       coupled_piles_embedded_hikae/in.
# HIKAE refuses coupled piles cast in place, so the bearing block is worked here by
# the rules the pages state (the skin friction of HIKAE's non-embedded routine with
# the first friction rule, which the header's last integer 0 selects):
#   sandy layer  f·l = N·l            clayey layer  f·l = c/2·l  (c ≦ 200 kN/m2)
#   tip          qd = 3000 (sand and gravel, N ≧ 30) or 3·qu (hard clay)
#   Ru = qd·Ap + ψ·Σ(f·l)   Rd = γR·Ru              (push-in pile, checked against |P| + W)
#   Rut = ψ·Σ(f·l)          Rutd = γR·Rut + W       (pull-out pile)
# with the resistance factor γR, as HIKAE's routine of the other methods takes it.
#   negative friction: Rnf = ψ·Σ(f·l) to the neutral point, Rt = ψ·(f·l of the tip
#   layer) + qd·Ap, limits γt·Rt − γn·Rnf and fy·As − γn·Rnf
# Segment lengths, N values, the pile (φ600 t12: ψ 1.885, Ap 0.283, As 0.022), the
# weight lines, the axial forces and the factors are those of the embedded run; the
# clayey layer's mean cohesion 38.0 is the one HIKAE takes for this ground with the
# non-embedded methods (coupled_piles_inner_excavation_hikae). The clay case turns
# the bearing layer into hard clay with qu = 400 (c = 200) kN/m2.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from kpzround import rnd  # noqa: E402
from handcheck import Check, pdt_values  # noqa: E402

making = sys.argv[1] == "--make"
if making:
    src, kind, dst = sys.argv[2], sys.argv[3], sys.argv[4]
else:
    chk = Check()
    kind = sys.argv[2] if len(sys.argv) > 2 else "sand"
clay_tip = kind == "clay"
U, AP, D = 1.885, 0.283, 0.600
QU = 400.0
QD = 3.0 * QU if clay_tip else 3000.0
C_MID, C_TIP = 38.0, QU / 2.0

def f(x):
    return "%f" % x

def line(*v):
    return " ".join(x if isinstance(x, str) else f(x) for x in v)

# (length, N) of the embedded run's segments per pile (0 push-in, 1 pull-out).
SEGMENTS = {0: [(4.658743, 10.0), (8.282209, None), (8.282048, 30.0)],
            1: [(4.569420, 10.0), (8.123413, None), (8.123167, 30.0)]}
WEIGHT = {0: "0.022000 77.000000 21.223000 10.100000 21.223000 31.236000",
          1: "0.022000 77.000000 20.816000 10.100000 20.816000 30.637000"}
W = {0: 31.236, 1: 30.637}
# per case k: (axial force, safety factor n, resistance factor) of each pile
CASES = [((353.067, 2.5, 0.40), (-72.644, 3.0, 0.33)),
         ((520.692, 1.5, 0.67), (-263.548, 2.5, 0.40))]

def rows(pile):
    out = []
    for i, (l, n) in enumerate(SEGMENTS[pile]):
        tip = i == len(SEGMENTS[pile]) - 1
        if n is not None and not (tip and clay_tip):
            out.append((l, n, rnd(n * l, 1), 0.0, 0.0))
        else:
            c = C_TIP if tip else C_MID
            out.append((l, 0.0, 0.0, c, rnd(l * min(c, 200.0) * 0.5, 1)))
    return out

lines = ["$  支持力に対する検討"]
pages = {"Ru": [], "Rd": [], "Rut": [], "Rutd": []}
for k, case in enumerate(CASES):
    lines.append("$ケース%d" % (k + 1))
    for pile in (0, 1):
        axial, n, rf = case[pile]
        r = rows(pile)
        s_sum = rnd(sum(x[2] for x in r), 1)
        c_sum = rnd(sum(x[4] for x in r), 1)
        lines.append("$   中堀杭")
        lines.append("%d %d %d 0" % (pile, 1 if clay_tip else 0, len(r)))
        lines += [line(*x) for x in r]
        lines.append(f(s_sum) + "  " + f(c_sum))
        if pile == 0:
            lines.append(line(AP, QD, QU if clay_tip else 0.0))
            ru = rnd((s_sum + c_sum) * U + QD * AP, 1)
            ra = rnd(ru * rf, 1)
            pages["Ru"].append(ru)
            pages["Rd"].append(ra)
            print("case %d push-in: Σ %.1f %.1f  Ru = %.1f·%.3f + %.3f·(%.1f + %.1f) = %.1f  Rd = %.2f·Ru = %.1f"
                  "  |P|+W = %.3f" % (k + 1, s_sum, c_sum, QD, AP, U, s_sum, c_sum, ru, rf, ra, axial + W[0]))
        else:
            lines.append(line(0.022, QD, QU if clay_tip else 0.0))
            ru = rnd((s_sum + c_sum) * U, 1)
            ra = rnd(ru * rf + W[1], 1)
            pages["Rut"].append(ru)
            pages["Rutd"].append(ra)
            print("case %d pull-out: Σ %.1f %.1f  Rut = %.3f·(%.1f + %.1f) = %.1f  Rutd = %.2f·Rut + %.3f = %.1f"
                  "  |P| = %.3f" % (k + 1, s_sum, c_sum, U, s_sum, c_sum, ru, rf, W[1], ra, -axial))
        lines.append(WEIGHT[pile])
        lines.append(line(D, U, n, ru, ra, axial, "0", "0", rf, ra, 1.0))

# Negative skin friction of the push-in pile in the persistent case: the clayey
# layer down to the neutral point, the tip layer below it.
r = rows(0)
neg = rnd(r[1][4], 1)
lines.append("$ 負の周辺摩擦の検討")
lines.append("1")
lines.append("$   中堀杭")
lines.append("1 %d %d 2" % (1 if clay_tip else 0, 5 if clay_tip else 4))
lines.append(line(r[0][0], 0.0, 0.0, 0.0, 0.0))
lines.append(line(*r[1]))
l_tip = r[2][0]
tip_sand = 0.0 if clay_tip else rnd(l_tip * 30.0, 2)
tip_clay = rnd(0.5 * l_tip * C_TIP, 2) if clay_tip else 0.0
lines.append(line(l_tip, 0.0 if clay_tip else 30.0, tip_sand, C_TIP if clay_tip else 0.0, tip_clay))
lines.append(f(0.0) + "  " + f(neg))
lines.append(line(D, 0.576, U, AP))
lines.append(line(QD, QU) if clay_tip else line(QD))
fn = rnd(neg * U, 3)
rt = rnd(rnd(tip_sand + tip_clay, 3) * U + rnd(QD * AP, 3), 3)
gn, gt = 1.0, 0.83
first = rnd(gt * rt - fn * gn, 1)
second = rnd(195000.0 * 0.022 - fn * gn, 1)
lines.append(line(fn * gn, fn * gn, rt, 353.067))
lines.append(line(235.0, 195.0, 195000.0, 0.022))
lines.append(line(first, second))
lines.append(line(gn, gt, gt))
lines.append("0.0 0.0 0.0 0.0")
print("negative friction: Rnf = %.3f·%.1f = %.3f  Rt = %.3f·%.2f + %.1f·%.3f = %.3f"
      "  γt·Rt − γn·Rnf = %.1f  fy·As − γn·Rnf = %.1f  P = 353.067" % (U, neg, fn, U, tip_sand + tip_clay, QD, AP, rt,
                                                                      first, second))

if not making:
    chk.block("HIKAE.SIK bearing block", lines, chk.text("HIKAE.SIK"))
    for k in range(2):
        chk.near(f"RPTQ3031 push-in Ru, case {k + 1}", pages["Ru"][k], pdt_values(chk, "RPTQ3031.PDT", "CW_SIJ13", "06")[k], 1)
        chk.near(f"RPTQ3031 push-in Rd, case {k + 1}", pages["Rd"][k], pdt_values(chk, "RPTQ3031.PDT", "CW_SIJ13", "08")[k], 1)
        chk.near(f"RPTQ3031 pull-out Rut, case {k + 1}", pages["Rut"][k], pdt_values(chk, "RPTQ3031.PDT", "CW_SIJ52", "04")[k], 1)
        chk.near(f"RPTQ3031 pull-out Rutd, case {k + 1}", pages["Rutd"][k], pdt_values(chk, "RPTQ3031.PDT", "CW_SIJ52", "12")[k], 1)
    chk.near("RPTQ3032 Rt", rt, pdt_values(chk, "RPTQ3032.PDT", "CW_SYM20", "05")[0], 1)
    chk.near("RPTQ3032 gamma_t Rt - gamma_n Rnf", first, pdt_values(chk, "RPTQ3032.PDT", "CW_SYM24", "03")[0], 1)
    chk.near("RPTQ3032 fy As - gamma_n Rnf", second, pdt_values(chk, "RPTQ3032.PDT", "CW_SYM24", "10")[0], 1)
    chk.done()

with open(src, "rb") as fh:
    old = fh.read().decode("cp932").split("\r\n")
start = old.index("$  支持力に対する検討")
end = old.index("$ タイ材長さ用主働側土層データ")
assert old[10] == "1 3 1 0", old[10]
old[10] = "1 4 1 0"  # design standard 1, cast in place, pipe piles, friction rule 0
head = old[21].split(" ")
assert head[-1] == "3"
old[21] = " ".join(head[:-1] + ["4"])  # the coupled block's installation method
new = old[:start] + lines + old[end:]
with open(dst, "wb") as fh:
    fh.write("\r\n".join(new).encode("cp932"))
