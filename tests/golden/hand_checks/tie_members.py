"""Tie bars, cables and ropes chosen by HIKAE, worked from the inputs.

T_i = B R_i / cos(theta_s) / cos(theta_p) (3 decimals) with R_i the tie reactions of NEIRE.DAT;
Td_i = gamma_a,i T_i; P from the kind's table; Pa = 2P/3 truncated to 0.1 kN; Rd_i = gamma_f,i Pa
truncated to 0.1 kN; the first entry with Td_i < Rd_i in every case is adopted. Compared with
TAIHARA.TRL (every entry tried) and the block "$ タイロッド以外許容応力データ" of HIKAE.SIK.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from handcheck import read_lines  # noqa: E402
from kpzround import rnd  # noqa: E402  (rule A of JIS Z 8401, as switch 0)

TABLES = {2: ('TIBL.DAT', 'タイブル'), 3: ('TIKBL.DAT', 'タイケーブル'), 4: ('TIROP.DAT', 'タイロープ')}


def labelled(lines):
    out = {}
    for l in lines:
        m = re.match(r'\s*(\S+)\s+\$(.*)$', l)
        if m:
            out.setdefault(m.group(2).strip(), []).append(m.group(1))
    return out


def check(folder):
    failures = []

    def same(what, hand, file, tol=0.0005):
        ok = abs(hand - file) <= tol
        if not ok:
            failures.append(f'{what}: hand {hand} file {file}')
        return ok

    c = labelled(read_lines(folder, 'CAL_HKE.DAT'))
    kind = int(c['タイ材種類'][0])
    situations = int(c['検討SW'][0])
    assert int(c['けん引時フラグ'][0]) == 0, 'no traction case in these cases'
    assert int(c['タイ材負担幅ﾌﾗｸﾞ'][0]) == 0
    b = float(c['タイ材負担幅'][0])
    cosines = math.cos(math.radians(float(c['タイ材取付角(横断面)'][0]))) * math.cos(
        math.radians(float(c['タイ材取付角(平面)'][0])))
    gamma_f = [float(v) for v in c['[タイ材]降伏応力度']]
    gamma_a = [float(v) for v in c['[タイ材]構造解析係数']]
    assert int(c['選択タイ材数(全選択)'][0]) == -1, 'every entry is a candidate'
    assert int(c['丸め方法'][0]) == 0

    neire = read_lines(folder, 'NEIRE.DAT')
    reactions = []
    for i, l in enumerate(neire):
        if l.startswith('$ フリーアースサポート法矢板反力データ['):
            reactions.append(float(neire[i + 1].split()[1]))
    reactions = reactions[:situations]
    tie = [rnd(b * r / cosines, 3) for r in reactions]
    design = [rnd(gamma_a[k] * tie[k], 3) for k in range(situations)]

    table_file, kind_name = TABLES[kind]
    rows = [l.split() for l in read_lines(folder, table_file) if l.strip() and not l.startswith('$')]
    count = int(rows[0][0])
    entries = [(r[0], float(r[1])) for r in rows[1:1 + count]]

    trl = read_lines(folder, 'TAIHARA.TRL')
    same('TIZAI kind', kind, int(trl[0].split(',')[1]), 0)
    if f'"{kind_name}"' not in trl[0]:
        failures.append('TIZAI name ' + trl[0])
    at = 1
    adopted = None
    for name, p in entries:
        pa = math.floor(2.0 * p / 3.0 * 10.0 + 1e-9) / 10.0
        rd = [math.floor(gamma_f[k] * pa * 10.0 + 1e-9) / 10.0 for k in range(situations)]
        if trl[at] != f'T_ELM,"{name}"':
            failures.append(f'T_ELM of {name}: {trl[at]}')
        for k in range(situations):
            v = [float(x) for x in trl[at + 1 + k].split(',')[1:4]]
            same(f'{name} T{k}', tie[k], v[0])
            same(f'{name} Td{k}', design[k], v[1])
            same(f'{name} Rd{k}', rd[k], v[2], 0.05)
        at += 1 + situations
        if all(design[k] < rd[k] for k in range(situations)):
            adopted = (name, p, pa, rd)
            break
    if adopted is None:
        failures.append('no entry passes by hand')
    elif trl[at].startswith('T_ELM'):
        failures.append('TAIHARA.TRL tries on after the adopted entry')

    sik = read_lines(folder, 'HIKAE.SIK')
    block = sik.index('$ タイロッド以外許容応力データ')
    name, p, pa, rd = adopted
    line3 = sik[block + 3].split()
    if line3[-1] != name:
        failures.append('adopted name in HIKAE.SIK: ' + sik[block + 3])
    for k in range(situations):
        same(f'SIK Rd{k}', rd[k], float(line3[1 + k]), 0.05)
    same('SIK P', p, float(sik[block + 4].split()[0]))
    same('SIK Pa', pa, float(sik[block + 4].split()[1]), 0.05)
    print(f'kind {kind} ({kind_name}): T {tie} Td {design}; adopted {name} P {p} Pa {pa} Rd {rd}')
    if failures:
        sys.exit('disagreement:\n' + '\n'.join(failures))
