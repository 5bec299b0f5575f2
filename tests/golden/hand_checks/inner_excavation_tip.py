"""Bearing of inner-excavation coupled piles (installation method 2) by the tip-treatment kind.

From CAL_HKE.DAT: the kind, p1 and p2 of the installation line, the pipe D and t, the unit weight
of water and the resistance factors; from HIKAE.SIK the program's soil segments (length along the
pile, N value, cohesion value) and the pile length. Worked by the road-bridge rules:
- unit end bearing qd: kind 2 150 p1, kind 3 200 p1 (p1 at most 50), kind 4 3000, kind 5 3 p1,
  kind 6 5000 (kN/m2); tip area At = pi D^2 / 4, perimeter U = pi D;
- skin friction, the maximum-friction rule 0: sand N L, clay 0.5 c L (kN/m), summed as Sigma s, Sigma c;
- steel area A = pi (D^2 - (D - 2t)^2) / 4, weight W = (77.0 L - gamma_w l') A;
- pushed pile on its bearing layer: Ru = (Sigma s + Sigma c) U + qd At, Rd = gamma_r Ru;
  pulled pile: Rf = (Sigma s + Sigma c) U, Rd = gamma_r Rf + W;
- HSIJ of HIKAE.TRL: push-in load P + W against Rd, pull-out load |P| against Rd; both verdicts.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from handcheck import read_lines  # noqa: E402
from kpzround import rnd  # noqa: E402  (rule A of JIS Z 8401, as switch 0)


def unit_end_bearing(kind, p1):
    if kind == 2:
        return 150.0 * min(p1, 50.0)
    if kind == 3:
        return 200.0 * min(p1, 50.0)
    if kind == 4:
        return 3000.0
    if kind == 5:
        return 3.0 * p1
    if kind == 6:
        return 5000.0
    raise ValueError(kind)


def check(folder):
    failures = []

    def same(what, hand, file, tol=0.0005):
        if abs(hand - file) > tol:
            failures.append(f'{what}: hand {hand} file {file}')

    hke = read_lines(folder, 'CAL_HKE.DAT')
    values = {}
    for l in hke:
        m = re.match(r'\s*(\S+)\s+\$(.*)$', l)
        if m:
            values.setdefault(m.group(2).strip(), []).append(float(m.group(1)))
    at = None
    # The installation line: method 2 on a line of its own, then kind, p1, p2 (push-in),
    # p1, p2 (pull-out) and the maximum-friction rule.
    for i, l in enumerate(hke):
        if l.strip() == '2' and i + 1 < len(hke) and len(hke[i + 1].split()) == 6:
            at = i + 1
    kind, p1, p2, _, _, rule = [float(v) for v in hke[at].split()]
    kind = int(kind)
    assert rule == 0, 'the friction rule of these cases'
    d, t = values['鋼管杭外形'][0] / 1000.0, values['鋼管杭厚さ'][0] / 1000.0
    gw = values['水の単位体積重量'][0]
    pull_factor = values['[控え組杭(支持力)]抵抗力－引抜杭']
    push_factor = values['[控え組杭(支持力)]抵抗力－押込杭(支持杭)']
    qd = rnd(unit_end_bearing(kind, p1), 3)
    tip_area = rnd(math.pi * d * d / 4, 3)
    perimeter = rnd(math.pi * d, 3)
    steel = rnd((d * d - (d - 2 * t) ** 2) * math.pi / 4, 3)

    sik = read_lines(folder, 'HIKAE.SIK')
    trl = read_lines(folder, 'HIKAE.TRL')
    hsij = [[float(v) for v in l.split(',')[1:]] for l in trl if l.startswith('HSIJ')]
    start = sik.index('$  支持力に対する検討')
    end = sik.index('$ 負の周辺摩擦の検討') if '$ 負の周辺摩擦の検討' in sik else len(sik)
    sik = sik[start:end]
    case = -1
    i = 0
    report = []
    while i < len(sik):
        if sik[i].startswith('$ケース'):
            case = int(sik[i][len('$ケース'):]) - 1
        if sik[i] == '$   中堀杭' and case >= 0:
            head = [int(v) for v in sik[i + 1].split()]
            pulled, n = head[0], head[2]
            if head[1] != kind:
                failures.append(f'case {case + 1}: tip kind {head[1]}')
            segments = [[float(v) for v in sik[i + 2 + j].split()] for j in range(n)]
            sand = sum(rnd(rnd(s[1], 3) * s[0], 1) for s in segments if s[3] == 0)
            clay = sum(rnd(s[0] * rnd(s[3], 3) * 0.5, 1) for s in segments if s[3] != 0)
            sums = [float(v) for v in sik[i + 2 + n].split()]
            same(f'case {case + 1} pile {pulled} sandy friction', sand, sums[0], 0.05)
            same(f'case {case + 1} pile {pulled} clayey friction', clay, sums[1], 0.05)
            tip = [float(v) for v in sik[i + 3 + n].split()]
            same(f'case {case + 1} pile {pulled} At (or A)', steel if pulled else tip_area, tip[0])
            same(f'case {case + 1} pile {pulled} qd', qd, tip[1])
            weight = [float(v) for v in sik[i + 4 + n].split()]
            length, wet_length = weight[2], weight[4]
            w = rnd((77.0 * length - gw * wet_length) * steel, 3)
            same(f'case {case + 1} pile {pulled} A', steel, weight[0])
            same(f'case {case + 1} pile {pulled} W', w, weight[5])
            last = sik[i + 5 + n].split()
            same(f'case {case + 1} pile {pulled} U', perimeter, float(last[1]))
            p = float(last[5])
            friction = rnd((sand + clay) * perimeter, 1)
            if pulled:
                rd = rnd(friction * pull_factor[case] + w, 1)
                same(f'case {case + 1} pull-out Rf', friction, float(last[3]), 0.05)
                same(f'case {case + 1} pull-out Rd', rd, float(last[4]), 0.05)
                same(f'case {case + 1} HSIJ pull-out load', abs(p), hsij[case][2])
                same(f'case {case + 1} HSIJ pull-out resistance', rd, hsij[case][3], 0.05)
                report.append(f'case {case + 1} pull-out: |P| {abs(p):.3f} <= Rd {rd:.1f}: {abs(p) <= rd}')
            else:
                ru = rnd((sand + clay) * perimeter + qd * tip_area, 1)
                rd = rnd(ru * push_factor[case], 1)
                same(f'case {case + 1} push-in Ru', ru, float(last[3]), 0.05)
                same(f'case {case + 1} push-in Rd', rd, float(last[4]), 0.05)
                same(f'case {case + 1} HSIJ push-in load P + W', rnd(p + w, 3), hsij[case][0])
                same(f'case {case + 1} HSIJ push-in resistance', rd, hsij[case][1], 0.05)
                report.append(f'case {case + 1} push-in: qd {qd:.0f} Ru {ru:.1f} Rd {rd:.1f} '
                              f'P + W {p + w:.3f}: {p + w <= rd}')
            i += 5 + n
        i += 1
    print(f'tip kind {kind}, p1 {p1}: qd {qd}, At {tip_area}, U {perimeter}, A {steel}')
    print('\n'.join(report))
    if len(report) != 2 * len(hsij):
        failures.append(f'{len(report)} pile blocks for {len(hsij)} HSIJ lines')
    if failures:
        sys.exit('disagreement:\n' + '\n'.join(failures))
