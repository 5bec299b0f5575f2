# The Rowe-spring model (hand-written CALDATA: tie from 8.0 m on the wall to 7.2 m at
# the anchor 20 m away, spacing 2.0 m; the wall's horizontal pull is T cos(alpha) / W).
# Worked by statics (tests/tools/frame_statics.py): the wall as a free body per metre
# under the loads of FORCE, the point loads and the tie force per tie over the tie
# spacing at the tie level, and the embedded springs of PREAC; every wall moment of
# OUTPUT must follow, the forces must balance, and each spring's p must follow from its
# node's displacement by the spring law.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from frame_statics import check_wall  # noqa: E402
from handcheck import Check  # noqa: E402

c = Check()
check_wall(c, tie_level=8.0, tie_spacing=2.0, tie_cos=20.0 / (20.0 ** 2 + 0.8 ** 2) ** 0.5)
c.done()
