# The persistent case of the coupled-pile example by hand: the cap loads, the
# springs, a 2 x 2 stiffness solve for the cap displacement, the piles' axial
# forces, moments and σ, and the push-in pile's Ru and Rd from the layers.
# Inputs are the project's values (in/CAL_HKE.DAT) and the tie reaction
# R0 = 155.184 kN/m of NEIRE.DAT; only the corroded section modulus Z = 2923 cm3
# of the pipe is taken from the section routine (line f of the pile lines).
import os
import sys
from math import sin, cos, tan, pi, sqrt, exp, atan, radians

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, trl_rows  # noqa: E402

chk = Check()
sgm1 = trl_rows(chk, "HIKAE.TRL", "HSGM1")
r3 = lambda x: round(x + 1e-12, 3)
r1 = lambda x: round(x + 1e-12, 1)

# Levels: tie +1.0 (depth 0), ground +3.0, residual water +1.2; cap +2.0 to +0.5, 3.0 m wide.
B, R0 = 1.6, 155.184
zt, zb, zw = -1.0, 0.5, -0.2
soil_on_cap = 1.0 * 18.0                       # sand +3.0 to +2.0, wet
cap = r3(24.0 * (zw - zt)) + r3((24.0 - 10.1) * (zb - zw))  # dry over the water, buoyant below
V = r3((cap + soil_on_cap + 10.0) * 3.0 * B)   # surcharge 10 kN/m2, factors 1.0
H = r3(R0 * B)
print(f"V0 {V:.3f}  H0 {H:.3f}")

# Piles: pipe 600 x 12, push-in raked 15°, pull-out 10°, toes at -20.0, E = 200 kN/mm2.
D, t, E = 0.6, 0.012, 200.0
A = round((D**2 - (D - 2*t)**2) * pi / 4, 5)
Ac = round((0.598**2 - (D - 2*t)**2) * pi / 4, 5)   # corroded: 1 mm on each face, 2 mm off D
I = round(pi * (60**4 - 57.6**4) / 64)               # cm4
EI = E * 1e6 * I * 1e-8
theta = [15.0, 10.0]
L = [r3(21.0 / cos(radians(a))) for a in theta]      # tie (depth 0) to toe (depth 21)
kh = 2000 * 10                                       # from N = 10
factor = [0.98 - 0.024 * 15, 1 + 0.034 * 10]         # +15° push-in, -10° pull-out
khi = [r1(kh * f) for f in factor]
beta = [r3(sqrt(sqrt(k * D / 4 / EI))) for k in khi]
K = [r3(A * E * 1e6 / L[0]), r3(1.5 * A * E * 1e6 / L[1])]   # head springs: end bearing, friction (sand)
Kh = [r3(k * D / 2 / b) for k, b in zip(khi, beta)]
print("kh", khi, "beta", beta, "K", K, "Kh", Kh)

# [a b; b d] (h, v) = (H, V): P0 = K1(v c1 + h s1), Q0 = Kh1(h c1 − v s1),
# P1 = K2(v c2 − h s2), Q1 = Kh2(h c2 + v s2) and the cap's equilibrium.
s1, c1 = sin(radians(theta[0])), cos(radians(theta[0]))
s2, c2 = sin(radians(theta[1])), cos(radians(theta[1]))
a = K[0]*s1*s1 + K[1]*s2*s2 + Kh[0]*c1*c1 + Kh[1]*c2*c2
b = K[0]*s1*c1 - K[1]*s2*c2 - Kh[0]*s1*c1 + Kh[1]*s2*c2
d = K[0]*c1*c1 + K[1]*c2*c2 + Kh[0]*s1*s1 + Kh[1]*s2*s2
det = a*d - b*b
h, v = (d*H - b*V) / det, (a*V - b*H) / det
P = [K[0]*(v*c1 + h*s1), K[1]*(v*c2 - h*s2)]
Q = [Kh[0]*(h*c1 - v*s1), Kh[1]*(h*c2 + v*s2)]
Z, gamma_i = 2923.0, 1.67
for p in range(2):
    m0 = 0.5 * Q[p] / (beta[p] * cos(radians(theta[p])))
    mmax = exp(-atan(1)) * sqrt(2) * (-Q[p] / (2 * beta[p]))
    M = max(abs(m0), abs(mmax))
    sigma = (abs(P[p]) / Ac / 1000 + M * 1000 / Z) * gamma_i
    print(f"pile {p}: P {P[p]:.3f}  Q {Q[p]:.3f}  M {M:.3f}  sigma {sigma:.1f}")
    chk.near(f"pile {p} axial force (persistent)", P[p], sgm1[p][0], 3)
    chk.near(f"pile {p} stress (persistent)", sigma, sgm1[p][1], 1)

# Push-in pile, driven: from the cap bottom (depth 0.5) through sand N 10 to depth 5,
# clay c = 30 + 2 (z - 5) to depth 13, the bearing sand N 30 to the toe at 21.
cs = cos(radians(theta[0]))
seg = [4.5 / cs, 8.0 / cs, 8.0 / cs]
fs = r1(2 * seg[0] * 10) + r1(2 * seg[2] * 30)
fc = r1(seg[1] * (30 + 46) / 2)
U, At = r3(pi * D), r3(pi * D * D / 4)
Nm = r1((30 + 35) / 2)
Ru = r1((fs + fc) * U + 300 * Nm * At * 1.0)
Rd = r1(Ru * 0.4)
print(f"push-in Ru {Ru:.1f}  Rd {Rd:.1f}")
chk.near("push-in pile Rd (persistent)", Rd, trl_rows(chk, "HIKAE.TRL", "HSIJ1")[0][1], 1)

# The persistent distance with the virtual fixed point of the push-in pile, 1/β
# along its axis below the tie: its depth S = cos 15° / β starts the passive plane
# and its offset h = sin 15° / β is added to the distance (the tie stays level,
# the cap's tie being at the front wall's). Angles from the case's tie-length
# layer blocks: active 45.0° in the clay below -4.0, 56.9° in the sand above;
# passive 20.7° in the sand. The planes meet at the ground (+3.0).
run = lambda height, angle: r3(height / tan(radians(angle)))
S, h = cos(radians(15)) / beta[0], r3(sin(radians(15)) / beta[0])
active = run(3.0, 45.0) + run(5.2, 56.9) + run(1.8, 56.9)   # seabed -7.0 to -4.0, to +1.2, to +3.0
passive = run(r3(S + 0.2), 20.7) + run(1.8, 20.7)             # depth S up to +1.2 (depth -0.2), to +3.0
print(f"distance: S {S:.3f}  h {h:.3f}  L0 {active + passive + h:.3f}")
chk.near("persistent distance", active + passive + h, trl_rows(chk, "HIKAE.TRL", "T_LEN")[0][0], 3)
chk.done()
