"""The front wall of a frame-solver run as a free body, worked by statics alone.

Per metre of wall the wall carries the distributed loads (FORCE, kN/m2), the point
loads (FORCE lists them per tie, so divided by the tie spacing W), the tie's pull at
the tie level (OUTPUT's tie force T is per tie: T cos(alpha) / W horizontally) and the
soil springs of the embedded part (PREAC: p in kN/m2 at each embedded node, acting over
half of each adjacent node spacing). The bending moment at each wall node is then the
sum of the moments of every force above it; it must equal the moment the solver prints
for that node (OUTPUT's element end forces), and all horizontal forces must balance.
Each spring's p must also follow the spring law from the node's displacement:
p = (its coefficient) x sqrt(|u|) for the square-root springs, x u for the linear ones
(Rowe's springs list the net pressure, load minus k u: their reaction is k u).
"""
import math

from handcheck import Check  # noqa: F401  (the caller's Check is passed in)


def _numbers(line):
    try:
        values = [float(v) for v in line.split()]
    except ValueError:
        return None
    return values or None


def _table(lines, start):
    """The numeric rows that follow line start (its header lines skipped)."""
    rows, i = [], start
    while i < len(lines) and _numbers(lines[i]) is None:
        i += 1
    while i < len(lines) and _numbers(lines[i]) is not None:
        rows.append(_numbers(lines[i]))
        i += 1
    return rows


def check_wall(c, tie_level, tie_spacing, tie_cos=1.0, tolerance=0.02):
    out, force, preac = c.text("OUTPUT"), c.text("FORCE"), c.text("PREAC")
    nodes = _table(out, out.index("< 矢板 >") + 1)              # No, h, U, theta
    level = {int(n[0]): n[1] for n in nodes}
    disp = {int(n[0]): n[2] for n in nodes}
    at = out.index("[ 断面力 ]")
    elements = _table(out, out.index("< 矢板 >", at) + 1)       # No, i, j, Si, Mi, Sj, Mj
    tie = _table(out, next(k for k, l in enumerate(out) if "タイ材張力" in l) + 1)[0]
    T = tie[3]
    dist = _table(force, next(k for k, l in enumerate(force) if l.startswith("分布荷重")) + 1)
    starts = [k for k, l in enumerate(force) if l.startswith("集中荷重")]
    points = _table(force, starts[0] + 1) if starts else []
    header = next(k for k, l in enumerate(preac) if "矢板" in l)
    columns = next(l for l in preac[header + 1:] if "No." in l)
    root = "√" in columns
    net = "/Dr" in columns  # Rowe's springs: p is the net pressure, load minus k u
    springs = _table(preac, preac.index(columns))               # No, h, coefficient, sqrt(u) or u, p
    c.same("the wall's embedded nodes carry springs", bool(springs), True)

    for s in springs:
        u = disp[int(s[0])]
        measure = math.copysign(math.sqrt(abs(u)), u) if root else u
        c.near(f"spring law at {s[1]:+.3f}: displacement measure", measure, s[3], 6, slack=2)
        if not net:
            c.near(f"spring law at {s[1]:+.3f}: p = coefficient x measure", s[2] * s[3], s[4], 3, slack=2)

    levels = [s[1] for s in springs]

    def tributary(k):
        up = levels[k - 1] - levels[k] if k > 0 else 0.0
        down = levels[k] - levels[k + 1] if k + 1 < len(levels) else 0.0
        return (up + down) / 2

    reactions = [(s[1], (s[2] * s[3] if net else s[4]) * tributary(k)) for k, s in enumerate(springs)]
    pull = T * tie_cos / tie_spacing

    def moment(z):
        m = 0.0
        for hu, fu, hl, fl in dist:
            if hu <= z:
                continue
            lo = max(hl, z)
            q = lambda s: fu + (fl - fu) * (hu - s) / (hu - hl)
            # exact for a linear q: Simpson's rule on q(s) (s - z)
            mid = (hu + lo) / 2
            f = lambda s: q(s) * (s - z)
            m += (hu - lo) / 6 * (f(hu) + 4 * f(mid) + f(lo))
        m += sum(f / tie_spacing * (zp - z) for zp, f in points if zp > z)
        if tie_level > z:
            m -= pull * (tie_level - z)
        m -= sum(r * (zr - z) for zr, r in reactions if zr > z)
        return m

    worst = 0.0
    for e in elements:
        j = int(e[2])
        z = level[j]
        mine, theirs = moment(z), -e[6]
        worst = max(worst, abs(mine - theirs))
        c.count += 1
        if abs(mine - theirs) > tolerance:
            c.failures += 1
            print(f"BAD wall moment at {z:+.3f}: statics {mine:.3f}, solver {theirs:.3f}")
    print(f"{'OK ' if worst <= tolerance else 'BAD'} wall moments at {len(elements)} nodes agree with statics"
          f" within {worst:.4f} kN.m/m")
    largest = max((moment(level[int(e[2])]) for e in elements), key=abs)
    print(f"    largest wall moment by statics {largest:.3f} kN.m/m")
    loads = sum((fu + fl) / 2 * (hu - hl) for hu, fu, hl, fl in dist) + sum(f / tie_spacing for _, f in points)
    c.near("horizontal balance: loads - tie pull - springs", 0.0, loads - pull - sum(r for _, r in reactions), 2)
    return T, abs(largest)
