"""The stress table of a proposed-model trial (%s_断面照査.csv) worked by hand from the
frame results (%s_0.CSV and %s_1.CSV: D, M1, M2, U1, T, then the anchorage's values) and
the sections: the wall gamma_a M1 / Z; an anchor sheet pile gamma_a Ma / Z; a raked pile
gamma_a (N / A + M / Z); the tie rod the design holds, sized as the anchorage engine sizes it from the engine's tensions,
d = 2 sqrt(gamma_a T / (pi fyk)) + the loss of diameter over both states, the first catalogue
rod above the larger d, and checked under the frame's tensions, sigma = gamma_a T / (pi (D -
loss)^2 / 4)."""
import math

from handcheck import data_lines

GAMMA = (1.67, 1.12)
ROD_GAMMA = (2.50, 1.67)


def blocks(c, stem, count):
    out = []
    for s in (0, 1):
        lines = [l.strip() for l in c.text(f"{stem}_{s}.CSV")]
        out.append([float(v) for v in lines[:count]])
    return out


def table(c, stem):
    rows = {}
    for line in c.text(f"{stem}_断面照査.csv"):
        cells = line.split(",")
        if len(cells) >= 7:
            rows[cells[0]] = cells
    return rows


def rod_for(c, tensions, loss=2.0, fyk=325.0):
    """The first catalogue rod (TIRDD.DAT) above the larger d of the two states; d to 0.01 mm."""
    d = max(round(2 * math.sqrt(g * t * 1000 / (math.pi * fyk)) + loss, 2) for g, t in zip(ROD_GAMMA, tensions))
    rods = data_lines(c.text("TIRDD.DAT"))
    return next(float(r.split()[1]) for r in rods[1:1 + int(rods[0].split()[0])] if float(r.split()[1]) > d), d


def check_tie_rod(c, stem, tensions, design_tensions, loss=2.0, fyk=325.0):
    """The table checks the design's own rod (sized from the anchorage engine's tensions,
    design_tensions) under the frame's tensions; returns (design rod, rod the frame alone needs)."""
    D, d = rod_for(c, design_tensions, loss, fyk)
    frame_rod, frame_d = rod_for(c, tensions, loss, fyk)
    print(f"design rod {D:g} (d {d:.2f}); the frame's tensions alone need {frame_rod:g} (d {frame_d:.2f})")
    area = round(math.pi * (D - loss) ** 2 / 4, 2)
    rows = c.csv(f"{stem}_断面照査.csv")
    c.near(f"tie rod net area of the {D:g} mm rod (cm2)", area / 100, next(r for r in rows if r[0] == "タイロッド" and len(r) == 5)[4], 4)
    stress = next(r for r in rows if r[0] == "タイロッド" and len(r) >= 7)
    for k, (g, t) in enumerate(zip(ROD_GAMMA, tensions)):
        c.near(f"tie rod stress [{k}] (rod {D:g} mm)", round(g * t * 1000 / area + 1e-9, 1), stress[1 + 3 * k], 1, slack=0.01)
        c.same(f"tie rod verdict [{k}]", "OK" if g * t * 1000 / area <= fyk else "OUT", stress[3 + 3 * k])
    return D, frame_rod


def check_stress(c, rows, name, k, value, fy):
    c.near(f"{name} stress [{k}]", value, rows[name][1 + 3 * k], 4)
    c.same(f"{name} verdict [{k}]", "OK" if value <= fy else "OUT", rows[name][3 + 3 * k])


def check_forces(c, stem, results):
    """The table's front-wall moment and tie tension are the frame's M1 and T of each situation."""
    rows = {r[0]: r for r in c.csv(f"{stem}_断面照査.csv") if len(r) == 5}
    for k, r in enumerate(results):
        c.near(f"front-wall Mmax in the table [{k}] = the frame's M1", abs(r[1]), rows["最大曲げモーメント_前面工"][2 + 2 * k], 3)
        c.near(f"tie tension in the table [{k}] = the frame's T", r[4], rows["タイロッド張力"][2 + 2 * k], 3)
