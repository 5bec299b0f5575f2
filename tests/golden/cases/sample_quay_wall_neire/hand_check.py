# Hand check of the embedment: gamma*Ma(D) = Mp(D) on GAIRYOK.DAT's case-0 loads,
# moments about the tie by exact integration of each trapezoid (no rounding on
# the way), solved by bisection; then the pile length rounded up to the unit and
# Mp/Ma at the adopted toe.
# Usage: python3 hand_check.py GAIRYOK.DAT tie_level gamma_persistent,gamma_variable
#        pile_top_level unit seabed_level
#   (sample: GAIRYOK.DAT 1.0 1.5,1.2 1.5 0.5 -7.0)
import sys, math
lines = open(sys.argv[1], encoding='cp932').read().split('\n')
data = [l.strip() for l in lines if l.strip() and not l.startswith('$')]
tie = float(sys.argv[2]); gammas = [float(g) for g in sys.argv[3].split(',')]
pile_top = float(sys.argv[4]); unit = float(sys.argv[5]); seabed = float(sys.argv[6])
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
deepest = min(results)
length = pile_top - deepest
rounded = math.ceil(length/unit - 1e-9)*unit
print(f"governing balance level {deepest:.4f}, length {length:.4f}, rounded {rounded:.3f}, toe {pile_top-rounded:.3f}")
toe_depth = tie - (pile_top - rounded)
for s, (act, pas) in enumerate(blocks):
    print(f"situation {s}: Ma {moment(act, toe_depth):.3f} Mp {moment(pas, toe_depth):.3f} Mp/Ma {moment(pas, toe_depth)/moment(act, toe_depth):.3f}")

# Stress case (case 1): simple beam from the tie to the virtual seabed under the
# net loads of the moment data; reactions, zero shear below the tie and Mmax.
def force(rows, D):
    f = 0.0
    for z1, z2, p1, p2 in rows:
        if D <= z1: break
        b = min(z2, D); k = (p2 - p1) / (z2 - z1)
        f += p1*(b - z1) + k*(b - z1)**2/2
    return f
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
