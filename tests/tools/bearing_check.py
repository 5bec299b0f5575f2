#!/usr/bin/env python3
"""Independent recomputation of HIKAE's bearing lines (HSIJ, HNEGA) of the coupled-pile
golden cases, from the static pile formulas of the road-bridge rules:
  skin friction: driven 2N (sand) / c (clay, <= 100); inner excavation N or 2N / 0.5c or
  0.8c; embedded 2N (sand) / 10 N_c (clay, 0.5 <= N_c <= 4); Ru = U sum(f l) + qd At;
  pulled pile Rd = gamma_r U sum(f l) + W; pushed pile Rd = gamma_r Ru (embedded: Ru/n - W);
  push-in load P + W (embedded: P, the weight being in Rd already);
  negative skin friction checks gamma_t Rt - gamma_n Fn and fy As - gamma_n Fn.
Soil column typed in from CAL_HKE.DAT of the coupled-pile sample: sand N 10 to -4.0, clay
c = 30 + 2 (depth below -4.0) to -12.0 (marked for negative friction on the push-in pile),
sand N 30 below (bearing layer); cap bottom +0.5; residual water above the cap bottom.
Run: python3 tests/tools/bearing_check.py  (exit 1 on a mismatch)."""
import math
import sys

from kpzround import rnd as r
from tally import Tally

GW = 10.1


SAND_TIP = (-12.0, None, 30.0, None, (2, 2))


def segments(theta, L, z_cb=0.5, z_tie=1.0, tip_layer=SAND_TIP):
    """(length along the axis, N, mean cohesion, marks) from the cap bottom to the toe."""
    c = math.cos(math.radians(theta))
    layers = [(z_cb, -4.0, 10.0, None, (0, 0)), (-4.0, -12.0, 0.0, (30.0, 46.0), (1, 0)),
              tip_layer]
    a0 = abs(z_tie - z_cb) / c
    pos, aend, out = a0, a0 + L, []
    for top, bot, N, coh, marks in layers:
        ln = (top - bot) / c if bot is not None else 100.0 / c
        if pos + ln > aend:
            ln = aend - pos
        out.append((ln, N, (coh[0] + coh[1]) / 2 if coh else 0.0, marks))
        pos += ln
        if pos >= aend - 1e-12:
            break
    return out


def pipe_section(D=0.6, t=0.012):
    U = r(math.pi * D, 3)
    A = r((D * D - (D - 2 * t) ** 2) * math.pi / 4, 3)
    At = r(math.pi * D * D / 4, 3)
    return U, A, At


def h_section(H=0.4, B=0.4, t1=0.013, t2=0.021):
    return r(2 * (H + B), 3), r((H - 2 * t2) * t1 + 2 * B * t2, 3), r(H * B, 3)


def bearing(method, pile, theta, L, P, k, sec, tip, gam, fy_in=235.0, neg=(1.0, 0.83, 0.83),
            rule=0, X=50.0, tip_layer=SAND_TIP, kind=1):
    U, A, At = sec
    segs = segments(theta, L, tip_layer=tip_layer)
    W = r((77.0 * L - GW * L) * A, 3)        # wholly below the residual water level
    pulled = P < 0
    ss = sc = sns = snc = 0.0
    last = None
    for ln, N, v, marks in segs:
        m = marks[pile]
        if method != 1:
            ln = r(ln, 3)       # the road-bridge methods take the lengths to the millimetre
        if method == 1:
            fs = r(2 * ln * N, 1) if v == 0 else r(ln * min(v, 100.0), 1)
            if m in (1, 4):
                if v == 0:
                    sns += r(r(2 * r(N, 3) * ln, 1), 3)
                else:
                    snc += r(r(r(v, 3) * ln, 1), 3)
        elif method == 3:
            vv = 0.0 if v == 0 else min(max(r(0.001 * X * 2 * v, 3), 0.5), 4.0)
            fs = r(ln * vv * 10, 1) if vv else r(r(N, 3) * ln * 2, 1)
            if m in (1, 4):
                if vv:
                    snc += fs
                else:
                    sns += fs
        else:
            lim = 200.0 if rule == 0 else 125.0
            vv = min(v, lim)
            fs = (r(ln * r(vv, 3) * (0.5 if rule == 0 else 0.8), 1) if vv
                  else r(r(N, 3) * ln * (1 if rule == 0 else 2), 1))
            if m in (1, 4):
                if vv:
                    snc += r(ln * vv * (0.5 if rule == 0 else 0.8), 1)
                else:
                    sns += fs
        if m not in (3, 4):
            if v == 0:
                ss += fs
            else:
                sc += fs
        last = (ln, N, v)
    g_pull, g_sup = gam
    if pulled:
        Rf = (ss + sc) * U
        if method != 1:
            Rf = r(Rf, 1)
        return dict(load=r(abs(P), 3), Rd=r(Rf * g_pull + W, 1))
    if method == 1:
        N1, N2, eta = tip
        ln, N, v = last
        if v == 0:
            Nbar = r((N1 + N2) / 2, 1)
            qd = r(Nbar * 300, 3)
            Rt = r(2 * r(N, 3) * ln * U + Nbar * 300 * At * eta, 1)
        else:   # clay at the toe: 6 c, c of a layer without gradient = its mean
            qd = r(6 * r(v, 3), 3)
            Rt = r(r(min(v, 100.0), 3) * ln * U + r(v, 3) * 6 * At * eta, 1)
        Ru = r((ss + sc) * U + qd * At * eta, 1)
        Rd = r(Ru * g_sup, 1)
        Fn = r((sns + snc) * U, 1)
    else:
        p1, p2 = tip
        if method == 3:
            qd = r(p1 * 200 * p2, 3)
        else:
            qd = {1: lambda: r(min(p1, 5) * 300 / 5 * p2, 3), 2: lambda: r(150 * min(p1, 50), 3),
                  3: lambda: r(200 * min(p1, 50), 3), 4: lambda: 3000.0,
                  5: lambda: r(3 * p1, 3), 6: lambda: 5000.0}[kind]()
        Ru = r((ss + sc) * U + qd * At, 1)
        n = 2.5 if k == 0 else 1.5
        Rd = r(Ru / n - W, 1) if method == 3 else r(Ru * g_sup, 1)
        ln, N, v = last
        t1 = r((2 if method == 3 or rule else 1) * ln * N, 2)
        Rt = r(r(t1, 3) * U + r(qd * At, 3), 3)
        Fn = r((sns + snc) * U, 3)
    gn, gt, gs = neg
    fy = r(fy_in * gs, 1) * 1000
    lim1 = r(gt * Rt - Fn * gn, 1)
    lim2 = r(fy * A - Fn * gn, 1)
    # Embedded piles hold the weight in Rd already: their push-in load is P alone.
    return dict(load=r(P if method == 3 else P + W, 3), Rd=Rd, P=P, lim1=lim1, lim2=lim2)


