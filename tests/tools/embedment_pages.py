"""The free-earth-support embedment pages worked from the load tables EMBPRINT reads
(NEIRE.SIK's 根入れ計算用荷重データ, level and intensity at the ends of each row):
moments about the tie of every trapezoid, integrated exactly, and the level where
gamma Ma = Mp found by bisection for each situation; the pile length from the top rounded
up to the unit, Mp / Ma at the adopted toe against gamma, and sigma = gamma_a M / Z of the
adopted section with the moments the engine case hand-checked. Compared with RPTQ3000.PDT."""
import math

from handcheck import pdt_values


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
