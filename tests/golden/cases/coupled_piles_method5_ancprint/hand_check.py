# Installation method 5 is driven piles (1): ANCPRINT's pages of this case equal those of
# sample_coupled_piles_ancprint (see ORIGIN).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

chk = Check()
here = os.path.dirname(os.path.abspath(__file__))
base = os.path.join(here, "..", "sample_coupled_piles_ancprint", "out")
for name in sorted(os.listdir(os.path.join(here, "out"))):
    with open(os.path.join(base, name), "rb") as a, open(chk.path(name), "rb") as b:
        chk.holds(f"{name} as for method 1", a.read() == b.read())
chk.done()
