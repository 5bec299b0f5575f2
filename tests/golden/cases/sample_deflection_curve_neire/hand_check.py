# Hand check of the deflection-curve embedment: for a support depth L the wall is
# a beam on the tie (depth 0) and L; its rotation at L is (1/(EI·L))∫0^L M(x)·x dx
# (conjugate beam), M from statics of the net loads (overhang above the tie
# included). Zero of that integral by bisection; Simpson integration between the
# row boundaries. Persistent situation, case 0 (the first load table of the file).
# Inputs typed in from the project: tie +1.0, seabed -7.0, embedment factor 1.5, pile
# top +1.5, length unit 0.5; corrosion t1 5.0 / t2 1.0 mm, gamma_a 1.67 / 1.12, SYW390.
# Compared with NEIRE.SIK's first deflection embedment block, NEIRE.TRL's ZNEIR line
# and the section rows of NEIRE.TRL (tests/tools/section_hand.py).
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402
from deflection_curve import zero_rotation  # noqa: E402
from section_hand import check_sections  # noqa: E402

c = Check()
lines = c.text("GAIRYOK.DAT")
tie, seabed, factor, pile_top, unit = 1.0, -7.0, 1.5, 1.5, 0.5
rows = []
capture = False
for i, l in enumerate(lines):
    if l.startswith('$ たわみ曲線法荷重強度データ'):
        n = int(lines[i+1].strip())
        rows = []
        for k in range(n):
            v = [float(x) for x in lines[i+2+k].split()]
            rows.append((tie - v[0], tie - v[1], v[2], v[3]))
        break  # first block: persistent situation, case 0
top = rows[1][0]
L, T, RB, mmax = zero_rotation([r for r in rows if r[0] >= top], tie - seabed + 0.5, tie - seabed + 8.5)
print(f"zero rotation level {tie - L:.4f}, required embedment {(seabed - (tie - L))*factor:.4f}, "
      f"T {T:.3f}, R_B {RB:.3f}")
sik = [l.strip() for l in c.text("NEIRE.SIK")]
at = sik.index("$ たわみ曲線法根入れデータ[永続状態]")
zero = [float(v) for v in sik[at + 2 + int(sik[at + 1])].split()]
c.near("zero-rotation level", tie - L, zero[0], 3)
# NEIRE keeps its intermediate values to 3 decimals: a unit or two of the last place.
c.near("tie reaction T", T, zero[2], 3, slack=2)
c.near("lower support reaction R_B", RB, zero[3], 3, slack=2)
need = (seabed - (tie - L)) * factor
c.near("required embedment", need, sik[at + 3 + int(sik[at + 1])].split()[2], 3)
c.near("largest moment of the beam, persistent (NEIRE.TRL's ZSGM1)", mmax,
       trl_rows(c, "NEIRE.TRL", "ZSGM1")[-1][0], 3, slack=10)
zneir = trl_rows(c, "NEIRE.TRL", "ZNEIR")[0]
c.near("required toe level, persistent", seabed - need, zneir[0], 3)
length = math.ceil((pile_top - min(float(zneir[0]), float(zneir[1]))) / unit - 1e-9) * unit
c.near("adopted toe level (deeper requirement, length rounded up)", pile_top - length, zneir[2], 3)
# The example's wall is of SYW390 (yield 390 N/mm2): SP-VIL is the first row that passes.
c.same("a row passes", check_sections(c, "YAITA.D02", 5.0, 1.0, 3, (1.67, 1.12), 390.0) is not None, True)
c.done()
