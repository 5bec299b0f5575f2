#!/usr/bin/env python3
"""Variant inputs made from the golden cases, run through build/bin in a scratch folder
and compared with the independent recomputations of slab_check, chang_check (formulas)
and coupled_check.  Needs a build; not part of CTest.
Run: python3 tests/tools/variants_check.py [bin folder]"""
import math
import sys

import variant
from kpzround import rnd as r
from tally import Tally

BIN = next((a for a in sys.argv[1:] if a != "-v"), None)
tally = Tally(22, 14, "11.3f")
check = tally.check


# 1. Anchor slab: replacement soil phi 35 instead of 40 and design seismic coefficient 0.20.
def slab_edit(lines):
    variant.set_value(lines, "$土の内部摩擦角", "35.0")
    variant.set_value(lines, "$設計震度", "0.20")
    # the replacement-soil table's first layer (the slab lies in it)
    i = lines.index("$土質定数データテーブル[置換え土層]")
    for j in range(i, i + 12):
        if lines[j].rstrip().endswith("$内部摩擦角"):
            lines[j] = "35.0 $内部摩擦角"
            break


def slab_variant():
    import slab_check
    codes, trl, sik = variant.run("sample_anchor_slab_hikae", slab_edit, bin_dir=BIN)
    check("slab phi35 k0.20", "exit codes", sum(codes), 0, 0)
    for k in (0, 1):
        Pa, Pp = slab_check.slab(k, phi=35.0, k=0.20)
        line = [float(x) for x in trl[f"HBNF{k + 1}"][0]]
        check("slab phi35 k0.20", f"HBNF{k + 1}.Rp", line[0], r(Pp, 3), 0.0005)
        check("slab phi35 k0.20", f"HBNF{k + 1}.Sd", line[1],
              r((Pa + slab_check.R[k]) * slab_check.GI[k], 3), 0.0005)


# 1b. Anchor slab in clay: the replacement soil's first layer made a clay of c = 20 (no
#     gradient), persistent situation only.  Active side by the comparison method (the
#     larger of Kc sigma with Kc 0.5 and sigma - 2c), passive sigma + 2c; as everywhere in
#     the system the intensities are formed at the layer ends (+1.2 and -4.0) and taken
#     linearly in between, so the kink where the two active formulas cross (-2.6) is not
#     followed: the slab (+0.5 .. -1.0) gets 25.599 / 35.026 where the exact diagram has
#     24.665 / 32.090 (Pa 45.469 instead of 42.566, on the safe side).
def slab_clay_edit(lines):
    variant.set_value(lines, "$検討SW", "1")
    i = lines.index("$土質定数データテーブル[置換え土層]")
    values = {"$土性": " 2", "$内部摩擦角": "0.0", "$基準粘着力": "20.000", "$粘着勾配": "0.000"}
    for j in range(i, i + 14):
        for label, v in values.items():
            if lines[j].rstrip().endswith(label):
                lines[j] = f"{v} {label}"


def slab_clay_variant():
    codes, trl, sik = variant.run("sample_anchor_slab_hikae", slab_clay_edit, bin_dir=BIN)
    check("slab clay c20", "exit codes", sum(codes), 0, 0)
    import slab_check
    q, c, top, bot = 10.0, 20.0, 18 * 1.8, 18 * 1.8 + 9.9 * 5.2
    # the clay layer runs from the residual water +1.2 down 5.2 m; the slab is the example's
    height = slab_check.SLAB_TOP - slab_check.SLAB_BOTTOM

    def at_slab(pt, pb):
        return [pt + (pb - pt) * (1.2 - z) / 5.2 for z in (slab_check.SLAB_TOP, slab_check.SLAB_BOTTOM)]
    pa = at_slab(*(max(0.5 * (s + q), s + q - 2 * c) for s in (top, bot)))
    pp = at_slab(top + 2 * c, bot + 2 * c)
    Pa = sum(r(p * height / 2, 3) for p in pa)
    Pp = sum(r(p * height / 2, 3) for p in pp)
    line = [float(x) for x in trl["HBNF1"][0]]
    check("slab clay c20", "HBNF1.Rp", line[0], r(Pp, 3), 0.0005)
    check("slab clay c20", "HBNF1.Sd", line[1], r((Pa + 155.184) * 2.5, 3), 0.0005)


