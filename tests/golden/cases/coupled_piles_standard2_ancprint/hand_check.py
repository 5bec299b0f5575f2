# The coupled piles of coupled_piles_decomposition_hikae's inputs under design standard 2,
# run again here: the two-force decomposition of the cap loads along the pile axes and the
# piles' stresses recomputed by hand (tests/tools/coupled_check.py), and the axial forces
# of HIKAE.TRL printed on the chapter's axial-force page (HKMVC2) for both states.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, check_perimeter_symbol, pdt_values, run_tools_for_case, trl_rows  # noqa: E402

c = Check()
run_tools_for_case("coupled_check", as_case="coupled_piles_decomposition_hikae", check=c)
push = pdt_values(c, "RPTQ3030.PDT", "HKMVC2", "04")
pull = pdt_values(c, "RPTQ3030.PDT", "HKMVC2", "05")
rows = {key: [r for r in trl_rows(c, "HIKAE.TRL", key)] for key in ("HSGM1", "HSGM2")}
for k, key in enumerate(("HSGM1", "HSGM2")):
    c.near(f"{key}: push-in axial force on HKMVC2", float(rows[key][0][0]), push[k], 3)
    c.near(f"{key}: pull-out axial force on HKMVC2", float(rows[key][1][0]), pull[k], 3)
# Standard 2: the negative-friction page names the perimeter Ｕ.
check_perimeter_symbol(c)
c.done()
