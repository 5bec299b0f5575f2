# Hand check of the formula lines of the embedment pages against the numbers
# printed beside them, both sides and both states:
# - FRE_NE4 (balance-point layer): the form FRE_NE2 states p(x) = p1 + 2k·x with
#   k = (p2 - p1)/(2t); the moment about the tie point of the layer load down to
#   x is the integral of (p1 + 2k·s)(z1 + s) over 0..x, that is
#   (2k/3)x^3 + (p1/2 + k·z1)x^2 + p1·z1·x (plus the moment down to the layer
#   top), which the printed cubic's first three coefficients must be;
# - FRE_NMO2 (moment tables): each line states its resultant as 1/2 x p x t, so
#   the resultant printed is that positive product, and M = resultant x l.
# Usage: python3 hand_check.py [folder]; the folder holds the run's page files
# and forms/ (the program folder), by default this case's out/ and data/forms.
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "out")
# Installed forms are CP932; the source tree keeps them as UTF-8.
forms, forms_encoding = os.path.join(folder, "forms"), "cp932"
if not os.path.isdir(forms):
    forms, forms_encoding = os.path.join(here, "..", "..", "..", "..", "data", "forms"), "utf-8"


def placements(name, form):
    """The field dictionaries of every placement of form on page name."""
    with open(os.path.join(folder, name), encoding="cp932") as f:
        lines = [l.rstrip("\r\n") for l in f]
    out, current = [], None
    for line in lines:
        if line.startswith("$"):
            current = None
            if line[4:].split(" ")[0] == form and line[:2] in ("$0", "$1", "$2"):
                current = {}
                out.append(current)
        elif current is not None and len(line) >= 2 and line[:2].isdigit():
            current[int(line[:2])] = line[4:]
    return out


def num(text):
    return float(text.strip().rstrip("x"))


failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


with open(os.path.join(forms, "FRE_NE2.PFM"), encoding=forms_encoding, errors="replace") as f:
    stated = f.read()
check("p(x) = p1 + 2k･x" in stated and "k = (p2 - p1)/(2t)" in stated, "FRE_NE2 states " + stated.splitlines()[2])

checked = 0
for page in ("RPTQ1003.PDT", "RPTQ2003.PDT"):
    for side, f in enumerate(placements(page, "FRE_NE4.PFM")):
        p1, p2, t, k, z1 = num(f[5]), num(f[6]), num(f[7]), num(f[8]), num(f[2])
        cubic = [num(f[14 + i]) for i in range(4)]
        want_k = (p2 - p1) / (2 * t)
        check(abs(want_k - k) <= 0.0006, "%s side %d: k %.3f, (p2 - p1)/(2t) = %.4f" % (page, side, k, want_k))
        check(abs(2 * k / 3 - cubic[0]) <= 0.0015, "%s side %d: x^3 %.3f, 2k/3 = %.4f" % (page, side, cubic[0], 2 * k / 3))
        want_x2 = p1 / 2 + k * z1
        check(abs(want_x2 - cubic[1]) <= 0.002 * (1 + z1), "%s side %d: x^2 %.3f, %.4f" % (page, side, cubic[1], want_x2))
        check(abs(p1 * z1 - cubic[2]) <= 0.002 * (1 + z1), "%s side %d: x %.3f, p1·z1 = %.4f" % (page, side, cubic[2], p1 * z1))
        print("%s side %d: p1 %.3f p2 %.3f t %.3f k %.3f ((p2-p1)/(2t) %.4f) cubic %s" % (page, side, p1, p2, t, k, want_k, cubic))
        checked += 1
check(checked == 4, "balance-layer blocks found: %d" % checked)

lines = 0
for page in ("RPTQ1013.PDT", "RPTQ2013.PDT"):
    for f in placements(page, "FRE_NMO2.PFM"):
        p, t, r, arm, m = num(f[2]), num(f[3]), num(f[4]), num(f[5]), num(f[6])
        check(r >= 0, "%s line %s: resultant %s printed negative" % (page, f[0].strip(), f[4].strip()))
        check(abs(0.5 * p * t - r) <= 0.0015, "%s line %s: 1/2 x %.3f x %.3f = %.4f, printed %.3f" % (page, f[0].strip(), p, t, 0.5 * p * t, r))
        check(abs(r * arm - m) <= 0.0006 * (abs(r) + abs(arm)) + 0.002, "%s line %s: %.3f x %.3f, M %.3f" % (page, f[0].strip(), r, arm, m))
        lines += 1
print("moment-table lines checked:", lines)
check(lines > 0, "no moment-table lines")

for f in failures:
    print("MISMATCH:", f)
sys.exit(1 if failures else 0)
