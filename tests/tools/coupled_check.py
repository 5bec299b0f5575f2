#!/usr/bin/env python3
"""Independent recomputation of HIKAE's coupled raked piles (HSGM lines of both piles,
HDNMN area) for the golden coupled-pile cases.

The cap is solved as a rigid body on four springs (axial K, transverse Kh of each pile):
the 2x2 stiffness matrix in (horizontal, vertical) cap displacement is assembled from
the pile directions and solved by Cramer's rule, and the pile forces follow from the
displacements; the force-decomposition case solves the two-force equilibrium directly.
Loads: V = (cap weight, buoyant below the residual water + soil on the cap + surcharge)
x cap width x tie share width; H = R x B (+ seismic inertia of the unbuoyed cap, soil
and surcharge x kh).  Inputs typed in from CAL_HKE.DAT; R0, R1 from NEIRE.DAT.
Run: python3 tests/tools/coupled_check.py  (exit 1 on a mismatch)."""
import math
import sys

E = 2.0e8       # kN/m2
B = 1.6         # tie share width
R = (155.184, 241.741)
GW = 10.1


from kpzround import rnd as r  # noqa: E402
from tally import Tally  # noqa: E402


def pipe(D, t, c=2.0):
    D, t, Dc = D / 1000, t / 1000, (D - c) / 1000
    d = D - 2 * t
    A = math.pi / 4 * (D * D - d * d)
    Ac = math.pi / 4 * (Dc * Dc - d * d)
    I = math.pi / 64 * (D ** 4 - d ** 4)
    Zc = math.pi / 32 * (Dc ** 4 - d ** 4) / Dc * 1e6
    return dict(A=r(A, 5), Ac=r(Ac, 5), EI=E * I, Zc=Zc, D=D)


def hsteel(H, Bf, tw, tf, I_cat, c=2.0):
    def area(H, Bf, tw, tf):
        return (2 * Bf * tf + (H - 2 * tf) * tw) / 1e6

    def inertia(H, Bf, tw, tf):
        return (Bf * H ** 3 - (Bf - tw) * (H - 2 * tf) ** 3) / 12 / 1e12
    Hc, Bc, twc, tfc = H - c, Bf - c, tw - c, tf - c
    Ic = inertia(Hc, Bc, twc, tfc)
    return dict(A=area(H, Bf, tw, tf), Ac=area(Hc, Bc, twc, tfc), EI=E * I_cat * 1e-8,
                Zc=Ic / (Hc / 2000) * 1e6, D=Bf / 1000)


def incl(theta):
    a = abs(theta)
    if theta >= 0:
        return 1 - 0.026 * a if a <= 10 else 0.98 - 0.024 * a if a <= 20 else 0.84 - 0.017 * a
    return 1 + 0.034 * a if a <= 10 else 0.95 + 0.039 * a if a <= 20 else 0.71 + 0.051 * a


def cap_loads(q=(10.0, 5.0), traction=0.0, shares=4):
    # cap +2.0..+0.5, 3.0 m wide, 1 m of sand (18) on it, residual water +1.2, concrete 24
    cap = 24 * 0.8 + (24 - GW) * 0.7
    soil = 18.0
    V = [r((cap + soil + q[0]) * 3.0 * B, 3), r((cap + soil + q[1]) * 3.0 * B, 3),
         r((cap + soil + q[0]) * 3.0 * B, 3)]
    H = [r(R[0] * B, 3), r((24 * 1.5 + soil + q[1]) * 3.0 * B * 0.15 + R[1] * B, 3)]
    H.append(r(traction / shares + R[0] * B, 3))   # traction: R2 is the persistent reaction
    return H, V


