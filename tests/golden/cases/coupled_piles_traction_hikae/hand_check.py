# The coupled raked piles worked by hand (tests/tools/coupled_check.py and bearing_check.py):
# cap loads, springs, the rigid cap solved on four springs (or the two-force decomposition),
# each pile's axial force, stress and cap displacement (HSGM lines), the distances (T_LEN)
# where the tool checks them, and the bearing, pull-out and negative-friction lines
# (HSIJ, HNEGA) from the layers by the installation method's rules.
# The comparisons run on this case's own run (its folder), not on the recorded files.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import run_tools_for_case  # noqa: E402

run_tools_for_case("coupled_check", "bearing_check")
