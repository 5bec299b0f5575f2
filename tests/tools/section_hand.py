#!/usr/bin/env python3
"""Hand check of the section choice: corroded Z of a steel sheet pile from its
catalogue line (Z = Z0 - k*t1, k interpolated at t2/t1), cut to the significant
digits, and the design stress |M|*gamma*1e3/Z against the yield strength."""
import math, sys
from decimal import Decimal, ROUND_HALF_UP

def r(x, n):  # half away from zero
    q = Decimal(1).scaleb(-n)
    return float(Decimal(repr(x)).quantize(q, rounding=ROUND_HALF_UP))

def cut(x, digits):
    m = math.floor(math.log10(x)) + 1 - digits
    return math.floor(x / 10**m) * 10**m

def corroded_z(line, t1, t2, digits):
    cells = line.split(',')
    z0 = float(cells[2]); k = [float(c) for c in cells[3:8]]
    ratio = r(t2 / t1, 2) if t1 else 0.0
    pts = [0, .25, .5, .75, 1.0]
    p = next(i for i in range(1, 5) if pts[i] >= ratio)
    kk = k[p-1] + (k[p]-k[p-1]) / (pts[p]-pts[p-1]) * (ratio - pts[p-1])
    z = r(cut(r(z0 - kk * t1, 0), digits), 0)
    h = float(cells[8]) / (2 if int(cells[0]) in (11, 12, 13, 14, 18, 19, 20, 21) else 1)
    i = r(cut((h - (t1 + t2) / 2) * z / 10, digits), 0)
    return z, i

def check_sections(c, catalogue, t1, t2, digits, gammas, fy, moments=None):
    """Every row NEIRE.TRL lists against the catalogue's rows in order: name, corroded Z
    and the stresses of the trace's moments (or the hand moments given), the first
    passing row last; with no passing row every row is listed and the last one kept."""
    from handcheck import trl_rows
    rows = [l.strip() for l in c.text(catalogue) if l.strip() and not l.startswith('#')]
    names = trl_rows(c, "NEIRE.TRL", "ZDNMN")
    stresses = [trl_rows(c, "NEIRE.TRL", "ZSGM%d" % (k + 1)) for k in range(len(gammas))]
    m = moments or [float(s[-1][0]) for s in stresses]
    passed = None
    for k, raw in enumerate(rows):
        z, _ = corroded_z(raw, t1, t2, digits)
        sig = [r(abs(m[j]) * g * 1e3 / z, 1) for j, g in enumerate(gammas)]
        c.same(f"row {k + 1} name", raw.split(',')[1].strip('"'), names[k][2].strip('"'))
        c.near(f"row {k + 1} corroded Z", z, names[k][1], 0)
        for j in range(len(gammas)):
            c.near(f"row {k + 1} stress [{j}]", sig[j], stresses[j][k][1], 1)
        if all(x <= fy for x in sig):
            passed = k
            break
    c.same("rows listed up to the first passing one", len(rows) if passed is None else passed + 1, len(names))
    return passed


if __name__ == '__main__':
    # usage: section_hand.py catalogue t1 t2 digits gamma0,gamma1 M0,M1 fy
    cat, t1, t2, digits = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
    g = [float(x) for x in sys.argv[5].split(',')]; m = [float(x) for x in sys.argv[6].split(',')]
    fy = float(sys.argv[7])
    for raw in open(cat, encoding='cp932'):
        if raw.startswith('#') or not raw.strip(): continue
        z, i = corroded_z(raw.strip(), t1, t2, digits)
        s = [r(abs(m[i]) * g[i] * 1e3 / z, 1) for i in range(len(m))]
        ok = all(x <= fy for x in s)
        print(raw.split(',')[1], 'Z', z, 'I', i, 'sigma', s, 'OK' if ok else 'OUT')
        if ok: break
