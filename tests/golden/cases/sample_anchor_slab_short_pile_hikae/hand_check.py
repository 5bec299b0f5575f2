# The anchor slab worked from the Coulomb / seismic-coefficient formulas (tests/tools/slab_check.py):
# the slab forces and their check (HBNF1, HBNF2) and the distances (T_LEN) with failure
# angles from a numerical wedge search.
# The comparisons run on this case's own run (its folder), not on the recorded files.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import run_tools_for_case  # noqa: E402

run_tools_for_case("slab_check")
