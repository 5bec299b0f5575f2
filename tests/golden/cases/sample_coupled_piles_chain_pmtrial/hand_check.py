# The coupled-pile example's section-check table: tie-rod and front-wall rows by hand.
# Inputs (in/CAL_HKE.DAT, HIKAE.ECJ's tail): material 3 (325 N/mm2), 50 years at
# 0.02 mm a year on both faces (loss 2 mm), tie factors 2.5 and 1.67, the engine's
# tensions 248.294 and 386.786 kN; the wall's Z 2990 cm3 after corrosion, factors
# 1.67 and 1.12, yield 295. The frame's forces are FRAMESOL's, read from the table.
# Usage: python3 hand_check.py [folder holding the run's output files]
import math, os, sys

here = os.path.dirname(os.path.abspath(__file__))
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "out")
table = os.path.join(folder, "sample_coupled_piles_pari_断面照査.csv")
rows = [line.rstrip("\r\n").split(",") for line in open(table, encoding="cp932")]
def row(label, width):
    return next(r for r in rows if r[0] == label and len(r) == width)

rods = [25, 28, 30, 32, 36, 38, 42, 46, 48, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100]
loss, strength, gamma_t = 2.0, 325.0, (2.5, 1.67)
def rod_for(tensions):
    need = max(round(2 * math.sqrt(g * t * 1000 / (math.pi * strength)) + loss, 2) for g, t in zip(gamma_t, tensions))
    return next(d for d in rods if d > need), need
net_area = lambda d: round((d - loss) ** 2 * math.pi / 4, 2)

engine_rod, engine_need = rod_for((248.294, 386.786))
design_area = net_area(engine_rod)
T = [float(x) for x in row("タイロッド張力", 5)[2::2]]
frame_rod, frame_need = rod_for(T)
print(f"engine rod {engine_rod} (d {engine_need}), area {design_area}; frame rod {frame_rod} (d {frame_need})")
assert engine_rod == 55 and design_area == 2206.18 and frame_rod == 50
# The design keeps the larger rod: the table shows its area and checks its stress.
assert abs(float(row("タイロッド", 5)[4]) - design_area / 100) < 5e-7
sigma = [round(g * t * 1000 / design_area + 1e-9, 1) for g, t in zip(gamma_t, T)]
tie = row("タイロッド", 7)
print("tie stress", sigma, "table", tie[1], tie[4])
assert [float(tie[1]), float(tie[4])] == sigma and [tie[3], tie[6]] == ["OK" if s <= strength else "OUT" for s in sigma]

Z, gamma_s, fy = 2990.0, (1.67, 1.12), 295.0
M = [float(x) for x in row("最大曲げモーメント_前面工", 5)[2::2]]
front = row("前面工", 7)
sf = [g * m * 1000 / Z for g, m in zip(gamma_s, M)]
print("front stress", [round(x, 4) for x in sf])
assert all(abs(float(front[1 + 3 * k]) - sf[k]) < 5e-6 for k in range(2))
assert [front[3], front[6]] == ["OK" if s <= fy else "OUT" for s in sf]
