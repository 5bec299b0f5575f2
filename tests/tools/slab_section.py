"""The anchor slab's reinforced-concrete check of a one-metre strip, limit-state method,
worked from the design formulas (bending capacity with the rectangular stress block,
shear capacity with the size, reinforcement and axial-force factors, crack width,
serviceability shear and concrete stress), every intermediate value rounded and kept.
  horizontal bars: M = T tlen / 12 / Be, V = T / 2 / Be with Be = 2 x thickness;
  vertical bars:   M = T H / 8 / tlen,   V = T / 2 / tlen with H the slab height."""
import math

from kpzround import rnd as m

BARS = [("D6", 6.35, 2.0), ("D10", 9.53, 3.0), ("D13", 12.7, 4.0), ("D16", 15.9, 5.0), ("D19", 19.1, 6.0),
        ("D22", 22.2, 7.0), ("D25", 25.4, 8.0), ("D29", 28.6, 9.0), ("D32", 31.8, 10.0), ("D35", 34.9, 11.0),
        ("D38", 38.1, 12.0), ("D41", 41.3, 13.0), ("D51", 50.8, 16.0)]
EC = {18: 22, 21: 23.5, 24: 25, 30: 28, 40: 31, 50: 33, 60: 35, 70: 37, 80: 38}
FYK = {0: 235, 1: 295, 2: 295, 3: 295, 4: 345, 5: 390}


def limit_state(direction, size, fck, grade, gnms, gnmc, gnmb, gnmi, gnmf, ten, top, bottom, thickness,
                cover, pitch, tlen, wlimk, wlim_flag, ec=0.0, es=0.0, fyk=0.0):
    """One strip of one state and one bar size. gnmb[(r, s)], gnmf[(c, s)], ten[(c, s)] as
    in the check's inputs; returns every value with the verdict."""
    ec = ec if ec >= 0.0001 else EC[fck]
    es = es if es >= 0.0001 else 200.0
    fyk = fyk if fyk >= 0.0001 else FYK[grade]
    fyd = [m(fyk / gnms[s], 2) for s in (0, 1)]
    fdcd = [m(fck / gnmc[s], 2) for s in (0, 1)]
    k1 = 1.3 if grade in (0, 1) else 1.0
    k2 = m(15 / (fdcd[1] + 20) + 0.7, 3)
    k3 = m(5 * 3 / 15, 3)
    n = m(es / ec, 2)
    be = 2 * thickness
    d = 100 * thickness - cover
    height = top - bottom
    tg = [ten[(0, s)] * gnmf[(0, s)] + ten[(1, s)] * gnmf[(1, s)] for s in (0, 1)]
    name, phi, perimeter = BARS[size]
    v = dict(name=name, n=n, be=be, d=d, tg=tg, fyd=fyd, fdcd=fdcd)
    v["As"] = As = m(phi * (phi * math.pi) / 4 * 1000 / pitch / 100, 2)
    v["U"] = m(perimeter * 10 * 1000 / pitch / 10, 1)
    v["p"] = p = m(As / 100 / d, 4)
    v["k"] = k = m(math.sqrt(2 * n * p + (n * p) ** 2) - n * p, 3)
    v["j"] = j = m(1 - k / 3, 3)
    if direction == 0:
        Md = [m(tg[s] * tlen / 12 / be, 3) for s in (0, 1)]
        Vd = [m(tg[s] / 2 / be, 3) for s in (0, 1)]
    else:
        Md = [m(tg[s] * height / 8 / tlen, 3) for s in (0, 1)]
        Vd = [m(tg[s] / 2 / tlen, 3) for s in (0, 1)]
    v["Md"], v["Vd"] = Md, Vd
    v["Mud"] = Mud = m(As / 10000 * fyd[0] * 1000 * d / 100 * (1 - p / 1.7 * fyd[0] * 1000 / fdcd[0] / 1000)
                       / gnmb[(0, 0)], 3)
    ans = [m(gnmi[0] * Md[0] / Mud, 2)]
    betad = min(m((100 / d) ** 0.25, 3), 1.5)
    betap = min(m((100 * p) ** (1 / 3), 3), 1.5)
    fvcd0 = m(0.2 * fdcd[0] ** (1 / 3), 2)
    v["Vyd"] = Vyd = m(betad * betap * fvcd0 * 100 * 100 * d / 1000 / gnmb[(1, 0)], 3)
    ans.append(m(gnmi[0] * Vd[0] / Vyd, 2))
    v["sigma_s"] = ss = m(Md[1] * 1e6 / As / 100 / j / d / 10, 2)
    w = k1 * (4 * cover * 10 + 0.7 * (pitch - phi)) * (ss / es / 1000 + 0.00015) / 10
    if wlim_flag:
        w *= 1.1 * k2 * k3
    ans.append(m(gnmi[1] * w, 6))
    v["Wlim"] = wlim = m(wlimk * cover, 6)
    fvcd1 = 0.2 * fdcd[1] ** (1 / 3)
    v["Vcd"] = Vcd = m(betad * betap * fvcd1 * 100 * 100 * d / 1000 / gnmb[(1, 1)], 3)
    ans.append(m(gnmi[1] * Vd[1] / Vcd / 0.7, 2))
    ans.append(m(gnmi[1] * 2 * Md[1] * 1e6 / k / j / 1000 / d / 10 / d / 10, 2))
    v["ans"] = ans
    v["ok"] = ans[0] <= 1 and ans[1] <= 1 and ans[2] <= wlim and ans[3] <= 1 and 0.4 * fck >= ans[4]
    return v


def smallest(direction, **inputs):
    for size in range(len(BARS)):
        v = limit_state(direction, size, **inputs)
        if v["ok"]:
            return size, v
    return len(BARS) - 1, v