# 2. Chang: kh = 1500 N (switch 3, N 10), reduced to 3/4, given protrusions 1.0 / 1.5 m.
def chang_edit(lines):
    variant.set_value(lines, "$kh,ks,kc計算SW", " 3")
    variant.set_value(lines, "$Ｋ値の低減SW", " 1")
    variant.set_value(lines, "$突出長(常時)", "1.000")
    variant.set_value(lines, "$突出長(地震時)", "1.500")


# The anchor sheet piles the Chang variants may adopt, in the catalogue's order: I before
# and after corrosion (cm4/m), Z after corrosion (cm3/m).
ANCHOR_PILES = {"SP-ⅡA": (10600, 8190, 689), "SP-ⅢA": (22800, 19100, 1280), "SP-ⅣA": (41600, 36200, 1970),
                "SP-ⅤL": (63000, 56900, 2890)}


def adopted_pile(trl):
    """I1, I2 and Z2 of the section of HIKAE.TRL's last HDNMN line."""
    return ANCHOR_PILES[trl["HDNMN"][-1][2].strip('"')]


def chang_variant():
    import chang_check
    codes, trl, sik = variant.run("sample_quay_wall_hikae", chang_edit, bin_dir=BIN)
    check("chang kh1500N h0", "exit codes", sum(codes), 0, 0)
    kh = r(3 * r(1500 * 10, 1) / 4, 1)
    name = trl["HDNMN"][-1][2]
    I1, I2, Z2 = adopted_pile(trl)
    print(f"     adopted {name}; kh {kh}")
    for k, (H, g, h0, key) in enumerate(((155.184, 1.67, 1.0, "HSGM1"), (241.741, 1.12, 1.5, "HSGM2"))):
        c = chang_check.chang(H, kh, kh, 1, 1, I1, I2, Z2, g, h0)
        line = [float(x) for x in trl[key][-1]]
        check("chang kh1500N h0", key + ".M", line[0], c["m"], 0.0005)
        check("chang kh1500N h0", key + ".sigma", line[1], c["s"], 0.05)
        check("chang kh1500N h0", key + ".y", line[3], c["y"], 0.0005)
        check("chang kh1500N h0", f"HNEIR.toe{k}", float(trl["HNEIR"][0][k]), 1.0 - h0 - c["emb"], 0.0005)


# 2b. Chang with kh by the Fukuoka-Uto chart (switch 7: 6910 N^0.406) and the correlation
#     formula (switch 8: 3910 N^0.733), N 10, no protrusion.
def chang_kh_variant(switch, kh):
    import chang_check

    def edit(lines):
        variant.set_value(lines, "$kh,ks,kc計算SW", f" {switch}")
    codes, trl, sik = variant.run("sample_quay_wall_hikae", edit, bin_dir=BIN)
    name = f"chang kh switch {switch}"
    check(name, "exit codes", sum(codes), 0, 0)
    I1, I2, Z2 = adopted_pile(trl)
    for k, (H, g, key) in enumerate(((155.184, 1.67, "HSGM1"), (241.741, 1.12, "HSGM2"))):
        c = chang_check.chang(H, kh, kh, 1, 1, I1, I2, Z2, g, 0)
        line = [float(x) for x in trl[key][-1]]
        check(name, key + ".M", line[0], c["m"], 0.0005)
        check(name, key + ".sigma", line[1], c["s"], 0.05)
        check(name, key + ".y", line[3], c["y"], 0.0005)


