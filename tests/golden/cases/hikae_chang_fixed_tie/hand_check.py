# Chang's method worked from the textbook formulas (tests/tools/chang_check.py): Mmax,
# stress and head displacement of both situations (HSGM1/2), the toe levels and the pile
# length (HNEIR) of the adopted SP-IIA with kh = 2000 N and the tie forces of NEIRE.
# The comparisons run on this case's own run (its folder), not on the recorded files.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import run_tools_for_case  # noqa: E402

run_tools_for_case("chang_check")
