#!/usr/bin/env python3
"""Independent recomputation of HIKAE's Chang-method lines (HSGM1/2, HNEIR) of the
golden cases, from the textbook laterally-loaded-pile formulas:
  beta = (kh B / 4EI)^(1/4); no protrusion: Mmax = 0.3224 H/beta, y = H/(2 EI beta^3),
  lm1 = pi/beta; protrusion h0: J = 1 + 2 beta h0, Mmax = H sqrt(J^2+1)/(2 beta)
  e^-atan(1/J), y = H((1+beta h0)^3 + 1/2)/(3 EI beta^3), lm1 = (pi - atan(beta h0/(1+beta h0)))/beta.
Inputs (kh, I, Z, tie force, protrusion) are typed in from CAL_HKE.DAT, the catalogue
and NEIRE's reaction; only the HIKAE.TRL it compares against is read.
Run: python3 tests/tools/chang_check.py  (exit 1 on a mismatch)."""
import math
import sys

E = 2.0e8  # kN/m2


from kpzround import rnd as r  # noqa: E402
from tally import Tally  # noqa: E402


def chang(H, kh1, kh2, B1, B2, I1, I2, Z2, gamma, h0, coef=3.0):
    ei1, ei2 = E * I1 * 1e-8, E * I2 * 1e-8
    b1 = r((kh1 * B1 / 4 / ei1) ** 0.25, 3)
    b2 = r((kh2 * B2 / 4 / ei2) ** 0.25, 3)
    if h0 < 1e-4:
        m = r(0.3224 * H / b2, 3)
        y = r(H / (2 * ei2 * b2 ** 3) * 100, 3)
        lm1 = r(math.pi / b1, 3)
        below = r(coef / b1, 3)
    else:
        J = 1 + 2 * b2 * h0
        m = r(H * math.sqrt(J * J + 1) / (2 * b2) * math.exp(-math.atan(1 / J)), 3)
        y = r(H * ((1 + b2 * h0) ** 3 + 0.5) / (3 * ei2 * b2 ** 3) * 100, 3)
        lm1 = r((math.pi - math.atan(b1 * h0 / (b1 * h0 + 1))) / b1, 3)
        below = r(coef / b1, 3)
    s = r(m * gamma * 1000 / Z2, 1)
    return dict(b1=b1, b2=b2, m=m, s=s, y=y, lm1=lm1, emb=below)


def road_bridge_kh(N, alpha, D, EI):
    """kH = alpha E0/0.3 (BH/0.3)^-3/4, BH = sqrt(D/beta), beta from kH itself."""
    E0 = 2800 * N
    kh = alpha * E0 / 0.3
    for _ in range(200):
        beta = (kh * D / 4 / EI) ** 0.25
        kh = alpha * E0 / 0.3 * (math.sqrt(D / beta) / 0.3) ** -0.75
    return kh


def trl(case):
    with open(run_file(case, "HIKAE.TRL"), encoding="cp932") as f:
        return [l.strip().split(",") for l in f if l.strip()]


tally = Tally(34, 18, "12.4f")
select_case, run_file, check = tally.select_case, tally.run_file, tally.check


def last(lines, key):
    return [l for l in lines if l[0] == key][-1]


def diagram(case, k):
    """Rows (depth below the tie, moment) of case k's moment diagram in the Chang block."""
    with open(run_file(case, "HIKAE.SIK"), encoding="cp932") as f:
        lines = f.read().split("\n")
    i = next(j for j, l in enumerate(lines) if "チャンの方式" in l) + 27
    for _ in range(k + 1):
        n = int(lines[i].split()[0])
        rows = [tuple(map(float, lines[i + 1 + j].split())) for j in range(n + 1)]
        i += n + 3
    return [(d, m) for d, _, m in rows]


def check_diagram(case, k, H, b2, h0, emb):
    """Moments along the pile: -H(h0 + s) above the ground, the semi-infinite beam below."""
    rows = diagram(case, k)
    want = []
    s = -h0
    while s < -1e-9:
        want.append((s + h0, r(-H * (h0 + s), 3)))
        s = min(s + 0.5, 0.0)
    xs = [0.5 * i for i in range(int(emb / 0.5 + 1e-9) + 1)]
    if emb - xs[-1] > 1e-5:
        xs.append(emb)
    for x in xs:
        m = -(H / b2) * math.exp(-b2 * x) * ((b2 * h0 + 1) * math.sin(b2 * x) + b2 * h0 * math.cos(b2 * x))
        want.append((x + h0, r(m, 3)))
    if h0 < 1e-4:
        mmax_depth = math.pi / 4 / b2
    else:
        mmax_depth = math.atan(1 / (1 + 2 * b2 * h0)) / b2 + h0
    check(case, f"diagram{k}.rows", len(rows) - 1, len(want), 0)
    for (d, m), (wd, wm) in zip(rows, want):
        check(case, f"diagram{k}@{wd:.3f}", m, wm, 0.0005)
        check(case, f"diagram{k}.depth", d, wd, 0.0005)
    check(case, f"diagram{k}.Mmax-depth", rows[-1][0], mmax_depth, 0.000001)


