#!/usr/bin/env python3
"""The pipe sections of this case worked by hand, independently of NEIRE: the
corroded section (outer face 2.0 mm on the water side, 1.0 mm on the land side,
the river mode's allowances) integrated in thin strips, per metre of wall at the
pitch D + joint spacing; then sigma = |M| gamma 1e3 / Z against 235 N/mm2."""
import math

def section(D, t, t1, t2, N=200000):
    d = D - 2 * t; u = D - 0.2 * t1; w = D - 0.2 * t2   # cm
    top, bot = u / 2, -w / 2; dy = (top - bot) / N
    A = My = 0.0; strips = []
    for i in range(N):
        y = bot + (i + 0.5) * dy; R = u / 2 if y >= 0 else w / 2
        b = 2 * math.sqrt(max(R * R - y * y, 0)) - 2 * math.sqrt(max((d / 2) ** 2 - y * y, 0))
        strips.append((y, b)); A += b * dy; My += b * y * dy
    e = My / A
    I = sum(b * (y - e) ** 2 * dy for y, b in strips)
    return I, A, max(u / 2 - e, w / 2 + e)

mmax = [315.170, 825.020]; gamma = [1.67, 1.12]
for D, t, joint_mm, label in [(60.0, 0.9, 180.0, 'P-T'),
                              (80.0, 1.2, (math.sqrt(80**2 / 4 - 64) + 40 + 7.6 - 80) * 10, 'L-T 65')]:
    I, A, c = section(D, t, 2.0, 1.0)
    pitch = round(D + joint_mm / 10, 3)
    Iw = I * 100 / pitch; Z = Iw / c
    print(f'phi {D*10:.0f} x {t*10:.0f} {label}: pitch {pitch} cm, I {Iw:.0f} cm4/m, Z {Z:.0f} cm3/m, A {A*100/pitch:.1f}, '
          f'sigma {[round(m * g * 1e3 / round(Z), 1) for m, g in zip(mmax, gamma)]}')