def solve(H, V, t1, t2, K1, K2, Kh1, Kh2):
    a1, a2 = math.radians(t1), math.radians(t2)
    # unit displacement directions: pile 0 axial (sin a1, cos a1), transverse (cos a1, -sin a1)
    dirs = [((math.sin(a1), math.cos(a1)), K1), ((math.cos(a1), -math.sin(a1)), Kh1),
            ((-math.sin(a2), math.cos(a2)), K2), ((math.cos(a2), math.sin(a2)), Kh2)]
    k11 = sum(k * d[0] * d[0] for d, k in dirs)
    k12 = sum(k * d[0] * d[1] for d, k in dirs)
    k22 = sum(k * d[1] * d[1] for d, k in dirs)
    det = k11 * k22 - k12 * k12
    h = (H * k22 - k12 * V) / det
    v = (k11 * V - k12 * H) / det
    f = [k * (d[0] * h + d[1] * v) for d, k in dirs]
    return f[0], f[1], f[2], f[3], v, h


def decompose(H, V, t1, t2):
    a1, a2 = math.radians(t1), math.radians(t2)
    # P0 (sin a1, cos a1) + P1 (-sin a2, cos a2) = (H, V)
    det = math.sin(a1) * math.cos(a2) + math.sin(a2) * math.cos(a1)
    P0 = (H * math.cos(a2) + V * math.sin(a2)) / det
    P1 = (V * math.sin(a1) - H * math.cos(a1)) / det
    return P0, P1


def distance(k, beta=0.314, with_passive=True):
    """Wall to piles: the wall's active plane from the seabed -7.0 to the ground +3.0
    (clay -7..-4, sand phi 30), the passive plane from the push-in pile's virtual fixed
    point cos 15 / beta below the tie (+1.0) up to the ground, plus sin 15 / beta.
    Angles: static clay 45, seismic clay from c = 30 (tan theta, k' 0.27); sand by a
    numerical wedge search with the apparent seismic angles 11.9 / 8.5."""
    from slab_check import wedge_angle

    def t(a):
        return math.tan(math.radians(a))
    th_sub, th_dry = ((0, 0), (11.9, 8.5))[k]
    clay = 45.0 if k == 0 else r(math.degrees(math.atan(math.sqrt(
        1 - math.tan(math.radians(15.1)) * (83.88 + 10) / 60))), 1)
    act = [r(3 / t(clay), 3), r(5.2 / t(wedge_angle(30, 15, th_sub, True)), 3),
           r(1.8 / t(wedge_angle(30, 15, th_dry, True)), 3)]
    if not with_passive:
        return r(sum(act), 3)
    z0 = 1.0 - r(math.cos(math.radians(15)) / beta, 3)
    pas = [r((1.2 - z0) / t(wedge_angle(30, 15, th_sub, False)), 3),
           r(1.8 / t(wedge_angle(30, 15, th_dry, False)), 3)]
    return r(sum(act) + sum(pas) + r(math.sin(math.radians(15)) / beta, 3), 3)


tally = Tally(38, 14, "11.3f")
select_case, run_file, check = tally.select_case, tally.run_file, tally.check


def trl(case):
    with open(run_file(case, "HIKAE.TRL"), encoding="cp932") as f:
        return [l.strip().split(",") for l in f if l.strip()]


