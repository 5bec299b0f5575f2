# The persistent distance between front wall and anchor slab drawn by hand from
# the layer angles of the case (HIKAE.SIK's tie-length layer blocks, case 0):
#   front wall's active side: clay 45.0° below -4.0, sand 56.9° above;
#   replacement soil (land side of the backfill face): 63.2° active, 16.6° passive.
# Levels: tie +1.0 (depth 0), ground +3.0, residual water +1.2, design seabed -7.0,
# slab bottom -1.0; backfill face from (+3.0, x 6.0) to (-4.0, x 10.2).
# Every run is rounded to 3 decimals, as the program rounds each segment.
from math import tan, radians

def run(height, angle):
    return round(height / tan(radians(angle)), 3)

depth = lambda level: 1.0 - level
# Active plane from the seabed up through the clay to the layer bound at -4.0.
x = run(depth(-7.0) - depth(-4.0), 45.0)
# Up through the sand (divided at the residual water) to the backfill face:
x += run(depth(-4.0) - depth(1.2), 56.9)
x_rwl = x
# plane  x = x_rwl + (z_rwl - z)/tan 56.9, face x = 6.0 + 0.6 (z - depth(3.0))
z_rwl = depth(1.2)
k = 1 / tan(radians(56.9))
z_face = round((x_rwl + k * z_rwl - 6.0 + 0.6 * depth(3.0)) / (0.6 + k), 3)
active = x + run(z_rwl - z_face, 56.9) + run(z_face - depth(3.0), 63.2)
# Passive plane of the slab from the ground down to the slab bottom in the replacement soil.
passive = run(depth(1.2) - depth(3.0), 16.6) + run(depth(-1.0) - depth(1.2), 16.6)
print(f"face met at level {1.0 - z_face:.3f}; distance {active + passive:.3f} m")
