# The persistent active earth-pressure table of the embedment part (RPTQ1001.PDT, one
# JO_DTK2 group per layer piece) worked by hand (tests/tools/quay_wall_pressure.py):
# levels, overburden sigma from the unit weights, the surcharge 10, K cos(delta) of the
# sands (0.2911, 0.2393), the clay's candidates sigma + q - 2c and 0.5 (sigma + q), and
# the adopted intensities; the residual water pressure (1.20 - 0.00) x 10.10 = 12.120.
# The persistent coefficients of every sandy layer of RPTQ1001 and RPTQ4001 against the formula
# the page states (forms JO_DTS1 and JO_DTJ: K = cos²(φ-ψ)·cos(δ+ψ) / (cos²ψ·cos(δ+ψ)·(1 ± √A)²),
# the horizontal component of Coulomb's coefficient), with ψ = β = 0 and δ the table's δd:
#   active  Ka·cos δ = cos²φ / (1 + √(sin(φ+δ)·sin φ / cos δ))²   (φ 30°, δ 15°: 0.2911;
#           Coulomb's Ka itself is 0.3014)
#   passive Kp·cos δ = cos²φ / (1 - √(sin(φ-δ)·sin φ / cos δ))²   (δ = -15°)
# The soil-constant headers print the entered δ (field 99) per side and situation.
import math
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


for form in ("JO_DTS1.PFM", "JO_DTJ.PFM"):
    c.holds(form + " states K with the cos(δ+ψ) of its horizontal component", c.form_text(form).count("cos(δ+ψ)") >= 2)


def sides(page):
    """Per side ("A" or "P"): the rows of each form of its $0 placements, in order."""
    found, side, current = {}, None, None
    for line in c.text(page):
        if line.startswith("$M3 主働土圧の算定"):
            side = found.setdefault("A", {})
        elif line.startswith("$M3 受働土圧の算定"):
            side = found.setdefault("P", {})
        elif line.startswith("$M3"):
            side = None
        if line.startswith("$"):
            current = None
            if side is not None and line[:2] == "$0":
                current = {}
                side.setdefault(line[4:].split(" ")[0], []).append(current)
        elif current is not None and line[:2].isdigit():
            current[int(line[:2])] = line[4:].strip()
    return found


sandy = 0
for page in ("RPTQ1001.PDT", "RPTQ4001.PDT"):
    for key, side in sides(page).items():
        delta = math.radians(float(side["JO_DTT1.PFM"][0][98]))
        coefficients = side["JO_DTK2.PFM" if key == "A" else "JU_DTP2.PFM"]
        for soil, coeff in zip(side["JO_DTT2.PFM"], coefficients):
            if soil[3].startswith("─"):
                continue
            phi = math.radians(float(soil[3]))
            root = math.sqrt(math.sin(phi + delta if key == "A" else phi - delta) * math.sin(phi) / math.cos(delta))
            k = math.cos(phi) ** 2 / (1 + root if key == "A" else 1 - root) ** 2
            c.near(f"{page} {key} layer {soil[0]} (φ {soil[3]}, δd {math.degrees(delta):.1f}): K·cos δ", k,
                   coeff[6 if key == "A" else 4], 4, slack=0.6)
            sandy += 1
c.holds(f"sandy layers found: {sandy}", sandy > 0)

# δ (99) of each soil-constant header is the angle entered for its side and situation
# (DOATSU.SIK header line 2: active and passive, persistent then seismic); δd (98) is the
# table's design angle; the slope has no place there.
entered = [float(x) for x in c.case_input("DOATSU.SIK")[1].split()[:4]]
for page, situation in (("RPTQ1001.PDT", 0), ("RPTQ2001.PDT", 1), ("RPTQ4001.PDT", 0), ("RPTQ5001.PDT", 1)):
    lines, side, seen = c.text(page), None, 0
    for i, line in enumerate(lines):
        if line.startswith("$M3 主働土圧の算定"):
            side = 0
        elif line.startswith("$M3 受働土圧の算定"):
            side = 1
        if line[4:] in ("JO_DTT1.PFM", "JS_DTT1.PFM") and side is not None:
            c.same(f"{page}: δ under the soil-constant header", "99  %5.1f" % entered[2 * situation + side], lines[i + 1])
            seen += 1
    c.holds(f"{page}: {seen} soil-constant headers (4 expected)", seen == 4)
c.done()
