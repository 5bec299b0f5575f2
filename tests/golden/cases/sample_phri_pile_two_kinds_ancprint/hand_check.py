# The PHRI example with the sheet pile's rate of reduction for the embedment's I at 0.80 (the
# section's I and Z at 1.00): two calculation kinds. The earthquake state's basic pile is worked
# here from the pile's data and the installed S-type standard curves (SGATA.MST), independent of
# the writer: the embedment's pair (′) of KOKEN4A, KOKEN6A, KOKEN6C and KOKEN6E, and the first
# zero point lm1 with the lengths it gives.
# Inputs: pipe pile φ900 (I 330034 cm4 before, 301502 after corrosion), E 200 kN/mm2, EI' with
# the embedment's 0.8 I; ks = 592 x 5.0^0.654 = 1696.1 with B 0.900 / 0.898 m; T = 1.6 x 241.741
# kN per pile (kB' = kB / 1000 and EI' = EI / 10^4 to 3 decimals); the protrusion h0 HIKAE found for the given distance (RPTQ3030 line 03);
# logarithms to d = 4 decimals. Column 4 of the curve file holds log(lm1 / h0), the rows log Ts
# in steps of 0.1.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_placements, pdt_values  # noqa: E402
from kpzround import rnd  # noqa: E402

c = Check()
lg = math.log10
d = 4
line = next(l for l in c.text("RPTQ3030.PDT") if l.startswith("03  突出長[変動状態(L1地震動)]"))
h0 = float(line.split("=")[1].split()[0])
T = rnd(1.6 * 241.741, 3)
k = rnd(592 * 5.0 ** 0.654, 1)
widths = (0.900, 0.898)
inertia = (330034.0, 301502.0)
curve = {}
for text in c.text("SGATA.MST"):
    if text and text[0] != "#":
        v = [float(x) for x in text.split(",")]
        curve[round(v[0], 1)] = v

four_a = pdt_placements(c, "RPTQ3032.PDT", "KOKEN4A.PFM")
six_a = pdt_placements(c, "RPTQ3032.PDT", "KOKEN6A.PFM")
six_c = pdt_placements(c, "RPTQ3032.PDT", "KOKEN6C.PFM")
six_e = pdt_placements(c, "RPTQ3032.PDT", "KOKEN6E.PFM")
c.same("two kinds on both corrosion states", (2, 2, 2, 2), (len(four_a), len(six_a), len(six_c), len(six_e)))
lm1 = None
for s, state in enumerate(("before", "after")):
    lRh = rnd(lg(h0), d)
    lRk = rnd(lg(rnd(rnd(k * widths[s], 3) / 1000, 3)), d)  # kB' = kB / 1000 to 3 decimals
    embedment_i = rnd(0.8 * inertia[s], 0)
    lREI2 = rnd(lg(rnd(200e6 * embedment_i * 1e-8 / 1e4, 3)), d)
    G2 = rnd(7 * lRh - lREI2 + 2 * lRk, d)
    lTs2 = rnd(lg(T) - G2, d)
    lower = math.floor(lTs2 * 10 + 1e-9) / 10
    upper = round(lower + 0.1, 1)
    dT = upper - lower
    dlm1 = curve[upper][3] - curve[lower][3]
    log_lm1 = rnd(curve[lower][3] + (lTs2 - lower) * dlm1 / dT, d)
    f4, f6a, f6c, f6e = four_a[s], six_a[s], six_c[s], six_e[s]
    c.near(f"{state}: log R_EI' of 0.8 I = {embedment_i:.0f} cm4", lREI2, f4[11], d)
    c.near(f"{state}: G' = 7 log Rh - log R_EI' + 2 log Rk", G2, f4[12], d)
    c.near(f"{state}: log Ts' = log T - G' (KOKEN6A)", lTs2, f6a[23], d)
    c.near(f"{state}: G' repeated on KOKEN6A", G2, f6a[22], d)
    for form, f in (("KOKEN6C", f6c), ("KOKEN6E", f6e)):
        c.near(f"{state}: {form} lower row log T下' {lower:.1f}", lower, f[25], 1)
        c.near(f"{state}: {form} ΔT'", dT, f[26], 1)
        c.near(f"{state}: {form} log lm1 of the lower row", curve[lower][3], f[10], 6)
        c.near(f"{state}: {form} Δ log lm1", dlm1, f[15], 6)
    c.near(f"{state}: KOKEN6C upper row log T上' {upper:.1f}", upper, f6c[24], 1)
    c.near(f"{state}: KOKEN6C log lm1 of the upper row", curve[upper][3], f6c[5], 6)
    c.near(f"{state}: KOKEN6E log Ts' as on KOKEN6A", lTs2, f6e[23], d)
    c.near(f"{state}: log lm1 = log lm1下 + (log Ts' - log T下') x Δ / ΔT'", log_lm1, f6e[19], d)
    if s == 0:
        # The first zero point is adopted before corrosion: lm1 = h0 x 10^(log lm1).
        lm1 = rnd(10 ** (log_lm1 + lRh), 3)
# RPTQ3030: the embedment's I reduced by 0.80, per pile like the pile's I above it: no form of
# the pipe pile's section properties (HKEKOU field 03, HKE_FS and YAITA_KL field 99) says "/m".
kl = pdt_placements(c, "RPTQ3030.PDT", "YAITA_KL.PFM")
c.same("one YAITA_KL", 1, len(kl))
for s, state in enumerate(("before", "after")):
    c.near(f"YAITA_KL {state} corrosion: I = 0.8 x {inertia[s]:.0f}", rnd(0.8 * inertia[s], 0), kl[0][6 + 2 * s], 0)
for form, code in (("HKEKOU.PFM", 3), ("HKE_FS.PFM", 99), ("YAITA_KL.PFM", 99)):
    c.holds(f"{form} prints the pipe pile's I per pile (no field {code:02d} '/m')",
            all(code not in f for f in pdt_placements(c, "RPTQ3030.PDT", form)))
c.near("RPTQ3032 lm1 (before corrosion)", lm1, pdt_values(c, "RPTQ3032.PDT", "KOKENLN", "00")[0], 3)
c.near("RPTQ3032 L = 1.5 lm1", rnd(1.5 * lm1, 3), pdt_values(c, "RPTQ3032.PDT", "KOKENLN", "01")[0], 3)
c.near("RPTQ3034 seismic length h0 + 1.5 lm1", rnd(h0 + 1.5 * lm1, 3),
       pdt_values(c, "RPTQ3034.PDT", "HKETLN1", "00")[1], 3)
c.done()
