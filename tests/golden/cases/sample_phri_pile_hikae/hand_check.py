#!/usr/bin/env python3
"""Hand check of the PHRI example (S-type ground, steel pipe pile 900 x 12).

Persistent case: the closed formulas of the coefficient table. Seismic case: the
pile equation EI y'''' = -kB x y^0.5 solved directly, in metres and kN, by finite
differences with Newton's method (a long pile, free toe; at the ground
EI y'' = T h0 and EI y''' = T), for the protrusion HIKAE found; its largest
moment and first zero of the moment must match HIKAE's values read from the
curves within 1 %.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402

c = Check()

# From HIKAE.SIK's PHRI block: k, widths, E I (after corrosion Ri, before Re), tie forces.
k = 1696.1
b1, b2 = 0.900, 0.898
ei_c, ei_b = 603000.0, 660070.0
t0, t1 = 248.294, 386.786
h0 = 1.258  # the seismic protrusion found by the search, rounded up to the millimetre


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
            row, const = stencil[i]
            s = const + sum(row[j] * v[i + j - 2] for j in range(5) if 0 <= i + j - 2 < size)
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


mmax, depth, _ = solve(ei_c, kb2, t1, h0)
_, _, lm1 = solve(ei_b, kb1, t1, h0)
print(f"seismic, pile equation at h0 {h0}: Mmax {mmax:.3f} at {depth:.2f} m, lm1 {lm1:.3f}")
print(f"  HIKAE (curves): Mmax 1060.474 ({1060.474 / mmax - 1:+.3%}), lm1 6.745 ({6.745 / lm1 - 1:+.3%})")
print(f"  stress {1060.474 * 1.12 * 1000 / 6715:.1f} N/mm2 (<= 235.0)")

sgm1 = trl_rows(c, "HIKAE.TRL", "HSGM1")[-1]
sgm2 = trl_rows(c, "HIKAE.TRL", "HSGM2")[-1]
c.near("persistent Mmax (closed formula)", m0, sgm1[0], 3)
c.near("persistent stress", m0 * 1.67 * 1000 / 6715, sgm1[1], 1)
c.near("persistent displacement (cm)", round(y0, 5) * 100, sgm1[3], 3)
# The curves of the standard table against the pile equation: within 0.1 %.
c.near("seismic Mmax / pile equation", 1.0, float(sgm2[0]) / mmax, 3)
c.near("seismic lm1 / pile equation (KH_HFSDT.DAT: lm1 / 2 + h0)", 1.0,
       (float(c.text("KH_HFSDT.DAT")[1]) - h0) * 2 / lm1, 3)
c.near("seismic stress", float(sgm2[0]) * 1.12 * 1000 / 6715, sgm2[1], 1)
neir = trl_rows(c, "HIKAE.TRL", "HNEIR")[-1]
c.near("toe, persistent: 1.5 - 0.5 - (1.5 lm1)", 1.0 - 1.5 * lm0, neir[0], 3)
c.done()
