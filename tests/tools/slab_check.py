#!/usr/bin/env python3
"""Independent recomputation of HIKAE's anchor-slab lines (HBNF1, HBNF2) of the golden
slab cases, from the port-standard Coulomb / Mononobe-Okabe coefficients.

Slab +0.50 .. -1.50 in the replacement soil (phi 40, delta +15 active / -15 passive,
gamma 18 above the residual water +1.20, 9.9 below), ground +3.0, surcharge 10 / 5 on the
active side only.  Apparent seismic coefficient below the residual water taken at the
middle of the submerged layer (+1.2 .. -4.0) and rounded to 2 decimals; seismic angle
atan(k') to 0.1 degree; horizontal coefficients K cos(delta) to 4 decimals.
The failure angles of the reduction at a given distance come from a numerical wedge
search (maximum active / minimum passive thrust), not from the closed formula.
Run: python3 tests/tools/slab_check.py  (exit 1 on a mismatch)."""
import math
import sys

from earth_k import ka, kp
from kpzround import rnd as r
from tally import Tally

R = (155.184, 241.741)      # tie reactions per metre (NEIRE)
SLAB_TOP, SLAB_BOTTOM = 0.5, -1.5   # the example's slab, tie at -0.5
GI = (2.5, 2.0)             # structural analysis factors of the slab


def kprime(k, w, above, gsat, gw=10.1, depth=2.6):
    """Port-standard apparent seismic coefficient at a depth below the residual water."""
    num = w + above + gsat * depth
    den = w + above + (gsat - gw) * depth
    return r(num / den * k, 2)


def wedge_angle(phi, d, th, active):
    phi, d, th = map(math.radians, (phi, d, th))
    best = None
    for i in range(1000, 89000):
        z = math.radians(i / 1000)
        if active:
            f = math.sin(z - phi + th) / math.tan(z) / math.cos(z - phi - d)
            if best is None or f > best[0]:
                best = (f, i / 1000)
        elif math.cos(z + phi + d) > 0:
            f = math.sin(z + phi - th) / math.tan(z) / math.cos(z + phi + d)
            if best is None or f < best[0]:
                best = (f, i / 1000)
    return r(best[1], 1)


def slab(case_k, phi=40.0, k=0.15):
    q = (10.0, 5.0)[case_k]
    # EPCALC forms the intensities at the ends of the layer +1.2 .. -4.0 (K to 4 decimals,
    # intensity to 3) and the slab takes them linearly at its top and bottom
    top, bot = 18 * 1.8, 18 * 1.8 + 9.9 * 5.2
    if case_k == 0:
        tha = thp = 0.0
    else:
        tha = r(math.degrees(math.atan(kprime(k, q, 18 * 1.8, 20.0))), 1)
        thp = r(math.degrees(math.atan(kprime(k, 0.0, 18 * 1.8, 20.0))), 1)
    Ka = r(ka(phi, 15, tha) * math.cos(math.radians(15)), 4)
    Kp = r(kp(phi, -15, thp) * math.cos(math.radians(15)), 4)

    def at_slab(K, w):
        pt, pb = r(K * (top + w), 3), r(K * (bot + w), 3)
        return [pt + (pb - pt) * f for f in ((1.2 - SLAB_TOP) / 5.2, (1.2 - SLAB_BOTTOM) / 5.2)]
    # each triangle of the trapezoid rounded on its own
    height = SLAB_TOP - SLAB_BOTTOM
    Pa = sum(r(p * height / 2, 3) for p in at_slab(Ka, q))
    Pp = sum(r(p * height / 2, 3) for p in at_slab(Kp, 0.0))
    return Pa, Pp


def reduction(short):
    """Passive force lost above the crossing of the two planes near the ground (seismic)."""
    q, th = 5.0, r(math.degrees(math.atan(0.15)), 1)
    za = wedge_angle(40, 15, th, True)
    zp = wedge_angle(40, 15, th, False)
    h = r(short / (1 / math.tan(math.radians(za)) + 1 / math.tan(math.radians(zp))), 3)
    Kp1 = r(kp(40, -15, th) * math.cos(math.radians(15)), 4)
    return r(h * (Kp1 * 18 * h) / 2, 3), za, zp, h


