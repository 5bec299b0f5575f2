# The formula lines of the embedment pages against their numbers: the same
# checks as sample_quay_wall_embprint/hand_check.py (see there), on this run.
import os
import runpy
import sys

here = os.path.dirname(os.path.abspath(__file__))
if len(sys.argv) < 2:
    sys.argv.append(os.path.join(here, "out"))
runpy.run_path(os.path.join(here, "..", "sample_quay_wall_embprint", "hand_check.py"), run_name="__main__")
