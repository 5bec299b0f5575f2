"""The engines' rounding rule, written from its definition: |x| scaled, a relative epsilon
of 1e-14, and with switch 0 half-to-even inside the band 0.4999..0.5001 (JIS Z 8401 rule A)."""
import math


def rnd(x, n, switch=0):
    if x == 0:
        return 0.0
    y = abs(x) * 10 ** n
    e = 10 ** (math.trunc(math.log10(y)) - 14)
    if switch:
        v = math.floor(y + 0.5 + e)
    else:
        f = math.floor(y + e)
        if 0.4999 < y - f < 0.5001:
            v = f + 1 if f % 2 else f
        else:
            v = math.floor(y + 0.5 + e)
    return math.copysign(v / 10 ** n, x)
