"""The free-earth-support embedment pages worked from the load tables EMBPRINT reads
(NEIRE.SIK's 根入れ計算用荷重データ, level and intensity at the ends of each row):
moments about the tie of every trapezoid, integrated exactly, and the level where
gamma Ma = Mp found by bisection for each situation; the pile length from the top rounded
up to the unit, Mp / Ma at the adopted toe against gamma, and sigma = gamma_a M / Z of the
adopted section with the moments the engine case hand-checked. Compared with RPTQ3000.PDT."""
import math

from handcheck import pdt_placements, pdt_values


def check_embedment_pages(c, tie, top, unit, seabed, gammas, stresses):
    """stresses: (M, gamma_a, Z, fy) of the persistent and the variable situation."""
    TIE, TOP, UNIT, SEABED = tie, top, unit, seabed
    sik = [l.strip() for l in c.text("NEIRE.SIK")]
    states = ("永続状態", "変動状態")

    def rows(title):
        """(depth top, depth bottom, p top, p bottom) of each row of the block."""
        at = sik.index(title) + 1
        ends = []
        while at < len(sik) and not sik[at].startswith("$"):
            v = sik[at].split()
            if len(v) == 5:
                ends.append([float(x) for x in v])
            at += 1
        return [(TIE - a[0], TIE - b[0], a[1], b[1]) for a, b in zip(ends[0::2], ends[1::2]) if a[0] < 999]

    def moment(table, depth):
        m = 0.0
        for z1, z2, p1, p2 in table:
            if depth <= z1 or z2 <= z1:
                continue
            b = min(z2, depth)
            k = (p2 - p1) / (z2 - z1)
            F = lambda z: p1 * z * z / 2 + k * (z ** 3 / 3 - z1 * z * z / 2)
            m += F(b) - F(z1)
        return m


    levels, ratios = [], []
    for state, gamma in zip(states, gammas):
        act = rows(f"$ 主働側根入れ計算用荷重データ[{state}]")
        pas = rows(f"$ 受働側根入れ計算用荷重データ[{state}]")
        f = lambda d: gamma * moment(act, d) - moment(pas, d)
        lo, hi = TIE - SEABED + 1e-9, act[-1][1]
        for _ in range(200):
            mid = (lo + hi) / 2
            lo, hi = (mid, hi) if f(mid) > 0 else (lo, mid)
        levels.append(TIE - lo)
    embed = [SEABED - z for z in levels]
    need = SEABED - min(levels) + (TOP - SEABED)
    length = math.ceil(need / UNIT - 1e-9) * UNIT
    toe = TOP - length
    for k in range(2):
        c.near(f"embedment below the seabed [{k}]", embed[k], pdt_values(c, "RPTQ3000.PDT", "YIT_NEF1", "02" if k == 0 else "06")[0], 3)
    c.near("required length from the top", need, pdt_values(c, "RPTQ3000.PDT", "YIT_NEI3", "03")[0], 3)
    c.near("pile length, rounded up to 0.5 m", length, pdt_values(c, "RPTQ3000.PDT", "YIT_NEI3", "04")[0], 3)
    c.near("toe level", toe, pdt_values(c, "RPTQ3000.PDT", "YIT_NEI4", "02")[0], 3)
    for k, (state, gamma) in enumerate(zip(states, gammas)):
        act = rows(f"$ 主働側根入れ計算用荷重データ[{state}]")
        pas = rows(f"$ 受働側根入れ計算用荷重データ[{state}]")
        ratio = moment(pas, TIE - toe) / moment(act, TIE - toe)
        c.near(f"Mp / Ma at the toe [{k}]", ratio, pdt_values(c, "RPTQ3000.PDT", "Y_FRE_F3", "03")[k], 2)
        c.same(f"Mp / Ma >= gamma [{k}]", "OK" if ratio >= gamma else "OUT", pdt_values(c, "RPTQ3000.PDT", "Y_FRE_F3", "06")[k])
    for k, (form, (m, g, z, fy)) in enumerate(zip(("Y_ORYK2", "Y_ORYK3"), stresses)):
        sigma = round(m * g * 1000 / z, 1)
        c.near(f"wall stress [{k}]", sigma, pdt_values(c, "RPTQ3000.PDT", form, "02")[0], 1)
        c.same(f"wall stress verdict [{k}]", "OK" if sigma <= fy else "OUT", pdt_values(c, "RPTQ3000.PDT", form, "05")[0])


