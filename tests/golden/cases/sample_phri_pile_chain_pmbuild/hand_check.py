#!/usr/bin/env python3
"""Hand check of the PHRI example's anchor spring in PMBUILD's CALDATA.

Usage: python3 hand_check.py FOLDER (the run's program folder).
Independently of the programs: Ks = 592 x 5.0^0.654 (S-type ground, N increase rate of
CECJDATA), the adopted pipe's width and moment of inertia after corrosion from its
diameter and thickness in CAL_HKE.DAT and the loss 50 years x 0.02 mm/year on the outer
face. Which pipe is adopted is taken from the block name of HIKAE.ECJ (its stresses are
checked by sample_phri_pile_hikae/hand_check.py). The tie length handed on is HIKAE's
decided distance, the larger of the two cases' distances on T_LEN, which must lie within
the given distance "$矢板間距離(m)" of CAL_HKE.DAT.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import read_lines, Tolerances  # noqa: E402

folder = sys.argv[1]


def lines(name):
    return read_lines(folder, name)


def labelled(name):
    out = {}
    for l in lines(name):
        m = re.match(r'\s*(\S+)\s+\$(.*)$', l)
        if m:
            out.setdefault(m.group(2).strip(), []).append(m.group(1))
    return out


tolerances = Tolerances()
failures = tolerances.failures
check = tolerances.check


cecj = [l.strip() for l in lines('CECJDATA')]
rate_n = float(cecj[24])
assert cecj[8] == '1' and cecj[21] == '2', 'S-type ground, Ks from the N increase rate'
ks = round(592.0 * rate_n ** 0.654, 1)

hke = labelled('CAL_HKE.DAT')
loss = float(hke['控え矢板耐用年数'][0]) * float(hke['控え矢板腐食速度'][0])  # mm on the outer face
diameters = [float(v) for v in hke['鋼管杭外形']]
thicknesses = [float(v) for v in hke['鋼管杭厚さ']]

ecj = lines('HIKAE.ECJ')
title = ecj.index('$ 控え工（港研方式）データ')
m = re.match(r'φ\s*([\d.]+) x t\s*([\d.]+)', ecj[title + 6])
D, t = float(m.group(1)), float(m.group(2))
assert (D, t) in zip(diameters, thicknesses), 'the adopted pipe is a row of the conditions'
width = (D - 2 * loss) / 1000.0  # m
inertia = math.pi / 64 * (((D - 2 * loss) / 10) ** 4 - ((D - 2 * t) / 10) ** 4)  # cm4
print(f"adopted pipe {D} x {t}, loss {loss} mm")

check('HIKAE.ECJ anchor-pile width line (m)', width, float(ecj[title - 1]), 0.0005)
cal = [l.strip() for l in lines('CALDATA')]
# The anchorage values close the file: spring model, k, E, I, width x 100.
model, k, young, i_after, width_cm = cal[-6:-1] if cal[-1] == '' else cal[-5:]
check('CALDATA anchor spring model (S-type = 1)', 1, int(model), 0)
check('CALDATA Ks (kN/m3)', ks, float(k), 0.05)
check('CALDATA I after corrosion (cm4)', inertia, float(i_after), 0.5)
check('CALDATA anchor spring width (cm)', width * 100, float(width_cm), 0.0005)
t_len = next(l.split(',') for l in lines('HIKAE.TRL') if l.startswith('T_LEN,'))
decided = max(float(t_len[1]), float(t_len[2]))
check('CALDATA tie length = the decided distance (m)', decided, float(cal[29]), 0.0005)
given = float(hke['矢板間距離(m)'][0])
check('decided distance within the given distance (excess, m)', 0.0, max(0.0, decided - given), 0.0005)
if failures:
    sys.exit('disagreement: ' + ', '.join(failures))
