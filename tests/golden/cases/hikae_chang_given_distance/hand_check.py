#!/usr/bin/env python3
"""Hand check of the anchor sheet pile by Chang's method at the given distance 12.0 m.

Usage: python3 hand_check.py FOLDER (the run's program folder).

Chang's long pile, loaded at h above the ground: M(x) = -(H/beta) e^(-beta x)
[beta h cos(beta x) + (1 + beta h) sin(beta x)], so the first zero of the moment lies at
lm1 = (pi - atan(beta h / (1 + beta h))) / beta, with beta = (kh B / 4 E I)^(1/4) before
corrosion (kh 20000 kN/m3, B 1 m, E 2.0e8 kN/m2, I 86000 cm4/m of SP-VIL).

Distance of each case: the failure planes meet at the anchorage's virtual ground, h below
the tie level +1.0; the active plane rises from -7.0, the passive plane rises lm1/3 to it;
both cross the layer boundary at -4.0. Each height and run (height / tan(angle)) is
taken to the millimetre; the angles are those of HIKAE.SIK's distance blocks (the
failure-angle routines give them; they do not depend on h). At the adopted protrusions
both distances must be the printed ones and within 12.0 m, and with 1 mm less
protrusion beyond it (each protrusion is the least, to the millimetre, that fits).

Then Chang's method with those protrusions (tests/tools/chang_check.py): Mmax, stress and
head displacement (HSGM1/2), the toe levels (HNEIR) of the adopted SP-VIL and the moment
diagrams of both situations in HIKAE.SIK's Chang block, on this case's own run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import run_tools_for_case, read_lines, Tolerances  # noqa: E402

folder = sys.argv[1]


def lines(name):
    return read_lines(folder, name)


tolerances = Tolerances()
failures = tolerances.failures
check = tolerances.check


beta = (20000.0 * 1.0 / (4 * 2.0e8 * 86000e-8)) ** 0.25
given = 12.0
boundary = -4.0
# Per case: active angles below and above the boundary, passive angles above and below it.
angles = [((45.0, 56.9), (20.7, 20.7)), ((37.2, 44.6), (18.4, 45.0))]


def lm1(h):
    b = round(beta, 3)  # HIKAE holds beta1 to 3 decimals
    return round((math.pi - math.atan(b * h / (1 + b * h))) / b, 3)


def run(height, angle):
    return round(round(height, 3) / math.tan(math.radians(angle)), 3)


def distance(case, h):
    (a_low, a_high), (p_high, p_low) = angles[case]
    meet = 1.0 - h
    start = meet - lm1(h) / 3
    d = run(boundary - (-7.0), a_low) + run(meet - boundary, a_high)
    if start >= boundary:
        return d + run(meet - start, p_high)
    return d + run(meet - boundary, p_high) + run(boundary - start, p_low)


sik = lines('HIKAE.SIK')
block = sik.index('$ 控え工（チャンの方式）データ')
levels = [float(v) for v in sik[block + 2].split()]
lm1_file = [float(v) for v in sik[block + 20].split()]
trl = [l.split(',') for l in lines('HIKAE.TRL') if ',' in l]
t_len = next([float(v) for v in l[1:]] for l in trl if l[0] == 'T_LEN')
hneir = next([float(v) for v in l[1:]] for l in trl if l[0] == 'HNEIR')
print(f"beta {beta:.5f} /m; adopted protrusions {levels[2]:.3f} and {levels[3]:.3f} m")
check('design distance is the given one (T_LEN)', given, t_len[3], 0.0005)
for case, name in enumerate(('persistent', 'seismic')):
    h = levels[2 + case]
    check(f'{name} lm1', lm1(h), lm1_file[case], 0.0015)
    check(f'{name} distance (T_LEN)', distance(case, h), t_len[case], 0.0005)
    less = distance(case, h - 0.001)
    print(f"{name}: {t_len[case]:.3f} within {given}: {t_len[case] <= given}; with h - 1 mm: {less:.3f}")
    if t_len[case] > given or less <= given:
        failures.append(f'{name}: least protrusion (to the mm) within the given distance')
    # HNEIR: top +1.5, toe 1.5 - 0.5 - (h + 3 / beta1), beta1 to 3 decimals as the block holds it.
    check(f'{name} toe (HNEIR)', 1.0 - (h + 3 / round(beta, 3)), hneir[case], 0.0015)
length = math.ceil((0.5 + max(h + 3 / round(beta, 3) for h in levels[2:4])) / 0.5) * 0.5
check('pile length (HNEIR)', length, hneir[3], 0.0005)


class Tally:
    count = 0
    failures = 0


tools = Tally()
run_tools_for_case("chang_check", check=tools)
if failures or tools.failures:
    sys.exit('disagreement: ' + ', '.join(failures + ['chang_check'] * bool(tools.failures)))