def _num(text):
    return float(text.strip().rstrip("x"))


def check_formula_lines(c):
    """The formula lines of the embedment pages against the numbers printed beside them, both
    sides and both states. FRE_NE4 (balance-point layer): the form FRE_NE2 states p(x) = p1 +
    2k·x with k = (p2 - p1)/(2t); the moment about the tie of the layer load down to x is the
    integral of (p1 + 2k·s)(z1 + s) over 0..x, (2k/3)x^3 + (p1/2 + k·z1)x^2 + p1·z1·x (plus the
    moment down to the layer top), which the printed cubic's first three coefficients must be.
    FRE_NMO2 (moment tables): each line states its resultant as 1/2 x p x t, so the resultant
    printed is that positive product, and M = resultant x l."""
    stated = c.form_text("FRE_NE2.PFM")
    c.holds("FRE_NE2 states p(x) = p1 + 2k･x, k = (p2 - p1)/(2t)",
            "p(x) = p1 + 2k･x" in stated and "k = (p2 - p1)/(2t)" in stated)
    blocks = 0
    for page in ("RPTQ1003.PDT", "RPTQ2003.PDT"):
        for side, f in enumerate(pdt_placements(c, page, "FRE_NE4.PFM")):
            p1, p2, t, k, z1 = _num(f[5]), _num(f[6]), _num(f[7]), _num(f[8]), _num(f[2])
            cubic = [_num(f[14 + i]) for i in range(4)]
            want_k = (p2 - p1) / (2 * t)
            c.holds(f"{page} side {side}: k {k:.3f}, (p2 - p1)/(2t) = {want_k:.4f}", abs(want_k - k) <= 0.0006)
            c.holds(f"{page} side {side}: x^3 {cubic[0]:.3f}, 2k/3 = {2 * k / 3:.4f}", abs(2 * k / 3 - cubic[0]) <= 0.0015)
            want_x2 = p1 / 2 + k * z1
            c.holds(f"{page} side {side}: x^2 {cubic[1]:.3f}, p1/2 + k·z1 = {want_x2:.4f}",
                    abs(want_x2 - cubic[1]) <= 0.002 * (1 + z1))
            c.holds(f"{page} side {side}: x {cubic[2]:.3f}, p1·z1 = {p1 * z1:.4f}", abs(p1 * z1 - cubic[2]) <= 0.002 * (1 + z1))
            blocks += 1
    c.holds(f"balance-layer blocks found: {blocks} (both sides, both states)", blocks == 4)
    lines = 0
    for page in ("RPTQ1013.PDT", "RPTQ2013.PDT"):
        for f in pdt_placements(c, page, "FRE_NMO2.PFM"):
            p, t, r, arm, m = _num(f[2]), _num(f[3]), _num(f[4]), _num(f[5]), _num(f[6])
            where = f"{page} line {f[0].strip()}"
            c.holds(f"{where}: resultant {f[4].strip()} not negative", r >= 0)
            c.holds(f"{where}: 1/2 x {p:.3f} x {t:.3f} = {0.5 * p * t:.4f}, printed {r:.3f}", abs(0.5 * p * t - r) <= 0.0015)
            c.holds(f"{where}: {r:.3f} x {arm:.3f}, M {m:.3f}", abs(r * arm - m) <= 0.0006 * (abs(r) + abs(arm)) + 0.002)
            lines += 1
    c.holds(f"moment-table lines checked: {lines}", lines > 0)
