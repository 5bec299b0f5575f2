#!/usr/bin/env python3
"""Trial wedges on a sloping ground surface, worked from the textbook formulas.

The ground rises from the crown (+3.00 at the wall) to +5.00 at 4 m and runs
level beyond; surcharges 10 kN/m2 on the slope, 20 on 4-12 m, none further out.
For the bottom of every active layer the failure line leaves the wall at angle
omega (Coulomb's active wedge, theta = 0) through each layer it crosses, reaches
the crown level at x = sum(h / tan omega), goes on up at the top layer's angle to
meet the ground at (X, Y). The equivalent surcharge at the crown is
(weight of the soil above the crown inside the wedge + ground surcharge from the
wall to X) / x. Sandy layers then carry p = Ka cos(delta) (sum(gamma h) + q).
Checks every active layer of the persistent blocks of DOATSU.SIK.
"""
import math
import sys
from pathlib import Path

CROWN = 3.0
GROUND = [(0.0, 3.0, 10.0), (4.0, 5.0, 20.0), (12.0, 5.0, 0.0), (112.0, 5.0, 0.0)]  # closing point 100 m out
DELTA, PSI = math.radians(15.0), 0.0
RWL = 1.2
# (top, bottom, wet, effective, soil, phi) of the working layers, split at RWL, tie, DL
LAYERS = [(3.0, 1.2, 18.0, 9.9, 0, 30.0), (1.2, 1.0, 18.0, 9.9, 0, 30.0), (1.0, -4.0, 18.0, 9.9, 0, 30.0),
          (-4.0, -7.0, 16.0, 5.9, 1, 0.0), (-7.0, -12.0, 16.0, 5.9, 1, 0.0), (-12.0, -30.0, 18.0, 9.9, 0, 35.0)]
CLAY_ANGLE = math.radians(45.0)
TOP_LAYER_WET = 18.0  # the soil above the crown is the top layer, above the water


def r(value, digits):
    return math.floor(abs(value) * 10 ** digits + 0.5) / 10 ** digits * (1 if value >= 0 else -1)


def coulomb_failure_angle(phi):
    # tan(omega - beta) of the active trial wedge, beta = theta = 0
    root = math.sqrt(math.sin(phi + DELTA) * math.cos(PSI + DELTA) / (math.sin(phi) * math.cos(PSI)))
    w = phi + DELTA + PSI
    return math.atan(1.0 / (root / math.cos(w) - math.tan(w)))


def to_seconds(angle):
    return math.radians(round(math.degrees(angle) * 3600.0) / 3600.0)


def coulomb_ka_horizontal(phi):
    root = math.sqrt(math.sin(phi + DELTA) * math.sin(phi) / (math.cos(DELTA + PSI) * math.cos(PSI)))
    ka = math.cos(phi - PSI) ** 2 / (math.cos(PSI) ** 2 * math.cos(DELTA + PSI) * (1 + root) ** 2)
    return r(ka * math.cos(DELTA + PSI), 4)


def shoelace(points):
    s = 0.0
    for i in range(len(points)):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % len(points)]
        s += x1 * y2 - x2 * y1
    return abs(s) / 2.0


def wedge(x, omega_top):
    """Equivalent surcharge of the wedge whose failure line reaches the crown at x."""
    slope = 1.0 / math.tan(omega_top)  # horizontal run per metre of rise
    for i in range(len(GROUND) - 1):
        (x1, y1, _), (x2, y2, _) = GROUND[i], GROUND[i + 1]
        g = (y2 - y1) / (x2 - x1)
        # x + (Y - 3) * slope = X with Y = y1 + g (X - x1)
        big_x = (x + (y1 - g * x1 - CROWN) * slope) / (1.0 - g * slope)
        if x1 - 1e-9 <= big_x <= x2 + 1e-9:
            big_y = y1 + g * (big_x - x1)
            break
    else:
        raise SystemExit("the failure line meets no ground segment")
    big_x, big_y = r(big_x, 4), r(big_y, 4)
    polygon = [(p[0], p[1]) for p in GROUND[: i + 1]] + [(big_x, big_y), (x, CROWN)]
    weight = r(shoelace(polygon) * TOP_LAYER_WET, 4)
    load = 0.0
    for j in range(len(GROUND) - 1):
        start, end, q = GROUND[j][0], GROUND[j + 1][0], GROUND[j][2]
        if start <= big_x < end:
            load += r((big_x - start) * q, 4)
            break
        load += r((end - start) * q, 4)
    return r((weight + load) / x, 4), big_x, big_y, weight, load


