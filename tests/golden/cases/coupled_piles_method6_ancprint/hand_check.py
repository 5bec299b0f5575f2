# Installation method 6 is inner-excavation piles (2): ANCPRINT's pages of this case equal those of
# coupled_piles_inner_excavation_ancprint (see ORIGIN).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

chk = Check()
chk.same_files_as_case("coupled_piles_inner_excavation_ancprint", "as for method 2")
sik = [l.split() for l in chk.text("HIKAE.SIK")]
tip = next(sik[i + 5] for i, l in enumerate(sik) if l[:2] == ["0", "1"] and sik[i - 1][0] == "$")
chk.near("CW_SIJ14 N (the tip line's fourth value)", float(tip[3]), pdt_values(chk, "RPTQ3031.PDT", "CW_SIJ14", "00")[0], 1)
chk.near("CW_SIJ14 qd", float(tip[1]), pdt_values(chk, "RPTQ3031.PDT", "CW_SIJ14", "02")[0], 1)
chk.done()
