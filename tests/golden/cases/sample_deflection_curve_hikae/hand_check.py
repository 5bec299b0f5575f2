# Hand check of the deflection-curve example's tie rod, wales and HIKAEBAN.DAT from
# NEIRE.DAT's reactions (tests/tools/tie_wale.py): traction case with 350 kN shared
# by 2 ties, otherwise the quay wall's inputs (B 1.6, gamma_a 2.5 / 1.67, fyk 325,
# 50 years x 0.02 mm/year; wales gamma_a 1.67 / 1.12, fyd 235, divisor 10), typed in
# from CAL_HKE.DAT. NEIRE.DAT carries moment curves after the case blocks (method 2).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402
from tie_wale import check_tie_and_wales  # noqa: E402

c = Check()
check_tie_and_wales(c, 1.6, 2, 1, 350.0, 2, [2.5, 1.67, 1.67], [325.0] * 3, 50, 0.02, [1.67, 1.12, 1.12],
                    [235.0] * 3, 10.0, 50, 0.02, method=2)
c.done()
