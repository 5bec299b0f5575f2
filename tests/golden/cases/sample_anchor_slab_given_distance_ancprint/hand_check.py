# Hand check of the distance page of the anchor slab at a given distance (25.610 m,
# 0.5 m shorter than the seismic case needs): the seismic failure planes of
# sample_anchor_slab_hikae run La = 10.055 m from the wall and Lp = 16.055 m from the
# slab's bottom to the ground, La + Lp = 26.110 m. The passive plane is cut where the
# planes cross, so the page must not state L = La + Lp: it prints the sum of the two
# printed lengths (26.110) beside the given L (25.610), which is the shorter. The
# persistent case needs 22.475 m, less than the given distance: its page keeps
# L = La + Lp with the lengths of that case.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

chk = Check()
given, la, lp = 25.610, 10.055, 16.055
pages = [p for p in sorted(os.listdir(chk.folder)) if p.startswith("RPTQ30") and p.endswith(".PDT")]
cut = [p for p in pages if any(l.startswith("$0  TIZICAL3.PFM") for l in chk.text(p))]
chk.same("one page states the cut passive plane", 1, len(cut))
page = cut[0]
chk.near("La", la, pdt_values(chk, page, "TIZICAL3", "00")[0], 3)
chk.near("Lp", lp, pdt_values(chk, page, "TIZICAL3", "01")[0], 3)
chk.near("given L", given, pdt_values(chk, page, "TIZICAL3", "02")[0], 3)
chk.near("La + Lp", round(la + lp, 3), pdt_values(chk, page, "TIZICAL3", "03")[0], 3)
chk.holds("the given L is shorter than La + Lp", given < la + lp)
for p in pages:
    for i, l in enumerate(chk.text(p)):
        if l.startswith("$0  TIZICAL.PFM"):
            a, b, d = (pdt_values(chk, p, "TIZICAL", c)[0] for c in ("00", "01", "02"))
            chk.near(f"{p} L = La + Lp", round(float(a) + float(b), 3), d, 3)
chk.done()
