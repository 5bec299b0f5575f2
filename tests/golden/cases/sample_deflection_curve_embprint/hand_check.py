# The deflection-curve example's embedment pages worked from the load tables EMBPRINT
# reads (NEIRE.SIK's 根入れ計算用荷重データ, active minus passive as the net load) by the
# conjugate beam (tests/tools/deflection_curve.py): the zero-rotation level and T of each
# situation, the required embedment factor x (seabed - level) with 1.5 / 1.2, its toe,
# and the wall's stresses gamma_a Mmax / Z with the beam's own largest moment (SP-VIL,
# Z 2990 cm3/m, SYW390). Compared with RPTQ1003, RPTQ2003 and RPTQ3000.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from deflection_curve import zero_rotation  # noqa: E402
from handcheck import Check, pdt_values  # noqa: E402

c = Check()
TIE, SEABED = 1.0, -7.0
sik = [l.strip() for l in c.text("NEIRE.SIK")]


def table(title):
    at, ends = sik.index(title) + 1, []
    while at < len(sik) and not sik[at].startswith("$"):
        v = sik[at].split()
        if len(v) == 5:
            ends.append([float(x) for x in v])
        at += 1
    return [(a[0], b[0], a[1], b[1]) for a, b in zip(ends[0::2], ends[1::2]) if a[0] < 999]


def at(rows, z):
    for zt, zb, pt, pb in rows:
        if zb <= z <= zt and zt > zb:
            return pt + (pb - pt) * (zt - z) / (zt - zb)
    return 0.0


for k, (state, factor, page, gamma, stress_form) in enumerate((("永続状態", 1.5, "RPTQ1003.PDT", 1.67, "Y_ORYK2"),
                                                               ("変動状態", 1.2, "RPTQ2003.PDT", 1.12, "Y_ORYK3"))):
    active = table(f"$ 主働側根入れ計算用荷重データ[{state}]")
    passive = table(f"$ 受働側根入れ計算用荷重データ[{state}]")
    levels = sorted({x for r in active + passive for x in r[:2]}, reverse=True)
    e = 1e-9
    net = [(TIE - z1, TIE - z2, at(active, z1 - e) - at(passive, z1 - e), at(active, z2 + e) - at(passive, z2 + e))
           for z1, z2 in zip(levels, levels[1:])]
    L, T, RB, mmax = zero_rotation(net, TIE - SEABED + 0.5, TIE - SEABED + 17.0)
    level = TIE - L
    need = factor * (SEABED - level)
    c.near(f"{page}: zero-rotation level", level, pdt_values(c, page, "TYM_NEI4", "00")[0], 3)
    # NEIRE keeps its loads and moments to 3 decimals on the way: a few units of the last place.
    c.near(f"{page}: tie reaction T", T, pdt_values(c, page, "TYM_NEI4", "02")[0], 3, slack=4)
    c.near(f"{page}: required embedment {factor} x (seabed - level)", need, pdt_values(c, page, "TYM_NEI5", "02")[0], 3)
    c.near(f"{page}: its toe", SEABED - need, pdt_values(c, page, "TYM_NEI5", "05")[0], 3)
    sigma = round(gamma * mmax * 1000 / 2990, 1)
    c.near(f"RPTQ3000: wall stress [{k}] (Mmax {mmax:.3f})", sigma, pdt_values(c, "RPTQ3000.PDT", stress_form, "02")[0], 1)
    c.same(f"RPTQ3000: verdict [{k}]", "OK" if sigma <= 390.0 else "OUT", pdt_values(c, "RPTQ3000.PDT", stress_form, "05")[0])
c.done()
