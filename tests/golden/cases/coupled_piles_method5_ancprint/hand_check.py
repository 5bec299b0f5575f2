# Installation method 5 is driven piles (1): ANCPRINT's pages of this case equal those of
# sample_coupled_piles_ancprint (see ORIGIN).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check  # noqa: E402

chk = Check()
chk.same_files_as_case("sample_coupled_piles_ancprint", "as for method 1")
chk.done()
