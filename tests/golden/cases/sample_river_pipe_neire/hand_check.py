#!/usr/bin/env python3
"""The pipe sections of this case worked by hand, independently of NEIRE: the
corroded section (outer face 2.0 mm on the water side, 1.0 mm on the land side,
the river mode's allowances) integrated in thin strips, per metre of wall at the
pitch D + joint spacing; then sigma = |M| gamma 1e3 / Z against 235 N/mm2.
Compared with NEIRE.TRL's section rows (Z, stresses) and NEIRE.DAT's width."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402

chk = Check()
names = trl_rows(chk, "NEIRE.TRL", "ZDNMN")
s1, s2 = trl_rows(chk, "NEIRE.TRL", "ZSGM1"), trl_rows(chk, "NEIRE.TRL", "ZSGM2")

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

mmax = [float(s1[-1][0]), float(s2[-1][0])]; gamma = [1.67, 1.12]
for row, (D, t, joint_mm, label) in enumerate([(60.0, 0.9, 180.0, 'P-T'),
                              (80.0, 1.2, (math.sqrt(80**2 / 4 - 64) + 40 + 7.6 - 80) * 10, 'L-T 65')]):
    I, A, c = section(D, t, 2.0, 1.0)
    pitch = round(D + joint_mm / 10, 3)
    Iw = I * 100 / pitch; Z = Iw / c
    print(f'phi {D*10:.0f} x {t*10:.0f} {label}: pitch {pitch} cm, I {Iw:.0f} cm4/m, Z {Z:.0f} cm3/m, A {A*100/pitch:.1f}, '
          f'sigma {[round(m * g * 1e3 / round(Z), 1) for m, g in zip(mmax, gamma)]}')
    sigma = [round(m * g * 1e3 / round(Z), 1) for m, g in zip(mmax, gamma)]
    chk.near(f"{label} Z per metre", Z, names[row][1], 0, slack=0.5)
    chk.near(f"{label} stress, persistent", sigma[0], s1[row][1], 1)
    chk.near(f"{label} stress, variable", sigma[1], s2[row][1], 1)
    chk.same(f"{label} verdict", all(x <= 235.0 for x in sigma), row == len(names) - 1)
    if row == 1:
        width = [l.strip() for l in chk.text("NEIRE.DAT") if l.strip() and not l.startswith("$")][0]
        chk.near("adopted width D + joint (mm)", pitch * 10, width, 2)
chk.done()