# 2c. Chang on a wall with kh by the road-bridge formula from E0 (switch 6, E0 28000, the
#     converted loading width of walls 10 m, alpha by default 4 and 8).
def chang_e0_variant():
    import chang_check

    def edit(lines):
        variant.set_value(lines, "$kh,ks,kc計算SW", " 6")
        variant.set_value(lines, "$Ｎ値･Ｎ値増加率", "28000.0")
        variant.set_value(lines, "$(道路橋)矢板壁の場合の換算載荷幅", "10.0")
    codes, trl, sik = variant.run("sample_quay_wall_hikae", edit, bin_dir=BIN)
    name = "chang road-bridge E0"
    check(name, "exit codes", sum(codes), 0, 0)
    kh = [r(a * 28000 / 0.3 * (10.0 / 0.3) ** -0.75, 1) for a in (4, 8)]
    print(f"     road-bridge kh of the wall {kh}")
    I1, I2, Z2 = adopted_pile(trl)
    for k, (H, g, key) in enumerate(((155.184, 1.67, "HSGM1"), (241.741, 1.12, "HSGM2"))):
        c = chang_check.chang(H, kh[k], kh[k], 1, 1, I1, I2, Z2, g, 0)
        line = [float(x) for x in trl[key][-1]]
        check(name, key + ".M", line[0], c["m"], 0.0005)
        check(name, key + ".sigma", line[1], c["s"], 0.05)
        check(name, key + ".y", line[3], c["y"], 0.0005)


# 2d. Chang with the displacement check: allowable 1.0 / 1.5 cm.  SP-IIA moves 1.155 cm,
#     so the next row whose head displacement stays within both limits is adopted.
def chang_displacement_variant():
    import chang_check

    def edit(lines):
        variant.set_value(lines, "$許容変位量SW", " 1")
        variant.set_value(lines, "$許容変位量(常時)", "1.00")
        variant.set_value(lines, "$許容変位量(地震時)", "1.50")
    codes, trl, sik = variant.run("sample_quay_wall_hikae", edit, bin_dir=BIN)
    name = "chang displacement"
    check(name, "exit codes", sum(codes), 0, 0)
    check(name, "HTTRL", float(trl["HTTRL"][0][0]), 1, 0)
    # every row HIKAE tried, in the catalogue's order
    for i, (I1, I2, Z2) in zip(range(len(trl["HSGM1"])), ANCHOR_PILES.values()):
        cs = [chang_check.chang(H, 20000, 20000, 1, 1, I1, I2, Z2, g, 0)
              for H, g in ((155.184, 1.67), (241.741, 1.12))]
        for k, key in enumerate(("HSGM1", "HSGM2")):
            line = [float(x) for x in trl[key][i]]
            check(name, f"{key}[{i}].y", line[3], cs[k]["y"], 0.0005)
            check(name, f"{key}[{i}].limit", line[4], (1.0, 1.5)[k], 0)
        if cs[0]["y"] <= 1.0 and cs[1]["y"] <= 1.5:
            check(name, "adopted row", len(trl["HDNMN"]), i + 1, 0)
            break


# 3. Coupled piles: N 15 (kh 30000), rakes 20 / 5 degrees, moment in the ground only,
#    design seismic coefficient 0.20.
def coupled_edit(lines):
    variant.set_value(lines, "$Ｎ値", "15.0")
    variant.set_value(lines, "$控え組杭モーメント計算方法", " 1")
    variant.set_value(lines, "$設計震度", "0.20")
    variant.set_value(lines, "$傾斜角", "20.0", 0)
    variant.set_value(lines, "$傾斜角", "5.0", 1)


