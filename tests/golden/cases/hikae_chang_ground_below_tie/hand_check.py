# Chang's method with the ground below the tie (tests/tools/chang_check.py): Mmax,
# stress and head displacement (HSGM1/2) and the toe levels (HNEIR) of the adopted SP-IIIA
# with the protrusions 0.651 / 0.544 m.
# The comparisons run on this case's own run (its folder), not on the recorded files.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import run_tools_for_case  # noqa: E402

run_tools_for_case("chang_check")
