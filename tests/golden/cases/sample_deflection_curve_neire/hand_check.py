# Hand check of the deflection-curve embedment: for a support depth L the wall is
# a beam on the tie (depth 0) and L; its rotation at L is (1/(EI·L))∫0^L M(x)·x dx
# (conjugate beam), M from statics of the net loads (overhang above the tie
# included). Zero of that integral by bisection; Simpson integration between the
# row boundaries. Persistent situation, case 0 (the first load table of the file).
# Usage: python3 hand_check.py GAIRYOK.DAT tie_level seabed_level factor
#   (sample: GAIRYOK.DAT 1.0 -7.0 1.5)
import sys
lines = open(sys.argv[1], encoding='cp932').read().split('\n')
tie = float(sys.argv[2]); seabed = float(sys.argv[3]); factor = float(sys.argv[4])
rows = []
capture = False
for i, l in enumerate(lines):
    if l.startswith('$ たわみ曲線法荷重強度データ'):
        n = int(lines[i+1].strip())
        rows = []
        for k in range(n):
            v = [float(x) for x in lines[i+2+k].split()]
            rows.append((tie - v[0], tie - v[1], v[2], v[3]))
        break  # first block: persistent situation, case 0
def q(z):
    for z1, z2, p1, p2 in rows:
        if z1 <= z <= z2 and z2 > z1: return p1 + (p2 - p1)*(z - z1)/(z2 - z1)
    return 0.0
top = rows[1][0]
def simpson(f, a, b, n):
    h = (b - a)/n
    s = f(a) + f(b) + sum((4 if k % 2 else 2)*f(a + k*h) for k in range(1, n))
    return s*h/3
def integrate(f, a, b, n=2000):
    # piecewise between row boundaries, where the loads jump
    if b <= a: return 0.0
    cuts = sorted({a, b} | {z for r in rows for z in r[:2] if a < z < b})
    eps = 1e-12
    return sum(simpson(f, c0 + eps, c1 - eps, max(2, n // len(cuts) * 2)) for c0, c1 in zip(cuts, cuts[1:]))
def theta(L):
    F = integrate(q, top, L); Mq = integrate(lambda x: q(x)*x, top, L)
    RB = Mq / L; T = F - RB
    def M(x):
        return T*x - integrate(lambda s: q(s)*(x - s), top, x, 20)
    return integrate(lambda x: M(x)*x, 0.0, L, 60) / L
lo, hi = tie - seabed + 0.5, tie - seabed + 8.5
assert theta(lo)*theta(hi) < 0
for _ in range(40):
    mid = (lo + hi)/2
    if theta(lo)*theta(mid) < 0: hi = mid
    else: lo = mid
L = (lo + hi)/2
RB = integrate(lambda x: q(x)*x, top, L) / L
T = integrate(q, top, L) - RB
print(f"zero rotation level {tie - L:.4f}, required embedment {(seabed - (tie - L))*factor:.4f}, "
      f"T {T:.3f}, R_B {RB:.3f}")
