"""The deflection-curve embedment by hand: for a support depth L the wall is a beam on
the tie (depth 0) and L; its rotation at L is (1/(EI L)) integral_0^L M(x) x dx
(conjugate beam), M from statics of the net loads (overhang above the tie included).
The zero of that integral by bisection; Simpson integration between the row bounds.
rows: (depth top, depth bottom, intensity top, intensity bottom) of the net load,
depths below the tie."""


def zero_rotation(rows, start, end):
    """The support depth of zero rotation between start and end, with T, R_B and the
    largest moment of the beam."""
    def q(z):
        for z1, z2, p1, p2 in rows:
            if z1 <= z <= z2 and z2 > z1:
                return p1 + (p2 - p1) * (z - z1) / (z2 - z1)
        return 0.0

    top = min(r[0] for r in rows)

    def simpson(f, a, b, n):
        h = (b - a) / n
        s = f(a) + f(b) + sum((4 if k % 2 else 2) * f(a + k * h) for k in range(1, n))
        return s * h / 3

    def integrate(f, a, b, n=2000):
        # piecewise between row boundaries, where the loads jump
        if b <= a:
            return 0.0
        cuts = sorted({a, b} | {z for r in rows for z in r[:2] if a < z < b})
        eps = 1e-12
        return sum(simpson(f, c0 + eps, c1 - eps, max(2, n // len(cuts) * 2)) for c0, c1 in zip(cuts, cuts[1:]))

    def theta(L):
        F = integrate(q, top, L)
        Mq = integrate(lambda x: q(x) * x, top, L)
        T = F - Mq / L

        def M(x):
            return T * x - integrate(lambda s: q(s) * (x - s), top, x, 20)
        return integrate(lambda x: M(x) * x, 0.0, L, 60) / L

    lo, hi = start, end
    assert theta(lo) * theta(hi) < 0
    for _ in range(40):
        mid = (lo + hi) / 2
        if theta(lo) * theta(mid) < 0:
            hi = mid
        else:
            lo = mid
    L = (lo + hi) / 2
    RB = integrate(lambda x: q(x) * x, top, L) / L
    T = integrate(q, top, L) - RB
    # the largest moment between the tie and the support, by golden-section refinement
    # of the best of a 1 cm scan
    M = lambda x: T * x - integrate(lambda s: q(s) * (x - s), top, x, 200)
    xs = [L * k / int(L * 100) for k in range(int(L * 100) + 1)]
    best = max(xs, key=lambda x: abs(M(x)))
    a, b = max(0.0, best - 0.01), min(L, best + 0.01)
    for _ in range(40):
        m1, m2 = a + (b - a) * 0.382, a + (b - a) * 0.618
        if abs(M(m1)) > abs(M(m2)):
            b = m2
        else:
            a = m1
    return L, T, RB, M((a + b) / 2)
