"""The stress table of a proposed-model trial (%s_断面照査.csv) worked by hand from the
frame results (%s_0.CSV and %s_1.CSV: D, M1, M2, U1, T, then the anchorage's values) and
the sections: the wall gamma_a M1 / Z; an anchor sheet pile gamma_a Ma / Z; a raked pile
gamma_a (N / A + M / Z); the tie rod as the anchorage engine sizes it, d = 2 sqrt(gamma_a T /
(pi fyk)) + the loss of diameter over both states, the first catalogue rod above the larger
d, sigma = gamma_a T / (pi (D - loss)^2 / 4)."""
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


def check_tie_rod(c, rows, tensions, loss=2.0, fyk=325.0):
    d = [2 * math.sqrt(g * t * 1000 / (math.pi * fyk)) + loss for g, t in zip(ROD_GAMMA, tensions)]
    rods = data_lines(c.text("TIRDD.DAT"))
    D = next(float(r.split()[1]) for r in rods[1:1 + int(rods[0].split()[0])] if float(r.split()[1]) > max(d))
    area = math.pi * (D - loss) ** 2 / 4
    for k, (g, t) in enumerate(zip(ROD_GAMMA, tensions)):
        c.near(f"tie rod stress [{k}] (rod {D:g} mm)", round(g * t * 1000 / area, 1), rows["タイロッド"][1 + 3 * k], 1)
        c.same(f"tie rod verdict [{k}]", "OK" if g * t * 1000 / area <= fyk else "OUT", rows["タイロッド"][3 + 3 * k])


def check_stress(c, rows, name, k, value, fy):
    c.near(f"{name} stress [{k}]", value, rows[name][1 + 3 * k], 4)
    c.same(f"{name} verdict [{k}]", "OK" if value <= fy else "OUT", rows[name][3 + 3 * k])
