# The sample quay wall with its superstructure top raised to +3.50 above the ground +3.00
# (pile top +1.50 inside the coping, tie +1.00), run through the chain. Typed in from the
# project: those levels, the seabed -7.0, length unit 0.5, gamma 1.5 / 1.2, SP-VIL (Z 2990,
# fy 295, gamma_a 1.67 / 1.12).
# - The moment curves of NEIRE.SIK (フリーアースサポート法曲げモーメントデータ, both states)
#   start at the top of the superstructure, +3.50, and fall row by row, at most 0.5 m apart,
#   down to the virtual seabed the wall spans to (GAIRYOK.DAT: -7.000, -8.138); every row's
#   moment is the simple beam's from the tie to that seabed under GAIRYOK.DAT's net loads
#   (tests/tools/free_earth_beam.py), zero above the ground where no load acts.
# - ZM_ZMT00/01.PZK draw every row: the drawing rule worked here on its own (axis step from
#   the largest |M|, x = 250 + trunc((R - M) 3600 / 2R), y = 1000 + trunc((3.5 - level)
#   5000 / range)); each row is a stroke end within one unit, every stroke inside the frame,
#   the depth labels every 0.5 m from 3.500 and the last row's level at the axis' foot.
# - EMBPRINT's closing page and formula lines (tests/tools/embedment_pages.py).
# - The anchorage: no load acts above the ground, so the tie reactions and HIKAE.SIK are the
#   sample's but for the superstructure level, and ANCPRINT's pages are the sample's.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from embedment_pages import check_embedment_pages, check_formula_lines  # noqa: E402
from free_earth_beam import force, moment, simple_beam, stress_cases  # noqa: E402
from handcheck import Check  # noqa: E402

SUPERSTRUCTURE, GROUND, TIE = 3.5, 3.0, 1.0
STATES = ("永続状態", "変動状態")

c = Check()
sik = [line.strip() for line in c.text("NEIRE.SIK")]


def curve(state):
    """(level, moment) of rows 0 to n - 1 and the maximum row of the state's first curve."""
    at = sik.index(f"$ フリーアースサポート法曲げモーメントデータ[{state}]")
    n, max_row = [int(v) for v in sik[at + 1].split()[:2]]
    rows = [[float(v) for v in sik[at + 2 + r].split()] for r in range(n + 2)]
    return [(r[0], r[2]) for r in rows[:n]], (rows[max_row][0], rows[max_row][2])


def axis(largest):
    """(step, count): the first of 0.1, 0.2, 0.25, 0.5 times a power of ten with 3 to 5
    steps a side reaching the first multiple of the step above the largest |M|."""
    base = 0.01
    while True:
        for multiple in (10, 20, 25, 50):
            s = base * multiple
            above = s * (math.trunc(largest / s) + 1)
            for count in (3, 4, 5):
                if count * s >= above - 1e-9:
                    return s, count
        base *= 10


def figure(name):
    """Depth labels (y, text), curve strokes and the Mmax text and leader of a diagram."""
    lines = c.text(name)
    labels, strokes, mmax, leader = [], [], None, None
    in_curve = False
    for i, line in enumerate(lines):
        v = line.split()
        if line == "#   ﾓｰﾒﾝﾄ Ｍ":
            in_curve = True
        elif v[:1] == ["K"] and not in_curve and int(v[2]) >= 1000:
            labels.append((int(v[2]), lines[i + 1]))
        elif v[:1] == ["L"] and in_curve and v[6] == "3":
            strokes.append(tuple(int(x) for x in v[1:5]))
        elif v[:1] == ["L"] and in_curve and v[6] == "2":
            leader = (int(v[1]), int(v[2]))
        elif line.startswith("Mmax="):
            mmax = line
    return labels, strokes, mmax, leader