def coupled_variant():
    import coupled_check as cc
    codes, trl, sik = variant.run("sample_coupled_piles_hikae", coupled_edit, bin_dir=BIN)
    check("coupled N15 20/5", "exit codes", sum(codes), 0, 0)
    sec = cc.pipe(600, 12)
    t1, t2 = 20.0, 5.0
    # the seismic horizontal load with kh_s 0.20
    H, V = cc.cap_loads()
    H[1] = r((24 * 1.5 + 18 + 5.0) * 3.0 * cc.B * 0.20 + cc.R[1] * cc.B, 3)
    L1 = r(21.0 / math.cos(math.radians(t1)), 3)
    L2 = r(21.0 / math.cos(math.radians(t2)), 3)
    K1 = r(sec["A"] * cc.E / L1, 3)
    K2 = r(3 * sec["A"] * cc.E / (2 * L2), 3)
    khs = (r(30000 * cc.incl(t1), 1), r(30000 * cc.incl(-t2), 1))
    betas = [r((k * sec["D"] / 4 / sec["EI"]) ** 0.25, 3) for k in khs]
    Kh = [r(k * sec["D"] / 2 / b, 3) for k, b in zip(khs, betas)]
    print(f"     kh {khs}, beta {betas}, K {K1} {K2}, Kh {Kh}")
    for k, key in ((0, "HSGM1"), (1, "HSGM2")):
        P0, Q0, P1, Q1, v, h = cc.solve(H[k], V[k], t1, t2, K1, K2, Kh[0], Kh[1])
        for j, (P, Q) in enumerate(((P0, Q0), (P1, Q1))):
            M = abs(r(-0.3224 * Q / betas[j], 3))
            sig = r((abs(r(P, 3)) / sec["Ac"] / 1e3 + M * 1e3 / sec["Zc"]) * (1.67, 1.12)[k], 1)
            line = [float(x) for x in trl[key][j]]
            check("coupled N15 20/5", f"{key}.P{j}", line[0], P, 0.0015)
            check("coupled N15 20/5", f"{key}.sig{j}", line[1], sig, 0.051)
            check("coupled N15 20/5", f"{key}.v", line[3], r(v * 100, 2), 0.0051)
            check("coupled N15 20/5", f"{key}.h", line[4], r(h * 100, 2), 0.0051)


# 4. Anchor slab with the ship's traction (500 kN over 4 ties) and the persistent situation
#    only; the front wall's condition files with traction come from the coupled traction case.
def slab_traction_edit(lines):
    variant.set_value(lines, "$検討SW", "1")
    variant.set_value(lines, "$けん引時フラグ", " 1")
    variant.set_value(lines, "$けん引力", "500.000")


def slab_traction_variant():
    import slab_check
    codes, trl, sik = variant.run(
        "sample_anchor_slab_hikae", slab_traction_edit, bin_dir=BIN,
        overlay=[("coupled_piles_traction_hikae", n) for n in ("CAL_DAT.DAT", "CAL_NIR.DAT")])
    check("slab traction", "exit codes", sum(codes), 0, 0)
    check("slab traction", "no HBNF2", "HBNF2" in trl, 0, 0)
    Pa, Pp = slab_check.slab(0)          # the traction case takes the persistent pressures
    T = r(500 / 4 / 1.6 + 155.184, 3)    # R2 of NEIRE's traction case equals R0 here
    for key, (pa, pp, t, gi) in (("HBNF1", (Pa, Pp, 155.184, 2.5)), ("HBNF3", (Pa, Pp, T, 2.0))):
        line = [float(x) for x in trl[key][0]]
        check("slab traction", key + ".Rp", line[0], r(pp, 3), 0.0005)
        check("slab traction", key + ".Sd", line[1], r((pa + t) * gi, 3), 0.0005)


# 3a. Coupled piles with the residual water at +2.5, above the cap top +2.0: the cap is
#     buoyant as a whole for the vertical load, the soil on it submerged below +2.5; the
#     seismic inertia takes the unbuoyed cap and the saturated soil.
def coupled_water_variant():
    import coupled_check as cc

    def edit(lines):
        variant.set_value(lines, "$残留水位", "2.50")
    codes, trl, sik = variant.run("sample_coupled_piles_hikae", edit, bin_dir=BIN)
    name = "coupled water +2.5"
    check(name, "exit codes", sum(codes), 0, 0)
    sec = cc.pipe(600, 12)
    cap = r((24 - cc.GW) * 1.5, 3)
    soil_v, soil_s = 18 * 0.5 + 9.9 * 0.5, 18 * 0.5 + 20 * 0.5
    V = [r((cap + soil_v + q) * 3.0 * cc.B, 3) for q in (10.0, 5.0)]
    H = [r(cc.R[0] * cc.B, 3), r((24 * 1.5 + soil_s + 5.0) * 3.0 * cc.B * 0.15 + cc.R[1] * cc.B, 3)]
    K1 = r(sec["A"] * cc.E / r(21.0 / math.cos(math.radians(15)), 3), 3)
    K2 = r(3 * sec["A"] * cc.E / (2 * r(21.0 / math.cos(math.radians(10)), 3)), 3)
    khs = (r(20000 * cc.incl(15), 1), r(20000 * cc.incl(-10), 1))
    betas = [r((k * sec["D"] / 4 / sec["EI"]) ** 0.25, 3) for k in khs]
    Kh = [r(k * sec["D"] / 2 / b, 3) for k, b in zip(khs, betas)]
    for k, key in ((0, "HSGM1"), (1, "HSGM2")):
        P0, Q0, P1, Q1, v, h = cc.solve(H[k], V[k], 15, 10, K1, K2, Kh[0], Kh[1])
        for j, P in enumerate((P0, P1)):
            line = [float(x) for x in trl[key][j]]
            check(name, f"{key}.P{j}", line[0], P, 0.0015)


