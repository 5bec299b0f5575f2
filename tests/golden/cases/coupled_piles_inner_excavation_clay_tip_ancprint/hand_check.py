# Inner excavation on hard clay (tip treatment 5, qd = 3 qu, qu 300): the tip clay
# 0.5 x 150 x 8.282 kN/m; Rt = qd A + U (f l of the tip); Rnf = U x 157.4;
# Rtd = 0.83 Rt - Rnf; the persistent push-in pile Ru = qd A + U (46.6 + 778.6), Rd = 0.40 Ru.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
U, AP = 1.885, 0.283  # the pile phi 600 x 12: perimeter pi D, tip area pi D^2 / 4

qd = 3 * 300
tipfl = rnd(0.5 * 150 * 8.282, 2)
rt = qd * AP + U * tipfl
rnf = U * 157.4
c.near_on_page("qd = 3 qu", qd, "RPTQ3031.PDT", "CW_SIJ17", "01", 0)
c.near_on_page("Rt", rt, "RPTQ3032.PDT", "CW_SYM20", "05", 1)
c.near_on_page("Rnf", rnf, "RPTQ3032.PDT", "CW_SYM24", "02", 1)
c.near_on_page("gamma_t Rt - gamma_n Rnf", 0.83 * rnd(rt, 3) - rnf, "RPTQ3032.PDT", "CW_SYM24", "03", 1)
ru = rnd(qd * AP + U * (46.6 + 778.6), 1)
c.near_on_page("push-in Ru", ru, "RPTQ3031.PDT", "CW_SIJ13", "06", 1)
c.near_on_page("push-in Rd = 0.40 Ru", rnd(0.40 * ru, 1), "RPTQ3031.PDT", "CW_SIJ13", "08", 1)
c.done()