def expected():
    omegas = [CLAY_ANGLE if soil == 1 else to_seconds(coulomb_failure_angle(math.radians(phi)))
              for (_, _, _, _, soil, phi) in LAYERS]
    rows = []
    q_top, run, weight_above = GROUND[0][2], 0.0, 0.0
    for i, (top, bottom, wet, eff, soil, phi) in enumerate(LAYERS):
        run += (top - bottom) / math.tan(omegas[i])
        x = r(run, 4)
        q_bottom, big_x, big_y, w, load = wedge(x, omegas[0])
        sums = []
        for level in (top, bottom):
            s = 0.0
            for (t, b, wt, ef, _, _) in LAYERS:
                lo = max(b, level)
                if t > lo:
                    s += (t - lo) * (wt if b >= RWL else ef)
            sums.append(s)
        p = None
        if soil == 0:
            ka = coulomb_ka_horizontal(math.radians(phi))
            p = (r(ka * (sums[0] + r(q_top, 2)), 3), r(ka * (sums[1] + r(q_bottom, 2)), 3))
        rows.append((top, bottom, q_top, q_bottom, p, x, big_x, big_y, w, load))
        q_top = q_bottom
    return rows


def persistent_active_blocks(lines):
    blocks = []
    for n, line in enumerate(lines):
        if line.strip() == "$ 土圧データ[常  時][主働側]":
            count = int(lines[n + 1].split()[0])
            layers = {}
            for k in range(count):
                row = [lines[n + 2 + 8 * k + m].split() for m in range(8)]
                top, bottom = float(row[0][3]), float(row[0][4])
                layers[(round(top, 3), round(bottom, 3))] = (float(row[1][1]), float(row[1][2]),
                                                             float(row[5][2]), float(row[5][3]))
            blocks.append(layers)
    return blocks


def main():
    folder = Path(sys.argv[1])
    lines = (folder / "DOATSU.SIK").read_bytes().decode("cp932").splitlines()
    blocks = persistent_active_blocks(lines)
    if len(blocks) != 3:
        raise SystemExit(f"expected the three persistent cases, found {len(blocks)} active blocks")
    failures = 0
    for case, block in enumerate(blocks):
        for top, bottom, q_top, q_bottom, p, x, big_x, big_y, w, load in expected():
            got = block.get((round(top, 3), round(bottom, 3)))
            if got is None:
                print(f"case {case}: no layer {top}..{bottom}")
                failures += 1
                continue
            checks = [("q top", q_top, got[0], 0.00051), ("q bottom", q_bottom, got[1], 0.00051)]
            if p:
                checks += [("p top", p[0], got[2], 0.0015), ("p bottom", p[1], got[3], 0.0015)]
            for name, want, have, tol in checks:
                ok = abs(want - have) <= tol
                failures += not ok
                if case == 0 or not ok:
                    print(f"case {case} {top:7.2f}..{bottom:7.2f} {name:8s} hand {want:10.4f} file {have:10.4f}"
                          f"{'' if ok else '  <-- differs'}")
            if case == 0:
                print(f"   wedge x = {x:.4f}, ground at ({big_x:.4f}, {big_y:.4f}), W = {w:.4f}, Q = {load:.4f}")
    if failures:
        raise SystemExit(f"{failures} values differ from the hand calculation")
    print("irregular ground: every persistent active surcharge and sand intensity agrees")


if __name__ == "__main__":
    main()
