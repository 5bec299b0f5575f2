# Chang's method for the H pile with the road-bridge kh from N (tests/tools/chang_check.py):
# kh iterated from kH = alpha E0 / 0.3 (BH / 0.3)^-3/4, Mmax, stress, head displacement
# (HSGM1/2), toe levels (HNEIR) and both distances (T_LEN) from lm1 / 3.
# The comparisons run on this case's own run (its folder), not on the recorded files.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import run_tools_for_case  # noqa: E402

run_tools_for_case("chang_check")
