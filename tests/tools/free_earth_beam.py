"""The stress case of the free-earth-support method worked from EPCALC's GAIRYOK.DAT: the
wall as a simple beam from the tie to a chosen level (the virtual or the design sea bed)
under the net loads of the moment data, each trapezoid integrated exactly; the tie
reaction, the level of zero shear below the tie and Mmax."""
from handcheck import data_lines


def stress_cases(c, tie):
    """Per situation: (net load rows (depth top, depth bottom, p top, p bottom) below the
    tie, depth of the virtual sea bed below the tie) of GAIRYOK.DAT's case 1."""
    data = data_lines(c.text("GAIRYOK.DAT"))
    pos = 1  # header

    def table():
        nonlocal pos
        n = int(data[pos])
        pos += 1
        rows = []
        for _ in range(n):
            v = [float(x) for x in data[pos].split()]
            pos += 1
            rows.append((tie - v[0], tie - v[1], v[2], v[3]))
        return rows

    out = []
    for _ in range(2):
        for case in range(3):
            pos += 1  # water switch
            nf = int(data[pos])
            pos += 1 + 2 * nf
            for _ in range(4):
                table()  # active, passive, and both ground-reaction tables
            nm = int(data[pos])
            pos += 1
            net = []
            for _ in range(nm):
                v = [float(x) for x in data[pos].split()]
                pos += 2
                net.append((tie - v[0], tie - v[1], v[2], v[3]))
            pos += 1  # totals
            virtual = tie - float(data[pos].split()[7])
            pos += 1
            if case == 1:
                out.append((net, virtual))
    return out


def force(rows, depth):
    f = 0.0
    for z1, z2, p1, p2 in rows:
        if depth <= z1:
            break
        b, k = min(z2, depth), (p2 - p1) / (z2 - z1)
        f += p1 * (b - z1) + k * (b - z1) ** 2 / 2
    return f


def moment(rows, depth):
    """Moment about the tie of the loads down to depth."""
    m = 0.0
    for z1, z2, p1, p2 in rows:
        if depth <= z1:
            break
        b, k = min(z2, depth), (p2 - p1) / (z2 - z1)
        F = lambda z: p1 * z * z / 2 + k * (z ** 3 / 3 - z1 * z * z / 2)
        m += F(b) - F(z1)
    return m


def simple_beam(net, span):
    """(tie reaction, depth of zero shear, Mmax) of the beam from the tie down to span."""
    lower = moment(net, span) / span
    tie = force(net, span) - lower
    lo, hi = 1e-9, span
    for _ in range(200):
        mid = (lo + hi) / 2
        if tie - force(net, mid) > 0:
            lo = mid
        else:
            hi = mid
    return tie, lo, tie * lo - (lo * force(net, lo) - moment(net, lo))