def quay_distance(k, lm1, ref=1.0):
    """Sample quay wall, planes meeting at the tie line +1.0: the wall's active plane from
    the seabed -7.0 (clay to -4.0, sand phi 30 above), the pile's passive plane from lm1/3
    below the tie; sand angles by a numerical wedge search, seismic clay from c = 30."""
    from slab_check import wedge_angle

    def t(a):
        return math.tan(math.radians(a))
    th = (0.0, 11.9)[k]
    clay = 45.0 if k == 0 else r(math.degrees(math.atan(math.sqrt(
        1 - math.tan(math.radians(15.1)) * (83.88 + 10) / 60))), 1)
    act = r(3 / t(clay), 3) + r((ref + 4.0) / t(wedge_angle(30, 15, th, True)), 3)
    return r(act + r(r(lm1 / 3, 3) / t(wedge_angle(30, 15, th, False)), 3), 3)


def main():
    # Sheet pile SP-IIA (I 10600 / 8190 cm4, Z after corrosion 689 cm3), kh = 2000 N = 20000,
    # tie force per metre R0 155.184, R1 241.741 (NEIRE), factors 1.67 / 1.12; ground at the tie.
    sp2a = dict(kh1=20000, kh2=20000, B1=1, B2=1, I1=10600, I2=8190, Z2=689)
    for case, base in (("sample_quay_wall_hikae", 1.0), ("hikae_chang_fixed_tie", 0.0)):
        t = trl(case)
        for k, (H, g, key) in enumerate(((155.184, 1.67, "HSGM1"), (241.741, 1.12, "HSGM2"))):
            c = chang(H, gamma=g, h0=0, **sp2a)
            line = last(t, key)
            check(case, key + ".M", float(line[1]), c["m"], 0.0005)
            check(case, key + ".sigma", float(line[2]), c["s"], 0.05)
            check(case, key + ".y", float(line[4]), c["y"], 0.0005)
            hn = last(t, "HNEIR")
            check(case, f"HNEIR.toe{k}", float(hn[1 + k]), base - c["emb"], 0.0005)
        # pile length: 0.5 above the tie + embedment, rounded up to 0.5
        check(case, "HNEIR.length", float(last(t, "HNEIR")[4]),
              math.ceil((0.5 + c["emb"]) / 0.5 - 1e-9) * 0.5, 1e-9)

    for case in ("sample_quay_wall_hikae", "sample_deflection_curve_hikae"):
        t_len = [float(x) for x in last(trl(case), "T_LEN")[1:]]
        check(case, "T_LEN0", t_len[0], quay_distance(0, 4.507), 0.0005)
        check(case, "T_LEN1", t_len[1], quay_distance(1, 4.507), 0.0005)
    t_len = [float(x) for x in last(trl("hikae_chang_h_pile_road_bridge"), "T_LEN")[1:]]
    check("hikae_chang_h_pile_road_bridge", "T_LEN0", t_len[0], quay_distance(0, 5.786), 0.0005)
    check("hikae_chang_h_pile_road_bridge", "T_LEN1", t_len[1], quay_distance(1, 4.863), 0.0005)
    check_diagram("sample_quay_wall_hikae", 0, 155.184, 0.743, 0.0, 4.304)
    check_diagram("sample_quay_wall_hikae", 1, 241.741, 0.743, 0.0, 4.304)
    check_diagram("hikae_chang_given_distance", 0, 155.184, 0.421, 0.738, 7.264)
    check_diagram("hikae_chang_given_distance", 1, 241.741, 0.421, 3.040, 7.264)

    # Deflection-curve sample with traction: R 192.779 / 279.587 / 192.779, 350 kN over 2 ties.
    t = trl("sample_deflection_curve_hikae")
    T2 = r(350 / 2 / 1.6 + 192.779, 3)
    for k, (H, g, key) in enumerate(((192.779, 1.67, "HSGM1"), (279.587, 1.12, "HSGM2"),
                                     (T2, 1.12, "HSGM3"))):
        c = chang(H, gamma=g, h0=0, **sp2a)
        line = last(t, key)
        check("sample_deflection_curve_hikae", key + ".M", float(line[1]), c["m"], 0.0005)
        check("sample_deflection_curve_hikae", key + ".sigma", float(line[2]), c["s"], 0.05)
        check("sample_deflection_curve_hikae", key + ".y", float(line[4]), c["y"], 0.0005)
        check("sample_deflection_curve_hikae", f"HNEIR.toe{k}", float(last(t, "HNEIR")[1 + k]),
              1.0 - c["emb"], 0.0005)

    # Given distance 12.0: SP-VIL (I 86000 / 79300, Z 3540) adopted with the protrusions
    # the run settled on (0.738, 3.040: taken from the Chang block; that they are the least
    # whose distances fit is the case's own hand_check.py).
    t = trl("hikae_chang_given_distance")
    for k, (H, g, h0, key) in enumerate(((155.184, 1.67, 0.738, "HSGM1"), (241.741, 1.12, 3.040, "HSGM2"))):
        c = chang(H, 20000, 20000, 1, 1, 86000, 79300, 3540, g, h0)
        line = last(t, key)
        check("hikae_chang_given_distance", key + ".M", float(line[1]), c["m"], 0.0005)
        check("hikae_chang_given_distance", key + ".sigma", float(line[2]), c["s"], 0.05)
        check("hikae_chang_given_distance", key + ".y", float(line[4]), c["y"], 0.0005)
        # toe level: top +1.5, 0.5 to the tie, then h0 + embedment
        check("hikae_chang_given_distance", f"HNEIR.toe{k}", float(last(t, "HNEIR")[1 + k]),
              1.0 - h0 - c["emb"], 0.0005)

    # Ground below the tie: SP-IIIA (I 22800 / 19100, Z 1280) with protrusions 0.651 / 0.544.
    t = trl("hikae_chang_ground_below_tie")
    for k, (H, g, h0, key) in enumerate(((155.184, 1.67, 0.651, "HSGM1"), (241.741, 1.12, 0.544, "HSGM2"))):
        c = chang(H, 20000, 20000, 1, 1, 22800, 19100, 1280, g, h0)
        line = last(t, key)
        check("hikae_chang_ground_below_tie", key + ".M", float(line[1]), c["m"], 0.0005)
        check("hikae_chang_ground_below_tie", key + ".sigma", float(line[2]), c["s"], 0.05)
        check("hikae_chang_ground_below_tie", key + ".y", float(line[4]), c["y"], 0.0005)
        check("hikae_chang_ground_below_tie", f"HNEIR.toe{k}", float(last(t, "HNEIR")[1 + k]),
              0.52857 - h0 - c["emb"], 0.0005)

    # H pile, road-bridge kh from N 10: D 0.300 / 0.298, I 20400 / 17086 (corroded), Z 1147.
    t = trl("hikae_chang_h_pile_road_bridge")
    kh1 = r(road_bridge_kh(10, 1, 0.300, E * 20400e-8), 1)
    kh2 = r(road_bridge_kh(10, 1, 0.298, E * 17086e-8), 1)
    print(f"     road-bridge kh mine {kh1:.1f} {kh2:.1f}")
    for k, (H, g, a, key) in enumerate(((1.6 * 155.184, 1.67, 1, "HSGM1"), (1.6 * 241.741, 1.12, 2, "HSGM2"))):
        # the seismic alpha scales kh with the loaded width of the persistent state
        c = chang(r(H, 3), a * kh1, a * kh2, 0.300, 0.298, 20400, 17086, 1147, g, 0)
        line = last(t, key)
        check("hikae_chang_h_pile_road_bridge", key + ".M", float(line[1]), c["m"], 0.0005)
        check("hikae_chang_h_pile_road_bridge", key + ".sigma", float(line[2]), c["s"], 0.05)
        check("hikae_chang_h_pile_road_bridge", key + ".y", float(line[4]), c["y"], 0.0005)
        check("hikae_chang_h_pile_road_bridge", f"HNEIR.toe{k}", float(last(t, "HNEIR")[1 + k]),
              1.0 - c["emb"], 0.0005)
    return tally.fails


if __name__ == "__main__":
    n = main()
    print("chang_check:", "FAIL" if n else "all agree", f"({n} mismatches)")
    sys.exit(1 if n else 0)
