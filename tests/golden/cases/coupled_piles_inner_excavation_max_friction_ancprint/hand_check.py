# Inner excavation, tip treatment 2 (qd = 150 N, N 35) with the maximum skin-friction
# rule (sand 2N l, clay 0.8 c l): clay 0.8 x 38 x 8.282, tip sand 2 x 30 x 8.282;
# Rnf = U x clay; Rt = qd A + U x tip sand; Rtd = 0.83 Rt - Rnf; push-in Ru = qd A +
# U (590.1 + clay), Rd = 0.40 Ru; pull-out Rut = U (578.8 + 246.9), Rutd = 0.33 Rut + W.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
U, AP = 1.885, 0.283  # the pile phi 600 x 12: perimeter pi D, tip area pi D^2 / 4

clay = rnd(0.8 * 38 * 8.282, 1)
sand = rnd(2 * 30 * 8.282, 2)
qd = 150 * 35
c.near_on_page("clay skin friction 0.8 c l (second layer, push-in pile)", clay, "RPTQ3031.PDT", "CW_SIJ05", "05", 1, index=1)
c.near_on_page("tip sand 2 N l (push-in pile)", sand, "RPTQ3031.PDT", "CW_SIJ05", "03", 1, index=2)
c.near_on_page("qd = 150 N", qd, "RPTQ3031.PDT", "CW_SIJ15", "03", 0)
rnf = U * clay
c.near_on_page("Rnf", rnf, "RPTQ3032.PDT", "CW_SYM62", "10", 1)
rt = qd * AP + U * sand
c.near_on_page("Rt", rt, "RPTQ3032.PDT", "CW_SYM20", "05", 1)
c.near_on_page("gamma_t Rt - gamma_n Rnf", 0.83 * rt - rnf, "RPTQ3032.PDT", "CW_SYM24", "03", 1)
ru = rnd(qd * AP + U * (590.1 + clay), 1)
c.near_on_page("push-in Ru", ru, "RPTQ3031.PDT", "CW_SIJ13", "06", 1)
c.near_on_page("push-in Rd = 0.40 Ru", rnd(0.40 * ru, 1), "RPTQ3031.PDT", "CW_SIJ13", "08", 1)
rut = rnd(U * (578.8 + 246.9), 1)
c.near_on_page("pull-out Rut", rut, "RPTQ3031.PDT", "CW_SIJ52", "04", 1)
c.near_on_page("pull-out Rutd = 0.33 Rut + W", 0.33 * rut + 30.637, "RPTQ3031.PDT", "CW_SIJ52", "12", 1)
c.done()
