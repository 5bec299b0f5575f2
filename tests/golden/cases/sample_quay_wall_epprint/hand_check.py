# Hand check of the persistent earth-pressure coefficients against the formula the
# page states (forms JO_DTS1 and JO_DTJ: K = cos²(φ-ψ)·cos(δ+ψ) / (cos²ψ·cos(δ+ψ)·(1 ± √A)²),
# the horizontal component of Coulomb's coefficient), for every sandy layer of
# RPTQ1001 and RPTQ4001, with ψ = β = 0 and δ the design δd of the table header:
#   active  Ka·cos δ = cos²φ / (1 + √(sin(φ+δ)·sin φ / cos δ))²   (φ 30°, δ 15°: 0.2911;
#           Coulomb's Ka itself is 0.3014)
#   passive Kp·cos δ = cos²φ / (1 - √(sin(φ-δ)·sin φ / cos δ))²   (δ = -15°)
# The soil-constant headers print the entered δ (field 99) per side and situation.
# Usage: python3 hand_check.py [folder]; default this case's out/ and data/forms.
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "out")
forms, forms_encoding = os.path.join(folder, "forms"), "cp932"
if not os.path.isdir(forms):
    forms, forms_encoding = os.path.join(here, "..", "..", "..", "..", "data", "forms"), "utf-8"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


for form in ("JO_DTS1.PFM", "JO_DTJ.PFM"):
    with open(os.path.join(forms, form), encoding=forms_encoding, errors="replace") as f:
        text = f.read()
    check(text.count("cos(δ+ψ)") >= 2, form + " states K without the cos(δ+ψ) of its horizontal component")


def blocks(page):
    """Per side ("A" or "P"): the design δ and the rows of each form, in order."""
    with open(os.path.join(folder, page), encoding="cp932") as f:
        lines = [l.rstrip("\r\n") for l in f]
    sides, side, current = {}, None, None
    for line in lines:
        if line.startswith("$M3 主働土圧の算定"):
            side = sides.setdefault("A", {"rows": {}})
        elif line.startswith("$M3 受働土圧の算定"):
            side = sides.setdefault("P", {"rows": {}})
        elif line.startswith("$M3"):
            side = None
        if line.startswith("$"):
            current = None
            name = line[4:].split(" ")[0]
            if side is not None and line[:2] == "$0":
                current = {}
                side["rows"].setdefault(name, []).append(current)
        elif current is not None and line[:2].isdigit():
            current[int(line[:2])] = line[4:].strip()
    return sides


checked = 0
for page in ("RPTQ1001.PDT", "RPTQ4001.PDT"):
    for key, side in blocks(page).items():
        delta = math.radians(float(side["rows"]["JO_DTT1.PFM"][0][98]))
        constants = side["rows"]["JO_DTT2.PFM"]
        coefficients = side["rows"]["JO_DTK2.PFM" if key == "A" else "JU_DTP2.PFM"]
        column = 6 if key == "A" else 4
        for soil, coeff in zip(constants, coefficients):
            if soil[3].startswith("─"):
                continue
            phi = math.radians(float(soil[3]))
            if key == "A":
                k = math.cos(phi) ** 2 / (1 + math.sqrt(math.sin(phi + delta) * math.sin(phi) / math.cos(delta))) ** 2
            else:
                k = math.cos(phi) ** 2 / (1 - math.sqrt(math.sin(phi - delta) * math.sin(phi) / math.cos(delta))) ** 2
            printed = float(coeff[column])
            print("%s %s φ %s δd %.1f: K·cos δ %.4f, printed %.4f" % (page, key, soil[3], math.degrees(delta), k, printed))
            check(abs(k - printed) <= 0.00006, "%s %s layer %s: %.4f printed, %.5f by the formula" % (page, key, soil[0], printed, k))
            checked += 1
check(checked > 0, "no sandy layer found")

# The soil-constant headers: δ (99) is the angle entered for the side and
# situation (DOATSU.SIK header line 2: active and passive, persistent then
# seismic), δd (98) the design angle of the table; the slope has no place there.
sik = os.path.join(folder, "DOATSU.SIK")
if not os.path.exists(sik):
    sik = os.path.join(here, "in", "DOATSU.SIK")
with open(sik, encoding="cp932") as f:
    entered = [float(x) for x in f.read().splitlines()[1].split()[:4]]
for page, situation in (("RPTQ1001.PDT", 0), ("RPTQ2001.PDT", 1), ("RPTQ4001.PDT", 0), ("RPTQ5001.PDT", 1)):
    with open(os.path.join(folder, page), encoding="cp932") as f:
        lines = [l.rstrip("\r\n") for l in f]
    side, seen = None, 0
    for i, line in enumerate(lines):
        if line.startswith("$M3 主働土圧の算定"):
            side = 0
        elif line.startswith("$M3 受働土圧の算定"):
            side = 1
        if line[4:] in ("JO_DTT1.PFM", "JS_DTT1.PFM") and side is not None:
            want = entered[2 * situation + side]
            check(lines[i + 1] == "99  %5.1f" % want, "%s: %s under δ, entered %.1f" % (page, lines[i + 1], want))
            seen += 1
    print("%s: δ on %d soil-constant headers = the entered %.1f / %.1f" % (page, seen, entered[2 * situation], entered[2 * situation + 1]))
    check(seen == 4, "%s: %d soil-constant headers" % (page, seen))
for f in failures:
    print("MISMATCH:", f)
sys.exit(1 if failures else 0)
