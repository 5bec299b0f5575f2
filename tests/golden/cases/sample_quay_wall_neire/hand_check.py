# Hand check of the embedment: gamma*Ma(D) = Mp(D) on GAIRYOK.DAT's case-0 loads,
# moments about the tie by exact integration of each trapezoid (no rounding on
# the way), solved by bisection; then the pile length rounded up to the unit and
# Mp/Ma at the adopted toe. The stress case (case 1) as a simple beam from the tie
# to the virtual seabed: tie reaction, zero shear and Mmax. The section choice from
# the catalogue lines (tests/tools/section_hand.py). Compared with NEIRE.TRL,
# KH_TFSDT.DAT and NEIRE.DAT of the run.
# Inputs typed in from the project: tie +1.0, gamma 1.5 / 1.2, pile top +1.5,
# length unit 0.5, seabed -7.0; corrosion t1 5.0 / t2 1.0 mm, Z to 3 digits, gamma_a
# 1.67 / 1.12, fy 295, catalogue YAITA.D02.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, data_lines, trl_rows  # noqa: E402
from section_hand import check_sections  # noqa: E402

c = Check()
data = data_lines(c.text("GAIRYOK.DAT"))
tie, gammas, pile_top, unit, seabed = 1.0, [1.5, 1.2], 1.5, 0.5, -7.0
pos = 1  # header
def table():
    global pos
    n = int(data[pos]); pos += 1
    rows = []
    for i in range(n):
        v = [float(x) for x in data[pos].split()]; pos += 1
        rows.append((tie - v[0], tie - v[1], v[2], v[3]))
    return rows
def moment(rows, D):
    m = 0.0
    for z1, z2, p1, p2 in rows:
        if D <= z1: break
        b = min(z2, D); t = z2 - z1
        # p(z) = p1 + (p2-p1)(z-z1)/t; integrate p(z)*z dz from z1 to b
        k = (p2 - p1) / t
        F = lambda z: p1*z*z/2 + k*(z**3/3 - z1*z*z/2)
        m += F(b) - F(z1)
    return m
blocks = []
stress = []
for s in range(2):
    for case in range(3):
        hyd = int(data[pos]); pos += 1
        nf = int(data[pos]); pos += 1; pos += 2*nf
        act = table(); pas = table()
        act2 = table(); pas2 = table()  # ground reaction
        nm = int(data[pos]); pos += 1
        net = []
        for i in range(nm):
            v = [float(x) for x in data[pos].split()]; pos += 2
            net.append((tie - v[0], tie - v[1], v[2], v[3]))
        pos += 1  # totals
        vs_depth = tie - float(data[pos].split()[7]); pos += 1
        if case == 0: blocks.append((act, pas))
        if case == 1: stress.append((net, vs_depth))
results = []
for s, (act, pas) in enumerate(blocks):
    g = gammas[s]
    f = lambda D: g*moment(act, D) - moment(pas, D)
    lo = tie - seabed + 1e-9; hi = act[-1][1]
    assert f(lo) > 0 and f(hi) < 0
    for _ in range(200):
        mid = (lo+hi)/2
        if f(mid) > 0: lo = mid
        else: hi = mid
    level = tie - lo
    results.append(level)
    print(f"situation {s}: gamma={g} balance level {level:.4f} m, depth below seabed {seabed-level:.4f} m")
zneir = trl_rows(c, "NEIRE.TRL", "ZNEIR")[0]
for s, level in enumerate(results):
    c.near(f"balance level, situation {s}", level, zneir[s], 3)
deepest = min(results)
length = pile_top - deepest
rounded = math.ceil(length/unit - 1e-9)*unit
print(f"governing balance level {deepest:.4f}, length {length:.4f}, rounded {rounded:.3f}, toe {pile_top-rounded:.3f}")
c.near("toe level", pile_top - rounded, zneir[2], 3)
ratios = c.text("KH_TFSDT.DAT")[0].split()
toe_depth = tie - (pile_top - rounded)
for s, (act, pas) in enumerate(blocks):
    print(f"situation {s}: Ma {moment(act, toe_depth):.3f} Mp {moment(pas, toe_depth):.3f} Mp/Ma {moment(pas, toe_depth)/moment(act, toe_depth):.3f}")
    c.near(f"Mp/Ma at the toe, situation {s}", moment(pas, toe_depth) / moment(act, toe_depth), ratios[s], 2)

# Stress case (case 1): simple beam from the tie to the virtual seabed under the
# net loads of the moment data; reactions, zero shear below the tie and Mmax.
def force(rows, D):
    f = 0.0
    for z1, z2, p1, p2 in rows:
        if D <= z1: break
        b = min(z2, D); k = (p2 - p1) / (z2 - z1)
        f += p1*(b - z1) + k*(b - z1)**2/2
    return f
neire = [l.strip() for l in c.text("NEIRE.DAT")]
reactions = [float(neire[i + 1].split()[1]) for i, l in enumerate(neire)
             if l.startswith("$ 断面計算用フリーアースサポート法矢板反力データ")]
zsgm = [trl_rows(c, "NEIRE.TRL", "ZSGM1")[-1], trl_rows(c, "NEIRE.TRL", "ZSGM2")[-1]]
mmax = []
for s, (net, L) in enumerate(stress):
    RB = moment(net, L) / L
    T = force(net, L) - RB
    V = lambda z: T - force(net, z)
    lo, hi = 1e-9, L
    for _ in range(200):
        mid = (lo+hi)/2
        if V(mid) > 0: lo = mid
        else: hi = mid
    z = lo
    M = T*z - (z*force(net, z) - moment(net, z))
    print(f"situation {s} stress case: T {T:.3f} R_B {RB:.3f} zero shear level {tie - z:.4f} Mmax {M:.3f}")
    c.near(f"tie reaction, situation {s} (stress case)", T, reactions[s], 3, slack=2)
    # NEIRE keeps its intermediate values to 3 decimals: a few units of the last place.
    c.near(f"Mmax, situation {s} (stress case)", M, zsgm[s][0], 3, slack=6)
    mmax.append(float(zsgm[s][0]))

# The section choice: corroded Z of each catalogue row in order, the first that passes.
c.same("a row passes", check_sections(c, "YAITA.D02", 5.0, 1.0, 3, (1.67, 1.12), 295.0, mmax) is not None, True)
c.done()
