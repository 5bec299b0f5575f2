#!/usr/bin/env python3
"""Rowe's reduction worked by hand for the adopted user section of this case,
from its line in KOUYAITA.APD (101,"追加矢板A",I 52000,Z 2600,...) reduced by
the 80 % rate, on the free-earth-support results of the same run: the stress case
as a simple beam from the tie (+1.0) to the design sea bed (-7.0), where the
condition files end the moment range and put the virtual sea bed, under
GAIRYOK.DAT's net loads (tests/tools/free_earth_beam.py); the balance depths as in
sample_quay_wall_neire's hand check. Compared with NEIRE.TRL's section rows and
NEIRE.DAT's reduced tie reactions; the row tried before, SP-IIIW, fails."""
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from free_earth_beam import simple_beam, stress_cases  # noqa: E402
from handcheck import Check, trl_rows  # noqa: E402

chk = Check()
names = trl_rows(chk, "NEIRE.TRL", "ZDNMN")
s1, s2 = trl_rows(chk, "NEIRE.TRL", "ZSGM1"), trl_rows(chk, "NEIRE.TRL", "ZSGM2")
neire = [l.strip() for l in chk.text("NEIRE.DAT")]
reactions = [float(neire[i + 1].split()[1]) for i, l in enumerate(neire)
             if l.startswith("$ 断面計算用フリーアースサポート法矢板反力データ")]

def r(x, n):
    return float(Decimal(repr(x)).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))

E, k, H = 200.0, 200.0, 1.0 - (-7.0)          # kN/mm2, MN/m3, tie level 1.0 to seabed -7.0
I0, Z0, rate = 52000.0, 2600.0, 0.80
I1, Z1 = r(I0 * rate, 0), r(Z0 * rate, 0)      # after "corrosion" by the reduction rate
gamma = [1.67, 1.12]; fy = 295.0
mmax, tie = [], []
for s, (net, virtual) in enumerate(stress_cases(chk, 1.0)):
    chk.near(f"virtual sea bed below the tie [{s}] is the design sea bed's", H, virtual, 3)
    t, z, m = simple_beam(net, H)
    print(f"situation {s}: simple beam to -7.0: T {t:.3f}, zero shear at {1.0 - z:.4f}, Mmax {m:.3f}")
    mmax.append(r(m, 3)); tie.append(r(t, 3))
# NEIRE keeps its intermediate values to 3 decimals (the seismic Mmax 464.042 of NEIRE.SIK
# against the exact 464.035): the reduced moments agree to about ten units of the last place.
SLACK_M = 10
depth = [6.474, 7.153]                          # free-earth-support depth below the seabed
coef = {'tie': [(1.8259, 0.6232), (2.3174, 0.5514)], 'm': [(3.8625, 0.2255), (4.5647, 0.1329)],
        'd': [(4.951, 0.2486), (5.0916, 0.2591)]}
rho = r(H**4 / E / 1000 / I1 / 1e-8, 3); w = r(k * rho, 3)      # corrected section: I after
rho_e = r(H**4 / E / 1000 / I0 / 1e-8, 3); we = r(k * rho_e, 3)  # embedment: I before
print('rho', rho, 'omega', w, "rho'", rho_e, "omega'", we)
for s in (0, 1):
    tf = r(coef['tie'][s][0] * w**-0.2 + coef['tie'][s][1], 4)
    mf = r(coef['m'][s][0] * w**-0.2 + coef['m'][s][1], 4)
    dr = r(coef['d'][s][0] * we**-0.2 - coef['d'][s][1], 4)
    m = r(mmax[s] * mf, 3); t = r(tie[s] * tf, 3)
    sigma = r(abs(m) * gamma[s] * 1e3 / Z1, 1)
    ratio = r(depth[s] / H, 4)
    print(f'situation {s}: tie factor {tf} moment factor {mf} reduced M {m} reduced T {t} '
          f'sigma {sigma} ({"OK" if sigma <= fy else "OUT"}) depth ratio {ratio} vs Rowe {dr} '
          f'({"free earth governs" if ratio >= dr else "Rowe governs"})')
    chk.near(f"adopted user section: reduced Mmax [{s}]", m, (s1, s2)[s][-1][0], 3, slack=SLACK_M)
    chk.near(f"adopted user section: stress [{s}]", sigma, (s1, s2)[s][-1][1], 1)
    chk.near(f"reduced tie reaction [{s}]", t, reactions[s], 3)
chk.near("adopted user section: Z after the reduction rate", Z1, names[-1][1], 0)
chk.same("adopted row", "追加矢板A", names[-1][2].strip('"'))

# The row before it, SP-IIIW of YAITA.D04 (16,"SP-ⅢW",1800,134.33,167.91,201.49,...,I 32400),
# fails: corrosion by rates x 50 years with cathodic protection of the mud zone,
# P = (1 - 0.9) x 30 + (50 - 30) = 23 years: t1 = 0.1 x 23 = 2.3, t2 = 0.02 x 50 = 1.0;
# t2/t1 = 0.43, k between 0.25 and 0.5; the residual-section rule scales Z and I by
# the ratio round2(Z/Z0) and cuts them to 3 digits.
t1, t2 = r(0.1 * 23, 2), 1.0
q = r(t2 / t1, 2); kk = 167.91 + (201.49 - 167.91) / 0.25 * (q - 0.25)
zr = r(r(1800 - kk * t1, 0) / 1800, 2)
z, i = 1800 * zr, int(32400 * zr / 100) * 100
rho = r(H**4 / E / 1000 / i / 1e-8, 3); w = r(k * rho, 3)
for s in (0, 1):
    mf = r(coef['m'][s][0] * w**-0.2 + coef['m'][s][1], 4)
    m = r(mmax[s] * mf, 3)
    sigma = r(m * gamma[s] * 1e3 / z, 1)
    print(f'SP-IIIW situation {s}: Z {z} I {i} omega {w} reduced M {m} sigma {sigma} ({"OK" if sigma <= fy else "OUT"})')
    chk.near(f"SP-IIIW reduced M [{s}]", m, (s1, s2)[s][0][0], 3, slack=SLACK_M)
    chk.near(f"SP-IIIW stress [{s}]", sigma, (s1, s2)[s][0][1], 1)
    chk.same(f"SP-IIIW over fy [{s}]", True, float((s1, s2)[s][0][1]) > fy)
chk.near("SP-IIIW residual Z", z, names[0][1], 0)
chk.same("rows tried", ["SP-ⅢW", "追加矢板A"], [n[2].strip('"') for n in names])
chk.done()
