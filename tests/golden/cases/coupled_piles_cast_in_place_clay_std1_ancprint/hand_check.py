# The hard-clay bearing layer variant of coupled_piles_cast_in_place_std1_ancprint:
# that case's hand check with the clayey tip (qu 400 kN/m2, qd = 3 qu).
import os
import runpy
import sys

sys.argv = [sys.argv[0], sys.argv[1], "clay"]
runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                            "coupled_piles_cast_in_place_std1_ancprint", "hand_check.py"), run_name="__main__")
