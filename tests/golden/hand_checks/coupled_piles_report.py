"""A coupled-pile report case that runs HIKAE again on an engine case's inputs: the run's
HIKAE.TRL recomputed by hand (tests/tools/coupled_check.py and bearing_check.py: the cap on
its springs, each pile's axial force and stress, bearing, pull-out and negative friction),
and every design resistance of its bearing lines (HSIJ) printed on the bearing page
RPTQ3031 to one decimal."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from handcheck import Check, check_perimeter_symbol, pdt_groups, run_tools_for_case, trl_rows  # noqa: E402


def check(engine_case):
    """engine_case: the HIKAE golden case whose inputs the report case runs again."""
    c = Check()
    run_tools_for_case("coupled_check", "bearing_check", as_case=engine_case, check=c)
    printed = {v for _, fields in pdt_groups(c, "RPTQ3031.PDT") for v in fields.values()}
    for key in ("HSIJ1", "HSIJ2", "HSIJ3"):
        for row in trl_rows(c, "HIKAE.TRL", key):
            for what, value in (("push-in Rd", row[1]), ("pull-out Rd", row[3])):
                text = f"{float(value):.1f}"
                c.same(f"{key} {what} {text} on RPTQ3031", text, text if text in printed else None)
    check_perimeter_symbol(c)
    c.done()
