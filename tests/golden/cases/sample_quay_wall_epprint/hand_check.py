# The persistent active earth-pressure table of the embedment part (RPTQ1001.PDT, one
# JO_DTK2 group per layer piece) worked by hand (tests/tools/quay_wall_pressure.py):
# levels, overburden sigma from the unit weights, the surcharge 10, K cos(delta) of the
# sands (0.2911, 0.2393), the clay's candidates sigma + q - 2c and 0.5 (sigma + q), and
# the adopted intensities; the residual water pressure (1.20 - 0.00) x 10.10 = 12.120.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_groups, pdt_values  # noqa: E402
from kpzround import rnd  # noqa: E402
from quay_wall_pressure import cohesion, persistent_active, sand_k, sigma, water  # noqa: E402

c = Check()
rows = [f for name, f in pdt_groups(c, "RPTQ1001.PDT") if name == "JO_DTK2"]
c.same("layer pieces from +3.00 down to -30.00", [rows[0]["00"], rows[-1]["01"]], ["3.00", "-30.00"])
for f in rows:
    top, bottom = float(f["00"]), float(f["01"])
    inner = (top + bottom) / 2
    where = f"{top:+.2f} to {bottom:+.2f}"
    c.near(f"{where}: sigma at the top", sigma(top), f["02"], 3)
    c.near(f"{where}: sigma at the bottom", sigma(bottom), f["03"], 3)
    c.near(f"{where}: surcharge", 10.0, f["04"], 3)
    if -12.0 < inner < -4.0:
        for z, code in ((top, "08"), (bottom, "09")):
            c.near(f"{where}: sigma + q - 2c at {z:+.2f}", sigma(z) + 10.0 - 2 * cohesion(z), f[code], 3)
        for z, code in ((top, "10"), (bottom, "11")):
            c.near(f"{where}: 0.5 (sigma + q) at {z:+.2f}", 0.5 * (sigma(z) + 10.0), f[code], 3)
    else:
        c.near(f"{where}: K cos(delta)", sand_k(30 if inner > -4.0 else 35), f["06"], 4)
    c.near(f"{where}: intensity at the top", persistent_active(top, inner), f["12"], 3)
    c.near(f"{where}: intensity at the bottom", persistent_active(bottom, inner), f["13"], 3)
c.near("residual water pressure", rnd(water(0.0), 3), pdt_values(c, "RPTQ1001.PDT", "RWL_KYO1", "02")[0], 3)
c.done()
