# The PHRI example's pages, persistent case by the closed formulas of the S-type table
# (no protrusion): k 1696.1 (592 x 5.0^0.654), B 0.900 / 0.898 (before / after corrosion),
# E I 603000 after and 660070 kN.m2 before corrosion, T = 1.6 x 155.184 = 248.294 kN:
#   Mmax = 10^((log EI - 2 log kB + 8 log T) / 7 - 0.05825), lm1 with (1, 2, 1, 0.53473) and
#   E I before corrosion, y with (-4, 6, 10, 0.38958); sigma = 1.67 Mmax / 6715; L = 1.5 lm1.
# The seismic case's lengths are those of sample_phri_pile_hikae (h0 1.263, the least protrusion whose
# distance fits the given 14.5 m; lm1 6.745).
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
k = rnd(592 * 5.0 ** 0.654, 1)
assert k == 1696.1, k
kb1, kb2 = rnd(k * 0.900, 3), rnd(k * 0.898, 3)
T = rnd(1.6 * 155.184, 3)
closed = lambda a, b, cc, const, ei, kb: 10 ** ((a * math.log10(ei) - b * math.log10(kb) + cc * math.log10(T)) / 7 + const)
m = rnd(closed(1, 2, 8, -0.05825, 603000.0, kb2), 3)
lm1 = rnd(closed(1, 2, 1, 0.53473, 660070.0, kb1), 3)
y = rnd(closed(-4, 6, 10, 0.38958, 603000.0, kb2), 5)
L = rnd(1.5 * lm1, 3)
c.near("RPTQ3031 Mmax", m, pdt_values(c, "RPTQ3031.PDT", "HKKKNMO4", "04")[0], 3)
c.near("RPTQ3031 stress", rnd(m * 1.67 * 1000 / 6715, 1), pdt_values(c, "RPTQ3031.PDT", "HKKKNMO4", "07")[0], 1)
c.near("RPTQ3031 lm1", lm1, pdt_values(c, "RPTQ3031.PDT", "KOKENLN", "00")[0], 3)
c.near("RPTQ3031 L = 1.5 lm1", L, pdt_values(c, "RPTQ3031.PDT", "KOKENLN", "01")[0], 3)
c.near("RPTQ3031 displacement (m)", y, pdt_values(c, "RPTQ3031.PDT", "HKKKNY02", "05")[0], 5)
seismic = rnd(1.263 + 1.5 * 6.745, 3)
c.near("RPTQ3034 persistent length", L, pdt_values(c, "RPTQ3034.PDT", "HKETLN1", "00")[0], 3)
c.near("RPTQ3034 seismic length h0 + 1.5 lm1", seismic, pdt_values(c, "RPTQ3034.PDT", "HKETLN1", "00")[1], 3)
pile = 0.5 + max(L, seismic)
c.near("RPTQ3034 pile 0.5 + governing", pile, pdt_values(c, "RPTQ3034.PDT", "HKKKNLN5", "02")[0], 3)
c.near("RPTQ3034 rounded up to 0.5 m", math.ceil(pile / 0.5) * 0.5, pdt_values(c, "RPTQ3034.PDT", "HKKKNLN5", "03")[0], 3)
c.done()
