# The coupled raked piles of coupled_piles_traction_hikae's inputs, run again here: HIKAE.TRL
# recomputed by hand and every design resistance of its bearing lines printed on the
# bearing page; the working is tests/golden/hand_checks/coupled_piles_report.py.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "hand_checks"))
import coupled_piles_report  # noqa: E402

coupled_piles_report.check("coupled_piles_traction_hikae")
