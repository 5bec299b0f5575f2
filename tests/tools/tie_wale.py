"""Tie rod, wales and HIKAEBAN.DAT worked from NEIRE.DAT's reactions by the formulas
alone (half-up rounding; the examples never meet a half):
  T = B R (+ P / n with the ship's tractive force), d = 2 sqrt(gamma_a T / (pi fyd)) + 2 life rate,
  the first catalogue rod above the largest d, A = pi (D - allowance)^2 / 4, sigma = gamma_a T / A;
  wale M = B T / divisor, Z of the corroded channel pair, the first catalogue wale whose
  governing sigma stays under fyd.
The catalogues TIRDD.DAT and HROKS.DAT are read from the program folder."""
import math
from decimal import ROUND_HALF_UP, Decimal

from handcheck import data_lines


def rnd(x, n):
    return float(Decimal(repr(x)).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))


def block(lines, title):
    """The lines after the title, each as its numbers, or as text when it holds a name."""
    def numbers(line):
        try:
            return [float(v) for v in line.split()]
        except ValueError:
            return line
    at = lines.index(title)
    return [numbers(l) for l in lines[at + 1:at + 12]]


def check_tie_and_wales(c, B, situations, traction, P, n, ga, fyd, life, rate, wga, wfyd, X, wlife, wrate,
                        method=1):
    neire = data_lines(c.text("NEIRE.DAT"))
    rods = data_lines(c.text("TIRDD.DAT"))
    wales = data_lines(c.text("HROKS.DAT"))
    # NEIRE.DAT: width, then reaction blocks: count line (n, R, ...), totals line (.., k), rows.
    pos = 1

    def reaction():
        nonlocal pos
        rows = int(neire[pos].split()[0])
        R = float(neire[pos].split()[1])
        k = int(neire[pos + 1].split()[5])
        pos += 2 + 3 * rows + (2 if k else 0)
        return R

    cases = [0] + ([1] if situations == 2 else []) + ([2] if traction else [])
    R = [0.0, 0.0, 0.0]
    for k in cases:
        R[k] = reaction()
    T = [rnd(B * R[0], 3), rnd(B * R[1], 3), rnd(B * R[2] + P / n, 3) if traction else 0.0]
    sik = c.text("HIKAE.SIK")
    rod = block(sik, "$ タイロッド許容応力データ")
    for k in cases:
        c.near(f"tie force T[{k}] = B R{' + P/n' if k == 2 else ''}", T[k], rod[3][k], 3)
    allowance = 2 * life * rate
    d = [rnd(2 * math.sqrt(abs(T[k]) * ga[k] * 1000 / math.pi / fyd[k]) + allowance, 2) if k in cases else 0
         for k in range(3)]
    diam = [float(r.split()[1]) for r in rods[1:1 + int(rods[0].split()[0])]]
    adopted = next(x for x in diam if x > max(d))
    A = rnd((adopted - allowance) ** 2 * math.pi / 4, 2)
    for k in cases:
        c.near(f"required rod diameter [{k}]", d[k], rod[8][k], 2)
        c.near(f"rod stress [{k}]", rnd(ga[k] * T[k] * 1000 / A, 1), rod[8][5 + k], 1)
    c.near("adopted rod diameter", adopted, rod[8][3], 0)
    c.near("rod area after corrosion", A, rod[8][4], 2)

    M = [rnd(B * t / X, 3) for t in T]
    Zr = [wga[k] * M[k] * 1000 / 2 / wfyd[k] for k in range(3)]
    g = 0 if Zr[0] > Zr[1] else 1
    if traction and Zr[2] > Zr[g]:
        g = 2
    loss = 2 * wlife * wrate / 10
    wale = block(sik, "$ 腹起こし許容応力データ[前面矢板側]")
    for row in wales[1:1 + int(wales[0].split()[0])]:
        H, Bw, t1, t2, I, Z = [float(x) for x in row.split()]
        h, b, s1, s2 = H / 10 - loss, Bw / 10 - loss, t1 / 10 - loss, t2 / 10 - loss
        Zc = rnd((h ** 3 * b - (h - 2 * s2) ** 3 * (b - s1)) / 6 / h, 1)
        if rnd(wga[g] * M[g] * 1e6 / Zc / 1000 / 2, 1) < wfyd[g]:
            break
    for k in cases:
        c.near(f"wale moment M[{k}] = B T / {X:g}", M[k], wale[2][k], 3)
        c.near(f"wale stress [{k}]", rnd(wga[k] * M[k] * 1e6 / Zc / 2000, 1), wale[7][6 + k], 1)
    c.same("adopted wale H B t1 t2", [H, Bw, t1, t2], wale[7][:4])
    c.near("wale Z after corrosion", Zc, wale[7][5], 1)

    # HIKAEBAN.DAT: the section-calculation reactions follow the case blocks: virtual
    # sea beds (2 lines) or, with the deflection curve (method 2), moment curves.
    for k in cases:
        pos += 2 if method == 1 else int(neire[pos].split()[0]) + 3
    S0 = reaction()
    S1 = reaction() if situations == 2 else 0.0
    ban = [l.strip() for l in c.text("HIKAEBAN.DAT")]
    for line, what, value in ((4, "B", B), (5, "B R0", B * S0), (6, "B R1", B * S1), (7, "B R0", B * S0),
                              (10, "R0", S0), (11, "R1", S1), (12, "R0", S0)):
        c.near(f"HIKAEBAN.DAT line {line} ({what})", value, ban[line - 1], 6)
    if traction:
        c.near("HIKAEBAN.DAT line 8 (P)", P, ban[7], 6)
        c.near("HIKAEBAN.DAT line 9 (n)", n, ban[8], 0)
