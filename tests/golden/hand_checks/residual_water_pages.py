"""The residual water pressure on every pressure page of an EPPRINT run (RPTQ*.PDT): the
section RWL_KYO1 shows gamma_w, R.W.L., L.W.L. (typed in by the case from its conditions)
and pw = (R.W.L. - L.W.L.) x gamma_w; at least one page must hold the section."""
import glob
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402


def check(gamma_w, rwl, lwl):
    c = Check()
    pages = sorted(os.path.basename(p) for p in glob.glob(os.path.join(c.folder, "RPTQ*.PDT")))
    seen = 0
    for page in pages:
        for gw, r, l, pw in zip(*(pdt_values(c, page, "RWL_KYO1", code) for code in ("00", "01", "03", "02"))):
            seen += 1
            c.near(f"{page}: gamma_w", gamma_w, gw, 3)
            c.near(f"{page}: R.W.L.", rwl, r, 3)
            c.near(f"{page}: L.W.L.", lwl, l, 3)
            c.near(f"{page}: pw = (R.W.L. - L.W.L.) gamma_w", (float(r) - float(l)) * float(gw), pw, 3)
    c.same("pressure pages with the residual water section", True, seen > 0)
    c.done()