# 3b. Coupled piles with the push-in pile's head spring flag 1: the pull-out pile takes it
#     too, so both axial springs are 2 A E / L.
def coupled_spring_variant():
    import coupled_check as cc

    def edit(lines):
        variant.set_value(lines, "$杭頭軸方向ばね係数フラグ(押し込み杭)", " 1")
    codes, trl, sik = variant.run("sample_coupled_piles_hikae", edit, bin_dir=BIN)
    check("coupled spring 1", "exit codes", sum(codes), 0, 0)
    sec = cc.pipe(600, 12)
    H, V = cc.cap_loads()
    K1 = r(2 * sec["A"] * cc.E / r(21.0 / math.cos(math.radians(15)), 3), 3)
    K2 = r(2 * sec["A"] * cc.E / r(21.0 / math.cos(math.radians(10)), 3), 3)
    khs = (r(20000 * cc.incl(15), 1), r(20000 * cc.incl(-10), 1))
    betas = [r((k * sec["D"] / 4 / sec["EI"]) ** 0.25, 3) for k in khs]
    Kh = [r(k * sec["D"] / 2 / b, 3) for k, b in zip(khs, betas)]
    for k, key in ((0, "HSGM1"), (1, "HSGM2")):
        P0, Q0, P1, Q1, v, h = cc.solve(H[k], V[k], 15, 10, K1, K2, Kh[0], Kh[1])
        for j, (P, Q, th) in enumerate(((P0, Q0, 15), (P1, Q1, 10))):
            M0 = abs(r(0.5 * Q / (betas[j] * math.cos(math.radians(th))), 3))
            M = max(M0, abs(r(-0.3224 * Q / betas[j], 3)))
            sig = r((abs(r(P, 3)) / sec["Ac"] / 1e3 + M * 1e3 / sec["Zc"]) * (1.67, 1.12)[k], 1)
            line = [float(x) for x in trl[key][j]]
            check("coupled spring 1", f"{key}.P{j}", line[0], P, 0.0015)
            check("coupled spring 1", f"{key}.sig{j}", line[1], sig, 0.051)
            check("coupled spring 1", f"{key}.v", line[3], r(v * 100, 2), 0.0051)
            check("coupled spring 1", f"{key}.h", line[4], r(h * 100, 2), 0.0051)


# 3c. Driven piles on a clay bearing layer: the sand below -12.0 made a clay of c = 50 (no
#     gradient): skin friction c l, tip 6 c At.
def clay_tip_edit(lines):
    i = [j for j, l in enumerate(lines) if l.rstrip().endswith("$土層上限の標高")][2]
    values = {"$土性": " 2", "$内部摩擦角": "0.0", "$基準粘着力": "50.000", "$粘着勾配": "0.000",
              "$土層の平均N値": "0.0"}
    for j in range(i, i + 13):
        for label, v in values.items():
            if lines[j].rstrip().endswith(label):
                lines[j] = f"{v} {label}"


