# The sample quay wall's frame run worked by statics (tests/tools/frame_statics.py): the
# wall as a free body per metre under CALDATA's loads (FORCE), the point load 12 kN per
# tie and the tie force per tie over the tie spacing 1.6 m at the tie level 11.5 m above
# the seabed, and the embedded springs of PREAC; every wall moment of OUTPUT must follow,
# the forces must balance, and each spring's p must follow from its node's displacement.
# The largest wall moment 334.250 kN.m/m lies close to NEIRE's free-earth-support Mmax of
# the same case (335.261, sample_quay_wall_neire's hand check).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from frame_statics import check_wall  # noqa: E402
from handcheck import Check  # noqa: E402

c = Check()
T, largest = check_wall(c, tie_level=11.5, tie_spacing=1.6)
result = [l.strip() for l in c.text("sample_quay_wall_pari.TXT")]
c.near("result file: largest wall moment (statics)", largest, result[0], 2)
c.near("result file: tie force", T, result[3], 3)
c.near("largest wall moment against NEIRE's 335.261 (within 1 %)", 1.0, largest / 335.261, 2)
c.done()
