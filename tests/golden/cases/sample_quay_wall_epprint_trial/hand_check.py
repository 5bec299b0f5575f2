# The residual water pressure on every pressure page: (R.W.L. - L.W.L.) x gamma_w =
# (1.20 - 0.00) x 10.10 = 12.120 kN/m2 (RWL_KYO1: gamma_w, R.W.L., L.W.L. and pw), the
# sample quay wall's values typed in from its conditions.
import glob
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

c = Check()
pages = sorted(os.path.basename(p) for p in glob.glob(os.path.join(c.folder, "RPTQ*.PDT")))
seen = 0
for page in pages:
    for gw, rwl, lwl, pw in zip(*(pdt_values(c, page, "RWL_KYO1", code) for code in ("00", "01", "03", "02"))):
        seen += 1
        c.near(f"{page}: gamma_w", 10.10, gw, 3)
        c.near(f"{page}: R.W.L.", 1.20, rwl, 3)
        c.near(f"{page}: L.W.L.", 0.00, lwl, 3)
        c.near(f"{page}: pw = (R.W.L. - L.W.L.) gamma_w", (float(rwl) - float(lwl)) * float(gw), pw, 3)
c.same("pressure pages with the residual water section", True, seen > 0)
c.done()
