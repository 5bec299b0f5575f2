# Embedded piles on a clayey bearing layer (c 60 kN/m2): its N from the cohesion,
# Nc = 50 x 2c / 1000 = 6.0, limited to 4.0 for the skin friction, 10 x 4.0 x 8.282 kN/m;
# tip 200 x 0.800 x N x A; Rt = tip + U (f l of the tip layer); the persistent push-in
# pile Rd = (tip + U (93.2 + 314.7 + f l)) / 2.5 - W (W 31.236, the layers above
# 93.2 and 314.7 kN/m as printed); the tip check P = 353.1 against
# gamma_t Rt - gamma_n Rnf (0.83, Rnf = U x 314.7, the clay above the neutral point).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
U, AP = 1.885, 0.283  # the pile phi 600 x 12: perimeter pi D, tip area pi D^2 / 4

n = 50 * 2 * 60 / 1000
fl = 10 * min(n, 4.0) * 8.282
tip = 200 * 0.800 * n * AP
c.near_on_page("N of the clay from its cohesion (third layer, push-in pile)", n, "RPTQ3031.PDT", "CW_SIJ05", "04", 1, index=2)
c.near_on_page("skin friction of the tip layer (push-in pile)", fl, "RPTQ3031.PDT", "CW_SIJ05", "05", 1, index=2)
c.near_on_page("N for the skin friction (limited)", min(n, 4.0), "RPTQ3032.PDT", "CW_SYM1B", "04", 1)
rt = tip + U * fl
c.near_on_page("Rt of the tip", rt, "RPTQ3032.PDT", "CW_SYM23", "06", 1)
rd = (tip + U * (93.2 + 314.7 + rnd(fl, 1))) / 2.5 - 31.236
c.near_on_page("persistent push-in Rd", rd, "RPTQ3031.PDT", "CW_SIJ53", "13", 1)
limit = 0.83 * rt - 1.0 * rnd(U * 314.7, 3)
c.near_on_page("gamma_t Rt - gamma_n Rnf", limit, "RPTQ3032.PDT", "CW_SYM24", "03", 1)
c.same("tip check verdict (P 353.1 against the limit)", "OUT" if 353.1 > limit else "OK",
       "OUT" if float(pdt_values(c, "RPTQ3032.PDT", "CW_SYM24", "00")[0]) > float(pdt_values(c, "RPTQ3032.PDT", "CW_SYM24", "03")[0]) else "OK")
c.done()