def distance(case_k):
    """Front wall to slab: the wall's active plane from the design seabed -7.0 up to the
    ground +3.0 (clay -7..-4, the native sand phi 30 up to the backfill face, then the
    backfill phi 40), the slab's passive plane from its bottom up (phi 40); each
    segment's run height / tan(angle) to 3 decimals, angles to 0.1 degree."""
    def tand(a):
        return math.tan(math.radians(a))
    if case_k == 0:
        clay, sand30, sand40, top40, pas = 45.0, wedge_angle(30, 15, 0, True), \
            wedge_angle(40, 15, 0, True), wedge_angle(40, 15, 0, True), [wedge_angle(40, 15, 0, False)] * 2
    else:
        th = r(math.degrees(math.atan(0.27)), 1)     # clay below the water, k' 0.27
        R = 1 - math.tan(math.radians(th)) * (83.88 + 2 * 5.0) / (2 * 30.0)
        clay = r(math.degrees(math.atan(math.sqrt(R))), 1)
        t_sub, t_dry = 11.9, 8.5                     # k' 0.21 below the water, 0.15 above
        sand30 = wedge_angle(30, 15, t_sub, True)
        sand40, top40 = wedge_angle(40, 15, t_sub, True), wedge_angle(40, 15, t_dry, True)
        pas = [wedge_angle(40, 15, t_sub, False), wedge_angle(40, 15, t_dry, False)]
    runs = [r(3.0 / tand(clay), 3)]
    x = runs[0]
    # the native sand's plane meets the backfill face x = 6 + 0.6 (3 - z)
    z = (7.8 - x - 4.0 / tand(sand30)) / (1 / tand(sand30) + 0.6)
    z = r(z, 3)
    if z > 1.2:      # above the residual water the static angle is the same
        runs += [r(5.2 / tand(sand30), 3), r((z - 1.2) / tand(sand30), 3),
                 r((3.0 - z) / tand(top40), 3)]
    else:
        runs += [r((z + 4.0) / tand(sand30), 3), r((1.2 - z) / tand(sand40), 3),
                 r(1.8 / tand(top40), 3)]
    passive = [r((1.2 - SLAB_BOTTOM) / tand(pas[0]), 3), r(1.8 / tand(pas[1]), 3)]
    return r(sum(runs), 3), r(sum(passive), 3)


tally = Tally(40, 8, "10.3f")
select_case, run_file, check = tally.select_case, tally.run_file, tally.check


def trl(case):
    with open(run_file(case, "HIKAE.TRL"), encoding="cp932") as f:
        return {l.split(",")[0]: [float(x) for x in l.strip().split(",")[1:]] for l in f}


def main():
    for case, short in (("sample_anchor_slab_hikae", 0.0),
                        ("sample_anchor_slab_short_pile_hikae", 0.0),
                        ("sample_anchor_slab_angledlg_hikae", 0.0),
                        ("sample_anchor_slab_given_distance_hikae", 26.110 - 25.610)):
        t = trl(case)
        for k in (0, 1):
            Pa, Pp = slab(k)
            if k == 1 and short > 0:
                loss, za, zp, h = reduction(short)
                print(f"     reduction: planes {za} / {zp} deg, h {h:.3f} m, {loss:.3f} kN/m")
                Pp -= loss
            a, p = distance(k)
            if short == 0 or k == 0:
                check(case, f"T_LEN{k}", t["T_LEN"][k], r(a + p, 3), 0.0005)
            line = t[f"HBNF{k + 1}"]
            check(case, f"HBNF{k + 1}.Rp", line[0], r(Pp, 3), 0.0005)
            check(case, f"HBNF{k + 1}.Sd", line[1], r((Pa + R[k]) * GI[k], 3), 0.0005)
        design = 25.610 if short else math.ceil(max(distance(0)[0] + distance(0)[1],
                                                      sum(distance(1))) / 0.5) * 0.5
        check(case, "T_LEN.design", t["T_LEN"][3], design, 0.0005)
    return tally.fails


if __name__ == "__main__":
    n = main()
    print("slab_check:", "FAIL" if n else "all agree", f"({n} mismatches)")
    sys.exit(1 if n else 0)