tally = Tally(38, 10, "11.3f")
select_case, run_file, check = tally.select_case, tally.run_file, tally.check


def trl(case):
    with open(run_file(case, "HIKAE.TRL"), encoding="cp932") as f:
        return {l.split(",")[0]: [float(x) for x in l.strip().split(",")[1:]]
                for l in f if l.startswith(("HSGM", "HSIJ", "HNEGA"))}


def axial(case):
    """P of both piles per HSIJ key, from the HSGM lines (checked by coupled_check.py)."""
    with open(run_file(case, "HIKAE.TRL"), encoding="cp932") as f:
        lines = [l.strip().split(",") for l in f]
    P = {}
    pile = -1
    for l in lines:
        if l[0] == "HDNMN":
            pile += 1
        elif l[0].startswith("HSGM"):
            P.setdefault(l[0][-1], [None, None])[pile] = float(l[1])
    return P


# gamma_r per case: (pulled, pushed bearing pile)
GAM = {"1": (0.33, 0.40), "2": (0.40, 0.67), "3": (0.40, 0.67)}
RUNS = [("sample_coupled_piles_hikae", 1, pipe_section(), [(30, 35, 1), (30, 35, 1)], 0.0),
        ("coupled_piles_decomposition_hikae", 1, pipe_section(), [(30, 35, 1), (30, 35, 1)], 0.0),
        ("coupled_piles_lower_tie_hikae", 1, pipe_section(), [(30, 35, 1), (30, 35, 1)], 0.0),
        ("coupled_piles_traction_hikae", 1, pipe_section(), [(30, 35, 1), (30, 35, 1)], 0.0),
        ("coupled_piles_h_steel_hikae", 1, h_section(), [(30, 35, 1), (30, 35, 1)], 0.0),
        ("coupled_piles_embedded_hikae", 3, pipe_section(), [(0.8, 30), (0.8, 30)], 0.0),
        ("coupled_piles_inner_excavation_hikae", 2, pipe_section(), [(4, 30), (4, 30)], 0.0),
        ("coupled_piles_inner_tip2_hikae", 2, pipe_section(), [(40, 30), (40, 30)], 0.0),
        ("coupled_piles_inner_tip3_hikae", 2, pipe_section(), [(60, 30), (60, 30)], 0.0),
        ("coupled_piles_inner_tip4_hikae", 2, pipe_section(), [(0, 30), (0, 30)], 0.0),
        ("coupled_piles_inner_tip5_hikae", 2, pipe_section(), [(1500, 30), (1500, 30)], 0.0),
        ("coupled_piles_inner_tip6_hikae", 2, pipe_section(), [(0, 30), (0, 30)], 0.0)]
# The tip-treatment kind of the inner-excavation cases (1 where not named).
KINDS = {f"coupled_piles_inner_tip{kind}_hikae": kind for kind in range(2, 7)}



def main():
    for case, method, sec, tips, _ in RUNS:
        t = trl(case)
        P = axial(case)
        fy = 315.0 if "h_steel" in case else 235.0
        L = (r(20.5 / math.cos(math.radians(15)), 3), r(20.5 / math.cos(math.radians(10)), 3))
        neg = None
        for key, (P0, P1) in sorted(P.items()):
            k = int(key) - 1
            kind = KINDS.get(case, 1)
            b0 = bearing(method, 0, 15.0, L[0], P0, k, sec, tips[0], GAM[key], fy, kind=kind)
            b1 = bearing(method, 1, 10.0, L[1], P1, k, sec, tips[1], GAM[key], fy, kind=kind)
            got = t["HSIJ" + key]
            check(case, f"HSIJ{key}.0", got[0], b0["load"], 0.0005)
            check(case, f"HSIJ{key}.1", got[1], b0["Rd"], 0.05)
            check(case, f"HSIJ{key}.2", got[2], b1["load"], 0.0005)
            check(case, f"HSIJ{key}.3", got[3], b1["Rd"], 0.05)
            if k == 0:
                neg = b0
        got = t["HNEGA"]
        check(case, "HNEGA.P", got[0], r(neg["P"], 1), 0.05)
        check(case, "HNEGA.lim1", got[1], neg["lim1"], 0.05)
        check(case, "HNEGA.lim2", got[3], neg["lim2"], 0.05)
    return tally.fails


if __name__ == "__main__":
    n = main()
    print("bearing_check:", "FAIL" if n else "all agree", f"({n} mismatches)")
    sys.exit(1 if n else 0)
