# The seismic case of the adopted SP-VL by the PHRI closed formulas (C-type ground, no
# protrusion after the answer): E I after corrosion 115000 and before 126000 kN.m2, kB =
# kc B = 2401.0 (kc = 540 N^0.648, N 10, B 1), T = 241.741 kN:
#   Mmax = 10^-0.28846 (EI T^6 / kB^2)^(1/5), lm1 = 10^0.55205 (EI' T / kB^2)^(1/5),
#   y = 10^0.11328 (T^8 / (EI^2 kB^6))^(1/5) (metres, 5 decimals), L = 1.5 lm1;
# sigma = 1.12 Mmax / Z (Z 2890 cm3/m after corrosion); toe = tie 1.0 - L; KH_HFSDT.DAT's
# second line lm1 / 2 + 0. Compared with HIKAE.TRL's last HSGM2 and HNEIR lines.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
kc = rnd(540 * 10 ** 0.648, 1)
assert kc == 2401.0, kc
ei, ei_before, kb, T = 115000.0, 126000.0, kc * 1.0, 241.741
m = rnd(10 ** -0.28846 * (ei * T ** 6 / kb ** 2) ** 0.2, 3)
lm1 = rnd(10 ** 0.55205 * (ei_before * T / kb ** 2) ** 0.2, 3)
y = rnd(10 ** 0.11328 * (T ** 8 / (ei ** 2 * kb ** 6)) ** 0.2, 5) * 100
seismic = trl_rows(c, "HIKAE.TRL", "HSGM2")[-1]
c.near("seismic Mmax", m, seismic[0], 3)
c.near("seismic stress 1.12 M / Z", rnd(m * 1.12 * 1000 / 2890, 1), seismic[1], 1)
c.near("seismic displacement (cm)", y, seismic[3], 3)
c.near("seismic toe 1.0 - 1.5 lm1", 1.0 - rnd(1.5 * lm1, 3), trl_rows(c, "HIKAE.TRL", "HNEIR")[-1][1], 3)
c.near("KH_HFSDT.DAT: lm1 / 2", lm1 / 2, c.text("KH_HFSDT.DAT")[1], 4)
c.done()
