# The seismic-coefficient trial's bearing page of the coupled-pile example: only the
# variable situation is printed; its design resistances are those of
# sample_coupled_piles_hikae's HSIJ2 line, which tests/tools/bearing_check.py recomputes by
# hand from the layers (run here on that case's recorded trace): push-in and pull-out Rd
# must stand on RPTQ3031 to one decimal, the persistent ones must not.
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "tools"))
import bearing_check  # noqa: E402
from handcheck import Check, pdt_groups  # noqa: E402

c = Check()
fails = bearing_check.main()
c.same("bearing_check agrees on sample_coupled_piles_hikae", 0, fails)
trl = bearing_check.trl("sample_coupled_piles_hikae")
printed = {v for _, fields in pdt_groups(c, "RPTQ3031.PDT") for v in fields.values()}
for what, value in (("variable push-in Rd", trl["HSIJ2"][1]), ("variable pull-out Rd", trl["HSIJ2"][3])):
    text = f"{value:.1f}"
    c.same(f"{what} {text} on RPTQ3031", text, text if text in printed else None)
for what, value in (("persistent push-in Rd", trl["HSIJ1"][1]), ("persistent pull-out Rd", trl["HSIJ1"][3])):
    text = f"{value:.1f}"
    c.same(f"{what} {text} left out", None, text if text in printed else None)
c.done()
