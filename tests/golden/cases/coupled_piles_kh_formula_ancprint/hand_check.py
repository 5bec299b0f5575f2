# Hand check of the kh formula section of the coupled-pile example with "$kh計算SW" 4
# (E0 = 2800 N, N = 10): kh = kh0 (B_H / 0.3)^(-3/4), kh0 = α E0 / 0.3 (α 1 persistent,
# 2 seismic), and for a pile B_H = √(D / β), β = (kh D / 4EI)^(1/4), iterated in the
# persistent state until kh settles; the seismic state takes β of the persistent kh.
# D = 0.600 m, EI = 200 kN/mm2 x 95842 cm4 = 191684 kN·m2 (both piles, before
# corrosion). The page must state that formula (CYANKH1) and print its kh; with
# B_H = D it would print another value.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

chk = Check()
N, D, EI = 10.0, 0.600, 200.0 * 1e6 * 95842e-8
E0 = round(2800 * N, 1)


def kh_pile(alpha, beta_kh=None):
    kh = 560.0 * N * D ** -0.75
    for _ in range(20):
        kh0 = alpha * E0 / 0.3
        beta = math.sqrt(math.sqrt((beta_kh if beta_kh is not None else kh) * D / 4.0 / EI))
        new = (math.sqrt(D / beta) / 0.3) ** -0.75 * kh0
        done = abs(new - kh) < 0.0005
        kh = new
        if done:
            break
    return round(kh, 1)


persistent = kh_pile(1.0)
seismic = kh_pile(2.0, persistent)
width_d = [round((D / 0.3) ** -0.75 * a * E0 / 0.3, 1) for a in (1.0, 2.0)]
print("kh", persistent, seismic, "with B_H = D:", width_d)
form = chk.text(os.path.join("forms", "CYANKH1.PFM"))
chk.holds("CYANKH1 states B_H = √(D / β)", any("B$SH$Z = √(D / β)" in l for l in form))
chk.holds("CYANKH1 no longer says B_H is the pile width", not any("杭では杭幅" in l for l in form))
chk.near("E0", E0, pdt_values(chk, "RPTQ3030.PDT", "CYANKH4B", "01")[0], 1)
for k, kh in enumerate((persistent, seismic)):
    chk.near(f"push-in kh [{k}]", kh, pdt_values(chk, "RPTQ3030.PDT", "CYANKH4B", "04")[k], 1)
    chk.near(f"pull-out kh [{k}]", kh, pdt_values(chk, "RPTQ3030.PDT", "CYANKH4B", "07")[k], 1)
    chk.holds(f"B_H = D gives another kh [{k}]", abs(width_d[k] - kh) > 1)
chk.done()
