#!/usr/bin/env python3
"""Hand check of the PHRI example (S-type ground, steel pipe pile 900 x 12).

Usage: python3 hand_check.py FOLDER (the run's program folder).

Persistent case: the closed formulas of the coefficient table. Seismic case: the
pile equation EI y'''' = -kB x y^0.5 solved directly, in metres and kN, by finite
differences with Newton's method (a long pile, free toe; at the ground
EI y'' = T h0 and EI y''' = T), for the protrusion HIKAE adopted; its largest
moment and first zero of the moment must match HIKAE's values read from the
curves within 1 %.

Distance: the given distance is 14.5 m. The seismic failure planes meet at the
anchorage's virtual ground, h0 below the tie level +1.0: the active plane rises
from -7.0 through the layers' angles, the passive one rises lm1/3 at its angle;
each run is height / tan(angle) to the millimetre. At the adopted h0 the sum must
be the printed distance and within 14.5 m, and with 1 mm less protrusion beyond
it (the protrusion is the least, to the millimetre, that fits).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import read_lines, Tolerances  # noqa: E402

folder = sys.argv[1]


def lines(name):
    return read_lines(folder, name)


tolerances = Tolerances()
failures = tolerances.failures
check = tolerances.check


# From HIKAE.SIK's PHRI block: k, widths, E I (after corrosion Ri, before Re), tie forces.
k = 1696.1
b1, b2 = 0.900, 0.898
ei_c, ei_b = 603000.0, 660070.0
t0, t1 = 248.294, 386.786
sik = lines('HIKAE.SIK')
block = sik.index('$ 控え工（港研方式）データ')
levels = [float(v) for v in sik[block + 2].split()]
assert levels[:2] == [1.5, 1.0], 'top +1.5, tie +1.0'
h0 = levels[3]  # the seismic protrusion HIKAE adopted
trl = [l.split(',') for l in lines('HIKAE.TRL') if ',' in l]
hsgm = [l[1:] for l in trl if l[0].startswith('HSGM')][-2:]  # the adopted row, both cases
t_len = next(l[1:] for l in trl if l[0] == 'T_LEN')
hneir = next(l[1:] for l in trl if l[0] == 'HNEIR')
print(f"adopted seismic protrusion h0 = {h0:.3f} m")


def closed(a, b, c, const, ei, kb, t, n=7):
    return 10 ** ((a * math.log10(ei) - b * math.log10(kb) + c * math.log10(t)) / n + const)


kb1, kb2 = round(k * b1, 3), round(k * b2, 3)
m0 = closed(1, 2, 8, -0.05825, ei_c, kb2, t0)
lm0 = closed(1, 2, 1, 0.53473, ei_b, kb1, t0)
y0 = closed(-4, 6, 10, 0.38958, ei_c, kb2, t0)
print(f"persistent: kb {kb1:.3f} {kb2:.3f}  Mmax {m0:.3f}  lm1 {lm0:.3f}"
      f"  y {round(y0, 5) * 100:.3f} cm  stress {m0 * 1.67 * 1000 / 6715:.1f}")


def solve(ei, kb, t, h0, length=30.0, n=3000):
    """y on 0..length below the ground; returns (max moment, its depth, first zero of the moment)."""
    h = length / n
    mu, q = t * h0 / ei, t / ei  # y''(0), y'''(0)
    size = n + 1
    y = [0.05 * math.exp(-x * h / 2) * math.cos(x * h / 2) for x in range(size)]

    def rows(i):
        # coefficients of y[i-2..i+2] and the constant, ghosts eliminated
        if i == 0:
            return [0, 0, 2, -4, 2], -2 * mu * h * h - 2 * q * h ** 3
        if i == 1:
            return [0, -2, 5, -4, 1], mu * h * h
        if i == size - 1:
            return [2, -4, 2, 0, 0], 0.0
        if i == size - 2:
            return [1, -4, 5, -2, 0], 0.0
        return [1, -4, 6, -4, 1], 0.0

    stencil = [rows(i) for i in range(size)]
    spring = [h ** 4 * kb * (i * h) / ei for i in range(size)]

    def residual(v):
        r = []
        for i in range(size):
            c, const = stencil[i]
            s = const + sum(c[j] * v[i + j - 2] for j in range(5) if 0 <= i + j - 2 < size)
            r.append(s + spring[i] * math.copysign(math.sqrt(abs(v[i])), v[i]))
        return r

    r = residual(y)
    for _ in range(100):
        worst = max(abs(x) for x in r)
        if worst < 1e-16:
            break
        a = [list(stencil[i][0]) for i in range(size)]
        for i in range(size):
            a[i][2] += spring[i] * 0.5 / math.sqrt(max(abs(y[i]), 1e-18))
        rhs = [-x for x in r]
        for i in range(size):  # banded elimination, no pivoting
            for d in (1, 2):
                if i + d < size:
                    f = a[i + d][2 - d] / a[i][2]
                    for kk in range(2 - d, 5 - d):
                        a[i + d][kk] -= f * a[i][kk + d]
                    rhs[i + d] -= f * rhs[i]
        dx = [0.0] * size
        for i in range(size - 1, -1, -1):
            s = rhs[i] - sum(a[i][kk] * dx[i + kk - 2] for kk in (3, 4) if i + kk - 2 < size)
            dx[i] = s / a[i][2]
        step = 1.0
        while True:
            trial = [y[i] + step * dx[i] for i in range(size)]
            rt = residual(trial)
            if max(abs(x) for x in rt) < worst or step < 1e-6:
                y, r = trial, rt
                break
            step /= 2
    m = [ei * mu] + [ei * (y[i - 1] - 2 * y[i] + y[i + 1]) / h / h for i in range(1, size - 1)] + [0.0]
    top = max(range(size), key=lambda i: m[i])
    zero = next(i for i in range(top, size - 1) if m[i] > 0 and m[i + 1] <= 0)
    lm1 = (zero + m[zero] / (m[zero] - m[zero + 1])) * h
    return m[top], top * h, lm1


check('persistent Mmax (HSGM1)', m0, float(hsgm[0][0]), 0.0005)
check('persistent displacement cm (HSGM1)', round(y0, 5) * 100, float(hsgm[0][3]), 0.0005)
mmax, depth, _ = solve(ei_c, kb2, t1, h0)
_, _, lm1 = solve(ei_b, kb1, t1, h0)
m_file = float(hsgm[1][0])
kh = open(os.path.join(folder, 'KH_HFSDT.DAT')).read().split()
lm1_file = round((float(kh[1]) - h0) * 2, 3)  # the line holds lm1 / 2 + h0
print(f"seismic, pile equation at h0 {h0}: Mmax {mmax:.3f} at {depth:.2f} m, lm1 {lm1:.3f}")
check('seismic Mmax from the curves / pile equation (within 1 %)', 1.0, m_file / mmax, 0.01)
check('seismic lm1 from the curves / pile equation (within 1 %)', 1.0, lm1_file / lm1, 0.01)
check('seismic stress N/mm2', round(m_file * 1.12 * 1000 / 6715, 1), float(hsgm[1][1]), 0.05)
if float(hsgm[1][1]) > 235.0:
    failures.append('seismic stress within 235')

# Seismic failure planes; the angles are those of HIKAE.SIK's seismic distance block
# (the failure-angle routines give them; they do not depend on h0).
given = 14.5
active = [(-7.0, -4.0, 37.2), (-4.0, None, 44.6)]  # (from level, to level, angle); None: where the planes meet
passive_angle = 18.4


def distance(h):
    meet = 1.0 - h
    runs = [round((b if b is not None else meet) - a, 3) / math.tan(math.radians(ang)) for a, b, ang in active]
    runs.append(round(lm1_file / 3, 3) / math.tan(math.radians(passive_angle)))
    return sum(round(r, 3) for r in runs)


d_file = float(t_len[1])
check('seismic distance at h0 (T_LEN)', distance(h0), d_file, 0.0005)
check('design distance is the given one (T_LEN)', given, float(t_len[3]), 0.0005)
less = distance(h0 - 0.001)
print(f"seismic distance {d_file:.3f} within {given}: {round(d_file, 3) <= given}; with h0 - 1 mm: {less:.3f}")
if round(d_file, 3) > given or round(less, 3) <= given:
    failures.append('least protrusion (to the mm) within the given distance')
if float(t_len[0]) > given:
    failures.append('persistent distance within the given one')
# HNEIR: toe of each case 1.5 - 0.5 - (protrusion + 1.5 lm1), pile length rounded up to 0.5 m.
check('HNEIR persistent toe', 1.0 - 1.5 * round(lm0, 3), float(hneir[0]), 0.0015)
check('HNEIR seismic toe', 1.0 - (h0 + 1.5 * lm1_file), float(hneir[1]), 0.0015)
check('HNEIR pile length', math.ceil((0.5 + h0 + 1.5 * lm1_file) / 0.5) * 0.5, float(hneir[3]), 0.0005)
if failures:
    sys.exit('disagreement: ' + ', '.join(failures))