mmax_hand = (335.261, 634.776)  # the sample's maxima, hand-checked in sample_quay_wall_neire
for s, (state, (net, span)) in enumerate(zip(STATES, stress_cases(c, TIE))):
    rows, (max_level, max_moment) = curve(state)
    levels = [level for level, _ in rows]
    seabed = TIE - span
    c.near(f"[{state}] first row at the top of the superstructure", SUPERSTRUCTURE, levels[0], 3)
    c.near(f"[{state}] last row at the virtual seabed", seabed, levels[-1], 3)
    c.holds(f"[{state}] {len(levels)} rows falling, at most 0.5 m apart",
            all(0 < a - b <= 0.5 + 1e-6 for a, b in zip(levels, levels[1:])))
    c.holds(f"[{state}] a row at the ground +3.00 and at the tie +1.00", GROUND in levels and TIE in levels)
    tie, zero_shear, mmax = simple_beam(net, span)
    worst = max(abs(tie * max(TIE - lv, 0) - ((TIE - lv) * force(net, TIE - lv) - moment(net, TIE - lv)) - m)
                for lv, m in rows)
    c.holds(f"[{state}] every row's moment is the simple beam's (T {tie:.3f}) within 0.02: worst {worst:.4f}",
            worst <= 0.02)
    c.holds(f"[{state}] no moment above the ground", all(m == 0.0 for lv, m in rows if lv >= GROUND))
    c.near(f"[{state}] Mmax, the sample's", mmax_hand[s], max_moment, 3)
    c.near(f"[{state}] Mmax by the simple beam", mmax, max_moment, 2)
    c.near(f"[{state}] level of Mmax", TIE - zero_shear, max_level, 3)

    name = f"ZM_ZMT0{s}.PZK"
    labels, strokes, mmax_text, leader = figure(name)
    step, count = axis(max(abs(m) for _, m in rows))
    r_axis = step * count
    top, bottom = levels[0], levels[-1]
    depth_factor = 5000 / abs(top - bottom)
    x_of = lambda m: 250 + math.trunc((r_axis - m) * 3600 / (2 * r_axis))
    y_of = lambda level: 1000 + math.trunc((top - level) * depth_factor)
    ends = {(x1, y1) for x1, y1, _, _ in strokes} | {(x2, y2) for _, _, x2, y2 in strokes}
    missed = [lv for lv, m in rows
              if not any(abs(x - x_of(m)) <= 1 and abs(y - y_of(lv)) <= 1 for x, y in ends)]
    c.holds(f"{name}: axis ±{r_axis:g} ({count} steps of {step:g}); every row a stroke end, missed {missed}",
            not missed)
    c.holds(f"{name}: the curve runs from y 1000 to y 6000, inside the frame (100..4000, 300..6200)",
            min(min(y1, y2) for _, y1, _, y2 in strokes) == 1000 and max(max(y1, y2) for _, y1, _, y2 in strokes) == 6000
            and all(100 <= x <= 4000 for x1, _, x2, _ in strokes for x in (x1, x2)))
    # Labels every 0.5 m from the top while short of the foot; one closer to the foot than
    # 1.5 text heights (90 units) keeps its tick only; then the foot's own level.
    want = []
    d = 0.0
    while abs(top - bottom) - d >= 0.0001:
        if abs(6000 - y_of(top - d)) >= 90:
            want.append((y_of(top - d), f"{top - d:.3f}"))
        d += 0.5
    want.append((6000, f"{bottom:.3f}"))
    c.same(f"{name}: depth labels", want, labels)
    c.same(f"{name}: Mmax label", f"Mmax={max_moment:10.3f}(kN･m/m)", mmax_text)
    c.same(f"{name}: its leader starts at the maximum's point", (x_of(max_moment), y_of(max_level)), leader)

check_embedment_pages(c, TIE, 1.5, 0.5, -7.0, (1.5, 1.2), ((335.261, 1.67, 2990, 295.0), (634.776, 1.12, 2990, 295.0)))
check_formula_lines(c)

cases = os.path.join(c.case, "..")
with open(os.path.join(cases, "sample_quay_wall_hikae", "out", "HIKAE.SIK"), "rb") as f:
    sample = f.read().split(b"\r\n")
with open(c.path("HIKAE.SIK"), "rb") as f:
    mine = f.read().split(b"\r\n")
changed = [k + 1 for k, (a, b) in enumerate(zip(sample, mine)) if a != b]
c.holds(f"HIKAE.SIK is the sample's but for line 8, lines changed: {changed}",
        len(sample) == len(mine) and changed == [8])
c.same("HIKAE.SIK line 8 opens with the superstructure top", "3.500000", mine[7].split()[0].decode())
for page in sorted(os.listdir(os.path.join(cases, "sample_quay_wall_ancprint", "out"))):
    if page.endswith(".PDT"):
        with open(os.path.join(cases, "sample_quay_wall_ancprint", "out", page), "rb") as a, open(c.path(page), "rb") as b:
            c.holds(f"ANCPRINT {page} is the sample's", a.read() == b.read())
c.holds("CONDPRINT and EPPRINT wrote their chapters", os.path.exists(c.path("RPTQ1000.PDT")) and os.path.exists(c.path("RPTQ1001.PDT")))
c.done()
