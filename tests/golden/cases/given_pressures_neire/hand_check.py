#!/usr/bin/env python3
"""Hand check of the given (arbitrary) earth pressures through EPCALC and NEIRE.

Usage: python3 hand_check.py FOLDER (the run's program folder).
From CAL_DAT.DAT and CAL_NIR.DAT alone: the given land and sea intensities (one straight row
each side, +3.00 or -7.00 down to -30.00), the residual water pressure gamma_w (RWL - max(z, LWL))
on the land side, and in the seismic situation Westergaard's 7/8 kh gamma_w sqrt(H y) between
L.W.L. and the design seabed. Checked:
- the embedment load rows of GAIRYOK.DAT at every boundary (given + water [+ hydrodynamic]);
- the free-earth-support balance level of both situations, gamma M_active = M_passive about the
  tie, solved by bisection over Simpson integrals of the continuous pressures (ZNEIR);
- the persistent virtual seabed (net pressure zero), the tie reaction and Mmax of the beam
  between the tie and the virtual seabed (NEIRE.DAT, ZSGM1), and the stress of the first
  section that passes, gamma_b Mmax / Z with Z of its ZDNMN line, against 295 N/mm2.
"""
import math
import os
import re
import sys

folder = sys.argv[1]
failures = []


def lines(name):
    with open(os.path.join(folder, name), encoding='cp932', newline='') as f:
        return [l.rstrip('\r\n') for l in f.read().split('\n')]


def labelled(name):
    out = {}
    for l in lines(name):
        m = re.match(r'\s*(\S+)\s+\$(.*)$', l)
        if m:
            out.setdefault(m.group(2).strip(), []).append(float(m.group(1)))
    return out


def same(what, hand, file, tol):
    ok = abs(hand - file) <= tol
    print(f'{what}: hand {hand:.4f} file {file:.4f} {"ok" if ok else "DIFFERS"}')
    if not ok:
        failures.append(what)


d = labelled('CAL_DAT.DAT')
nir = labelled('CAL_NIR.DAT')
assert d['任意土圧入力フラグ'][0] == 1
gw, rwl, lwl = d['水の単位体積重量'][0], d['残留水位'][0], d['設計潮位 L.W.L.'][0]
crown, tie, seabed = d['地表面天端高'][0], d['タイ材取付高'][0], d['設計海底面高[常時]'][0]
kh = d['設計震度'][0]
tops, bottoms, pressures = d['土層上限の標高'], d['土層下限の標高'], d['土層上限の土圧強度']
# The 16 given tables follow the soil layers: the last 16 tops; case 0 first: land (persistent,
# seismic), sea (persistent, seismic), each one row: top, bottom, intensity at top and bottom.
given = []
for t in range(4):
    top = tops[len(tops) - 16 + t]
    given.append((top, bottoms[t], pressures[2 * t], pressures[2 * t + 1]))


def straight(row, z):
    top, bottom, p0, p1 = row
    return p0 + (p1 - p0) * (top - z) / (top - bottom)


def water(z):
    return 0.0 if z >= rwl else gw * (rwl - max(z, lwl))


def hydro(z):
    return 0.0 if z >= lwl or z < seabed else 7.0 / 8.0 * kh * gw * math.sqrt((lwl - seabed) * (lwl - z))


def active(s, z):
    return straight(given[s], z) + water(z) + (hydro(z) if s == 1 else 0.0)


def passive(s, z):
    return 0.0 if z >= seabed else straight(given[2 + s], z)


def simpson(f, hi, lo, n=4000):
    h = (hi - lo) / n
    total = f(hi) + f(lo)
    for i in range(1, n):
        total += (4 if i % 2 else 2) * f(lo + i * h)
    return total * h / 3


BREAKS = sorted({crown, rwl, lwl, seabed}, reverse=True)


def integral(f, hi, lo):
    """Integral of f over [lo, hi], split at the kinks of the pressures."""
    cuts = [hi] + [b for b in BREAKS if lo < b < hi] + [lo]
    return sum(simpson(f, a, b) for a, b in zip(cuts, cuts[1:]))


