# The trial's last analysis (hand-written CALDATA: tie at 8.5 m above the seabed, level
# to the anchor, spacing 1.6 m).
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
check_wall(c, tie_level=8.5, tie_spacing=1.6)
c.done()