def run(case, sec, method=1, tie_level=1.0, cases=(0, 1), fy=235.0, traction=0.0,
        mmethod=2, kh=20000.0, t1=15.0, t2=10.0, toe=-20.0):
    H, V = cap_loads(traction=traction, shares=4)
    gam = (1.67, 1.12, 1.12)
    L1 = r((tie_level - toe) / math.cos(math.radians(t1)), 3)
    L2 = r((tie_level - toe) / math.cos(math.radians(t2)), 3)
    K1 = r(sec["A"] * E / L1, 3)                # push-in head spring type 0
    K2 = r(3 * sec["A"] * E / (2 * L2), 3)      # pull-out takes its own type 2
    khs = (r(kh * incl(t1), 1), r(kh * incl(-t2), 1))
    betas = [r((k * sec["D"] / 4 / sec["EI"]) ** 0.25, 3) for k in khs]
    Kh = [r(k * sec["D"] / 2 / b, 3) for k, b in zip(khs, betas)]
    lines = [l for l in trl(case) if l[0] in ("HDNMN", "HSGM1", "HSGM2", "HSGM3")]
    piles = [[], []]
    p = -1
    for l in lines:
        if l[0] == "HDNMN":
            p += 1
            check(case, f"HDNMN{p}.area", float(l[2]), r(sec["Ac"] * 1e4, 1), 0.05)
        else:
            piles[p].append(l)
    for n, k in enumerate(cases):
        if method == 1:
            P0, Q0, P1, Q1, v, h = solve(H[k], V[k], t1, t2, K1, K2, Kh[0], Kh[1])
        else:
            (P0, P1), Q0, Q1, v, h = decompose(H[k], V[k], t1, t2), 0, 0, 0, 0
        for j, (P, Q, th) in enumerate(((P0, Q0, t1), (P1, Q1, t2))):
            b = betas[j]
            M0 = r(0.5 * Q / (b * math.cos(math.radians(th))), 3)
            Mm = r(-0.3224 * Q / b, 3)   # free-head maximum moment in the ground
            M = {0: abs(M0), 1: abs(Mm), 2: max(abs(M0), abs(Mm))}[mmethod] if method == 1 else 0
            sig = r((abs(r(P, 3)) / sec["Ac"] / 1e3 + M * 1e3 / sec["Zc"]) * gam[k], 1)
            l = piles[j][n]
            check(case, f"{l[0]}.P{j}", float(l[1]), P, 0.0015)
            check(case, f"{l[0]}.sig{j}", float(l[2]), sig, 0.051)
            check(case, f"{l[0]}.fy{j}", float(l[3]), fy, 0)
            check(case, f"{l[0]}.v{j}", float(l[4]), r(v * 100, 2), 0.0051)
            check(case, f"{l[0]}.h{j}", float(l[5]), r(h * 100, 2), 0.0051)


def main():
    p600 = pipe(600, 12)
    run("sample_coupled_piles_hikae", p600)
    lines = {l[0]: l for l in trl("sample_coupled_piles_hikae")}
    t_len = [float(x) for x in lines["T_LEN"][1:]]
    check("sample_coupled_piles_hikae", "T_LEN0", t_len[0], distance(0), 0.0005)
    check("sample_coupled_piles_hikae", "T_LEN1", t_len[1], distance(1), 0.0005)
    check("sample_coupled_piles_hikae", "T_LEN.design", t_len[3],
          math.ceil(max(distance(0), distance(1)) / 0.5) * 0.5, 0.0005)
    hs = hsteel(400, 400, 13, 21, 66600)
    b_h = r((r(20000 * incl(15), 1) * hs["D"] / 4 / hs["EI"]) ** 0.25, 3)
    t_len = [float(x) for x in {l[0]: l for l in trl("coupled_piles_h_steel_hikae")}["T_LEN"][1:]]
    check("coupled_piles_h_steel_hikae", "T_LEN0", t_len[0], distance(0, b_h), 0.0005)
    check("coupled_piles_h_steel_hikae", "T_LEN1", t_len[1], distance(1, b_h), 0.0005)
    # force decomposition: no passive plane, the piles stand where the active plane meets
    # the ground
    t_len = [float(x) for x in {l[0]: l for l in trl("coupled_piles_decomposition_hikae")}["T_LEN"][1:]]
    check("coupled_piles_decomposition_hikae", "T_LEN0", t_len[0], distance(0, with_passive=False), 0.0005)
    check("coupled_piles_decomposition_hikae", "T_LEN1", t_len[1], distance(1, with_passive=False), 0.0005)
    run("coupled_piles_embedded_hikae", p600)
    run("coupled_piles_inner_excavation_hikae", p600)
    run("coupled_piles_decomposition_hikae", p600, method=0)
    run("coupled_piles_lower_tie_hikae", p600, tie_level=0.4)
    run("coupled_piles_traction_hikae", p600, cases=(0, 2), traction=500.0)
    run("coupled_piles_h_steel_hikae", hsteel(400, 400, 13, 21, 66600), fy=315.0)
    return tally.fails


if __name__ == "__main__":
    n = main()
    print("coupled_check:", "FAIL" if n else "all agree", f"({n} mismatches)")
    sys.exit(1 if n else 0)