# Embedment load rows of GAIRYOK.DAT (first block of each situation).
g = lines('GAIRYOK.DAT')
heads = [i for i, l in enumerate(g) if l == '$ フリーアースサポート法根入れ計算用[主働側]']
for s, at in ((0, heads[0]), (1, heads[len(heads) // 2])):
    n = int(g[at + 1])
    for row in g[at + 2:at + 2 + n]:
        top, bottom, p0, p1 = [float(v) for v in row.split()[:4]]
        # just inside the row, so a jump at a boundary takes this row's side
        same(f'state {s} active at {top}', active(s, top - 1e-9), p0, 0.0015)
        same(f'state {s} active at {bottom}', active(s, bottom + 1e-9), p1, 0.0015)
    at2 = g.index('$ フリーアースサポート法根入れ計算用[受働側]', at)
    for row in g[at2 + 2:at2 + 2 + int(g[at2 + 1])]:
        top, bottom, p0, p1 = [float(v) for v in row.split()[:4]]
        same(f'state {s} passive at {bottom}', passive(s, bottom), p1, 0.0015)

# Balance levels: gamma * M_active = M_passive about the tie.
trl = lines('NEIRE.TRL')
zneir = [float(v) for v in next(l for l in trl if l.startswith('ZNEIR')).split(',')[1:]]
gamma = nir['根入れ用構造解析係数']
for s in (0, 1):
    def excess(level):
        ma = integral(lambda z: active(s, z) * (tie - z), crown, level)
        mp = integral(lambda z: passive(s, z) * (tie - z), seabed, level)
        return gamma[s] * ma - mp
    lo, hi = -29.0, seabed - 1e-4
    for _ in range(60):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if excess(mid) < 0 else (lo, mid)
    # The seismic table follows the square root in 1 m chords: a few mm.
    same(f'state {s} balance level', (lo + hi) / 2, zneir[s], 0.0006 if s == 0 else 0.01)

# Persistent stress calculation: virtual seabed, tie reaction, Mmax.
p_seabed = active(0, seabed - 1e-9)
slope_a = (active(0, seabed - 1.0) - p_seabed)
slope_p = passive(0, seabed - 1.0)
virtual = round(seabed - p_seabed / (slope_p - slope_a), 3)
neire = lines('NEIRE.DAT')
vs_at = neire.index('$ 仮想海底面データ[常  時]')
same('virtual seabed level', virtual, float(neire[vs_at + 1].split()[1]), 0.0005)


def net(z):
    return active(0, z) - passive(0, z)


reaction = integral(lambda z: net(z) * (z - virtual), crown, virtual) / (tie - virtual)
block = neire.index('$ フリーアースサポート法矢板反力データ[常  時]')
same('tie reaction (kN/m)', reaction, float(neire[block + 1].split()[1]), 0.01)


def moment(z):
    return reaction * (tie - z) - integral(lambda y: net(y) * (y - z), crown, z)


a, b = seabed, tie
for _ in range(80):
    c1, c2 = a + (b - a) / 3, b - (b - a) / 3
    a, b = (c1, b) if moment(c1) < moment(c2) else (a, c2)
mmax = moment((a + b) / 2)
# The program splits the passive row at the virtual seabed with the active intensity there.
sections = [l for l in trl if l.startswith('ZDNMN') or l.startswith('ZSGM1')]
z_used = float(sections[-2].split(',')[2])
m_file, sigma_file, limit = [float(v) for v in sections[-1].split(',')[1:4]]
same('Mmax persistent (kN.m/m)', mmax, m_file, 0.05)
sigma = round(nir['応力計算用構造解析係数'][0] * m_file * 1000 / z_used, 1)
same('stress of the adopted section (N/mm2)', sigma, sigma_file, 0.05)
if not sigma <= limit:
    failures.append('the adopted section fails by hand')
if failures:
    sys.exit('disagreement: ' + ', '.join(failures))
