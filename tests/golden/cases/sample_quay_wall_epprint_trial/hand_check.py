# The residual water pressure on every pressure page: (R.W.L. - L.W.L.) x gamma_w =
# (1.20 - 0.00) x 10.10 = 12.120 kN/m2 (RWL_KYO1: gamma_w, R.W.L., L.W.L. and pw), the
# sample quay wall's values typed in from its conditions; the working is
# tests/golden/hand_checks/residual_water_pages.py.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "hand_checks"))
import residual_water_pages  # noqa: E402

residual_water_pages.check(gamma_w=10.10, rwl=1.20, lwl=0.00)