def clay_tip_variant():
    import bearing_check as bc
    codes, trl, sik = variant.run("sample_coupled_piles_hikae", clay_tip_edit, bin_dir=BIN)
    check("driven clay tip", "exit codes", sum(codes), 0, 0)
    tip = (-12.0, None, 0.0, (50.0, 50.0), (2, 2))
    L = (r(20.5 / math.cos(math.radians(15)), 3), r(20.5 / math.cos(math.radians(10)), 3))
    P = {key: [float(trl[key][0][0]), float(trl[key][1][0])] for key in ("HSGM1", "HSGM2")}
    for n, key in enumerate(("1", "2")):
        P0, P1 = P["HSGM" + key]
        b0 = bc.bearing(1, 0, 15.0, L[0], P0, n, bc.pipe_section(), (30, 35, 1), bc.GAM[key],
                        tip_layer=tip)
        b1 = bc.bearing(1, 1, 10.0, L[1], P1, n, bc.pipe_section(), (30, 35, 1), bc.GAM[key],
                        tip_layer=tip)
        got = [float(x) for x in trl["HSIJ" + key][0]]
        check("driven clay tip", f"HSIJ{key}.Rd0", got[1], b0["Rd"], 0.05)
        check("driven clay tip", f"HSIJ{key}.Rd1", got[3], b1["Rd"], 0.05)
        if n == 0:
            neg = b0
    got = [float(x) for x in trl["HNEGA"][0]]
    check("driven clay tip", "HNEGA.lim1", got[1], neg["lim1"], 0.05)
    check("driven clay tip", "HNEGA.lim2", got[3], neg["lim2"], 0.05)


# 3d. Inner-excavation piles with tip treatment 3 (p1 60, cut to 50) and the skin-friction
#     rule 1 (sand 2N, clay 0.8 c).
def inner_edit(lines):
    i = lines.index(" 1 ", lines.index("0.0 $裏込め土勾配"))
    lines[i] = " 2 "
    lines[i + 1] = " 3  60  30  60  30  1 "


def inner_variant():
    import bearing_check as bc
    codes, trl, sik = variant.run("sample_coupled_piles_hikae", inner_edit, bin_dir=BIN)
    check("inner exc. kind 3", "exit codes", sum(codes), 0, 0)
    L = (r(20.5 / math.cos(math.radians(15)), 3), r(20.5 / math.cos(math.radians(10)), 3))
    P = {key: [float(trl[key][0][0]), float(trl[key][1][0])] for key in ("HSGM1", "HSGM2")}
    for n, key in enumerate(("1", "2")):
        P0, P1 = P["HSGM" + key]
        b0 = bc.bearing(2, 0, 15.0, L[0], P0, n, bc.pipe_section(), (60, 30), bc.GAM[key],
                        rule=1, kind=3)
        b1 = bc.bearing(2, 1, 10.0, L[1], P1, n, bc.pipe_section(), (60, 30), bc.GAM[key],
                        rule=1, kind=3)
        got = [float(x) for x in trl["HSIJ" + key][0]]
        check("inner exc. kind 3", f"HSIJ{key}.Rd0", got[1], b0["Rd"], 0.05)
        check("inner exc. kind 3", f"HSIJ{key}.Rd1", got[3], b1["Rd"], 0.05)
        if n == 0:
            neg = b0
    got = [float(x) for x in trl["HNEGA"][0]]
    check("inner exc. kind 3", "HNEGA.lim1", got[1], neg["lim1"], 0.05)
    check("inner exc. kind 3", "HNEGA.lim2", got[3], neg["lim2"], 0.05)


if __name__ == "__main__":
    slab_traction_variant()
    slab_variant()
    slab_clay_variant()
    chang_variant()
    chang_kh_variant(7, r(6910 * 10 ** 0.406, 1))
    chang_kh_variant(8, r(3910 * 10 ** 0.733, 1))
    chang_e0_variant()
    chang_displacement_variant()
    coupled_variant()
    coupled_water_variant()
    coupled_spring_variant()
    clay_tip_variant()
    inner_variant()
    print("variants:", "FAIL" if tally.fails else "all agree", f"({tally.fails} mismatches)")
    sys.exit(1 if tally.fails else 0)
