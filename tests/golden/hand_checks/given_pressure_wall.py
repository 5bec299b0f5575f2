"""Free-earth-support wall on given (arbitrary) earth pressures, worked from the condition files.

From CAL_DAT.DAT and CAL_NIR.DAT alone: the given land and sea intensities (one straight row each
side, down to -30.00), the residual water pressure gamma_w (RWL - max(z, LWL)) on the land side,
in the seismic situation Westergaard's 7/8 kh gamma_w sqrt(H y) between L.W.L. and the design
seabed, and the other external forces (a horizontal force towards the sea at a level). Checked:
- the other-force lines and the embedment load rows of GAIRYOK.DAT (given + water [+ hydrodynamic]);
- the balance level of both situations, gamma (M_active + sum F (z_tie - z_F)) = M_passive about
  the tie, by bisection over Simpson integrals of the continuous pressures (ZNEIR);
- the persistent virtual seabed (net pressure zero), the tie reaction and Mmax of the beam between
  the tie and the virtual seabed with the forces on it (NEIRE.DAT, ZSGM1), and the stress of the
  adopted section, gamma_b Mmax / Z with Z of its ZDNMN line, against its limit.
"""
import math
import os
import re
import sys


class Wall:
    def __init__(self, folder):
        self.folder = folder
        self.failures = []
        d = self.labelled('CAL_DAT.DAT')
        self.nir = self.labelled('CAL_NIR.DAT')
        assert d['任意土圧入力フラグ'][0] == 1
        self.gw, self.rwl, self.lwl = d['水の単位体積重量'][0], d['残留水位'][0], d['設計潮位 L.W.L.'][0]
        self.crown, self.tie, self.seabed = d['地表面天端高'][0], d['タイ材取付高'][0], d['設計海底面高[常時]'][0]
        self.kh = d['設計震度'][0]
        tops, bottoms, p = d['土層上限の標高'], d['土層下限の標高'], d['土層上限の土圧強度']
        # Case 0's four tables (land persistent, land seismic, sea persistent, sea seismic) come
        # first among the sixteen given tables, which follow the soil layers; one row each.
        self.given = [(tops[len(tops) - 16 + t], bottoms[t], p[2 * t], p[2 * t + 1]) for t in range(4)]
        counts = [int(v) for v in d.get('外力数', [0, 0])]
        forces = list(zip(d.get('水平外力', []), d.get('作用位置', [])))
        self.forces = [forces[:counts[0]], forces[counts[0]:counts[0] + counts[1]]]
        self.breaks = sorted({self.crown, self.rwl, self.lwl, self.seabed}, reverse=True)

    def lines(self, name):
        with open(os.path.join(self.folder, name), encoding='cp932', newline='') as f:
            return [l.rstrip('\r\n') for l in f.read().split('\n')]

    def labelled(self, name):
        out = {}
        for l in self.lines(name):
            m = re.match(r'\s*(\S+)\s+\$(.*)$', l)
            if m:
                try:
                    out.setdefault(m.group(2).strip(), []).append(float(m.group(1)))
                except ValueError:
                    pass  # a name line
        return out

    def same(self, what, hand, file, tol):
        ok = abs(hand - file) <= tol
        print(f'{what}: hand {hand:.4f} file {file:.4f} {"ok" if ok else "DIFFERS"}')
        if not ok:
            self.failures.append(what)

    @staticmethod
    def straight(row, z):
        top, bottom, p0, p1 = row
        return p0 + (p1 - p0) * (top - z) / (top - bottom)

    def water(self, z):
        return 0.0 if z >= self.rwl else self.gw * (self.rwl - max(z, self.lwl))

    def hydro(self, z):
        if z >= self.lwl or z < self.seabed:
            return 0.0
        return 7.0 / 8.0 * self.kh * self.gw * math.sqrt((self.lwl - self.seabed) * (self.lwl - z))

    def active(self, s, z):
        return self.straight(self.given[s], z) + self.water(z) + (self.hydro(z) if s == 1 else 0.0)

    def passive(self, s, z):
        return 0.0 if z >= self.seabed else self.straight(self.given[2 + s], z)

    @staticmethod
    def simpson(f, hi, lo, n=4000):
        h = (hi - lo) / n
        total = f(hi) + f(lo)
        for i in range(1, n):
            total += (4 if i % 2 else 2) * f(lo + i * h)
        return total * h / 3

    def integral(self, f, hi, lo):
        """Integral of f over [lo, hi], split at the kinks of the pressures."""
        cuts = [hi] + [b for b in self.breaks if lo < b < hi] + [lo]
        return sum(self.simpson(f, a, b) for a, b in zip(cuts, cuts[1:]))

    def check_loads(self):
        g = self.lines('GAIRYOK.DAT')
        heads = [i for i, l in enumerate(g) if l == '$ フリーアースサポート法根入れ計算用[主働側]']
        for s, at in ((0, heads[0]), (1, heads[len(heads) // 2])):
            f_at = max(i for i in range(at) if g[i] == '$ その他外力')
            self.same(f'state {s} force count', len(self.forces[s]), int(g[f_at + 1]), 0)
            for j, (force, level) in enumerate(self.forces[s]):
                v = [float(x) for x in g[f_at + 2 + 2 * j].split()]
                self.same(f'state {s} force {j} level', level, v[0], 0.0005)
                self.same(f'state {s} force {j} arm below the tie', self.tie - level, v[1], 0.0005)
                self.same(f'state {s} force {j} design force', force, v[3], 0.0005)
                self.same(f'state {s} force {j} moment', force * (self.tie - level), v[4], 0.0005)
            for row in g[at + 2:at + 2 + int(g[at + 1])]:
                top, bottom, p0, p1 = [float(v) for v in row.split()[:4]]
                # just inside the row, so a jump at a boundary takes this row's side
                self.same(f'state {s} active at {top}', self.active(s, top - 1e-9), p0, 0.0015)
                self.same(f'state {s} active at {bottom}', self.active(s, bottom + 1e-9), p1, 0.0015)
            at2 = g.index('$ フリーアースサポート法根入れ計算用[受働側]', at)
            for row in g[at2 + 2:at2 + 2 + int(g[at2 + 1])]:
                bottom, p1 = float(row.split()[1]), float(row.split()[3])
                self.same(f'state {s} passive at {bottom}', self.passive(s, bottom), p1, 0.0015)

    def check_balance(self):
        trl = self.lines('NEIRE.TRL')
        zneir = [float(v) for v in next(l for l in trl if l.startswith('ZNEIR')).split(',')[1:]]
        gamma = self.nir['根入れ用構造解析係数']
        for s in (0, 1):
            def excess(level):
                ma = self.integral(lambda z: self.active(s, z) * (self.tie - z), self.crown, level)
                ma += sum(f * (self.tie - zf) for f, zf in self.forces[s])
                mp = self.integral(lambda z: self.passive(s, z) * (self.tie - z), self.seabed, level)
                return gamma[s] * ma - mp
            lo, hi = -29.0, self.seabed - 1e-4
            for _ in range(60):
                mid = (lo + hi) / 2
                lo, hi = (mid, hi) if excess(mid) < 0 else (lo, mid)
            # The seismic table follows the square root in 1 m chords: a millimetre or so.
            self.same(f'state {s} balance level', (lo + hi) / 2, zneir[s], 0.0006 if s == 0 else 0.01)

    def check_stress(self):
        s0 = self.seabed
        p_seabed = self.active(0, s0 - 1e-9)
        slope = self.passive(0, s0 - 1.0) - (self.active(0, s0 - 1.0) - p_seabed)
        virtual = round(s0 - p_seabed / slope, 3)
        neire = self.lines('NEIRE.DAT')
        vs_at = neire.index('$ 仮想海底面データ[常  時]')
        self.same('virtual seabed level', virtual, float(neire[vs_at + 1].split()[1]), 0.0005)

        def net(z):
            return self.active(0, z) - self.passive(0, z)

        def forces_above(z, arm_to):
            return sum(f * (zf - arm_to) for f, zf in self.forces[0] if zf > z)

        reaction = (self.integral(lambda z: net(z) * (z - virtual), self.crown, virtual)
                    + forces_above(virtual, virtual)) / (self.tie - virtual)
        block = neire.index('$ フリーアースサポート法矢板反力データ[常  時]')
        self.same('tie reaction (kN/m)', reaction, float(neire[block + 1].split()[1]), 0.01)

        def moment(z):
            return (reaction * (self.tie - z) - self.integral(lambda y: net(y) * (y - z), self.crown, z)
                    - forces_above(z, z))

        # The moment is largest where the shear changes sign: search each stretch between forces.
        stops = sorted({s0, self.tie} | {zf for _, zf in self.forces[0] if s0 < zf < self.tie})
        mmax = 0.0
        for a, b in zip(stops, stops[1:]):
            for _ in range(80):
                c1, c2 = a + (b - a) / 3, b - (b - a) / 3
                a, b = (c1, b) if moment(c1) < moment(c2) else (a, c2)
            mmax = max(mmax, moment((a + b) / 2))
        trl = self.lines('NEIRE.TRL')
        sections = [l for l in trl if l.startswith('ZDNMN') or l.startswith('ZSGM1')]
        z_used = float(sections[-2].split(',')[2])
        m_file, sigma_file, limit = [float(v) for v in sections[-1].split(',')[1:4]]
        self.same('Mmax persistent (kN.m/m)', mmax, m_file, 0.05)
        sigma = round(self.nir['応力計算用構造解析係数'][0] * m_file * 1000 / z_used, 1)
        self.same('stress of the adopted section (N/mm2)', sigma, sigma_file, 0.05)
        if not sigma <= limit:
            self.failures.append('the adopted section fails by hand')


def check(folder):
    wall = Wall(folder)
    wall.check_loads()
    wall.check_balance()
    wall.check_stress()
    if wall.failures:
        sys.exit('disagreement: ' + ', '.join(wall.failures))
