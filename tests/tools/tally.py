"""What the anchorage recomputations (chang_check, coupled_check, bearing_check, slab_check)
share: which case's files they read and the count of their comparisons.

Run alone, a recomputation reads every case's recorded out/ files. A golden case's hand
check selects its own case and the run's folder (select_case); every other case is then
skipped, and only the selected case's comparisons are counted."""
import os
import sys

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden", "cases")


class Tally:
    def __init__(self, case_width, key_width, number_format):
        """The widths and the number format of the printed comparison lines."""
        self.case_width, self.key_width, self.number_format = case_width, key_width, number_format
        self.selected = None
        self.fails = 0
        self.checked = 0

    def select_case(self, case, folder):
        self.selected = (case, folder)

    def run_file(self, case, name):
        if self.selected and self.selected[0] == case:
            return os.path.join(self.selected[1], name)
        return os.path.join(CASES, case, "out", name)

    def check(self, case, key, got, want, tol):
        """got (the program's value) against want (the recomputed one), within tol."""
        if self.selected and self.selected[0] != case:
            return True
        self.checked += 1
        ok = abs(got - want) <= tol
        self.fails += not ok
        if not ok or "-v" in sys.argv:
            n = self.number_format
            print(f"{'ok  ' if ok else 'FAIL'} {case:{self.case_width}s} {key:{self.key_width}s} "
                  f"HIKAE {got:{n}} mine {want:{n}}")
        return ok
