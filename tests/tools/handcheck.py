"""Support for the golden cases' hand_check.py scripts.

A case's hand_check.py is run by the golden runner as
    python3 hand_check.py <scratch program folder>
after the case's programs ran there. It works its key values out on its own (textbook
formulas, the case's inputs typed in or read from the input files) and compares them
with the numbers the programs wrote into the folder. Check collects the comparisons,
prints each one and ends the script with exit status 1 on any disagreement.
"""
import os
import sys


def read_lines(folder, name):
    """A CP932 file of a folder as a list of lines without line ends."""
    with open(os.path.join(folder, name), encoding="cp932", newline="") as f:
        return f.read().replace("\r\n", "\n").split("\n")


def data_lines(text):
    """Non-empty, non-comment lines of a data file, stripped."""
    return [l.strip() for l in text if l.strip() and not l.strip().startswith("$")]


class Check:
    def __init__(self, argv=None):
        argv = sys.argv if argv is None else argv
        if len(argv) < 2:
            sys.exit("usage: python3 hand_check.py <program folder holding the run's files>")
        self.folder = argv[1]
        self.case = os.path.dirname(os.path.abspath(argv[0]))
        self.failures = 0
        self.count = 0

    def path(self, name):
        return os.path.join(self.folder, name)

    def text(self, name):
        """A CP932 file of the run as a list of lines without line ends."""
        return read_lines(self.folder, name)

    def case_input(self, name):
        """A file of the case's in/ folder (the run may have overwritten the scratch copy)."""
        return read_lines(os.path.join(self.case, "in"), name)

    def csv(self, name):
        """A report-data or trace file as rows of comma-separated fields."""
        return [l.split(",") for l in self.text(name) if l.strip()]

    def near(self, what, mine, theirs, places, slack=1.0):
        """mine (the hand value) against theirs (the file's), to the printed places:
        they agree when they differ by at most slack units of the last place."""
        theirs = float(theirs)
        self.count += 1
        tolerance = slack * 10.0 ** -places + 1e-9
        ok = abs(mine - theirs) <= tolerance
        if not ok:
            self.failures += 1
        print(f"{'OK ' if ok else 'BAD'} {what}: hand {mine:.{places}f}, file {theirs:.{places}f}")
        return ok

    def near_on_page(self, what, mine, page, form, code, places, index=0):
        """mine against the index-th value under code in the groups of form on a report page."""
        return self.near(what, mine, pdt_values(self, page, form, code)[index], places)

    def same(self, what, mine, theirs):
        self.count += 1
        ok = mine == theirs
        if not ok:
            self.failures += 1
        print(f"{'OK ' if ok else 'BAD'} {what}: hand {mine!r}, file {theirs!r}")
        return ok

    def holds(self, what, ok):
        """A statement about the run's files that is either true or not."""
        self.count += 1
        if not ok:
            self.failures += 1
        print(f"{'OK ' if ok else 'BAD'} {what}")
        return ok

    def block(self, what, mine, lines):
        """A block worked by hand, mine (its title line first), against the block under the same
        title among a file's lines: line by line, numbers within 1e-6, other text to the letter."""
        theirs = [l.strip() for l in lines]
        at = theirs.index(mine[0])
        for k, line in enumerate(mine[1:], 1):
            other = theirs[at + k]
            try:
                a, b = [float(v) for v in line.split()], [float(v) for v in other.split()]
                agree = len(a) == len(b) and all(abs(x - y) < 1e-6 for x, y in zip(a, b))
            except ValueError:
                agree = line == other
            self.same(f"{what} line {k}", line, line if agree else other)

    def same_files_as_case(self, case, what):
        """Every expected file of this case, as the run wrote it, equals the other case's
        expected file of the same name, byte for byte."""
        base = os.path.join(self.case, "..", case, "out")
        for name in sorted(os.listdir(os.path.join(self.case, "out"))):
            with open(os.path.join(base, name), "rb") as a, open(self.path(name), "rb") as b:
                self.holds(f"{name} {what}", a.read() == b.read())

    def form_text(self, name):
        """A report form: the program folder's own (CP932), else the source tree's (UTF-8)."""
        installed = os.path.join(self.folder, "forms", name)
        if os.path.exists(installed):
            with open(installed, encoding="cp932", errors="replace") as f:
                return f.read()
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "forms", name)
        with open(source, encoding="utf-8", errors="replace") as f:
            return f.read()

    def done(self):
        if self.failures:
            print(f"{self.failures} of {self.count} hand-checked values disagree")
            sys.exit(1)
        print(f"all {self.count} hand-checked values agree")
        sys.exit(0)


class Tolerances:
    """Comparisons within an absolute tolerance, for scripts that work in units of their own;
    failures lists what disagreed (a script may add its own entries)."""

    def __init__(self):
        self.failures = []

    def check(self, what, hand, file, tol):
        ok = abs(hand - file) <= tol
        print(f"{what}: hand {hand:.4f}  file {file:.4f}  {'ok' if ok else 'DIFFERS'}")
        if not ok:
            self.failures.append(what)


def trl_rows(check, name, key):
    """Rows of a trace file (HIKAE.TRL, NEIRE.TRL ...) whose first field is key."""
    return [row[1:] for row in check.csv(name) if row[0].strip() == key]


def pdt_groups(check, name):
    """A report-data file (.PDT) as its form groups in order: (form name, {code: value})
    for every "$n FORM.PFM" line and the "NN value" lines under it."""
    groups = []
    for line in check.text(name):
        if line.startswith("$"):
            fields = line[1:].split()
            if len(fields) >= 2 and fields[1].upper().endswith(".PFM"):
                groups.append((fields[1][:-4], {}))
            continue
        if groups and len(line) >= 2 and line[:2].isdigit():
            groups[-1][1].setdefault(line[:2], line[2:].strip())
    return groups


def pdt_placements(check, name, form):
    """The fields {code: text} of every placement ($0/$1/$2 lines) of form on a page."""
    out, current = [], None
    for line in check.text(name):
        if line.startswith("$"):
            current = None
            if line[4:].split(" ")[0] == form and line[:2] in ("$0", "$1", "$2"):
                current = {}
                out.append(current)
        elif current is not None and len(line) >= 2 and line[:2].isdigit():
            current[int(line[:2])] = line[4:]
    return out


def pdt_values(check, name, form, code):
    """The values under code of every group of the form, in order."""
    return [values[code] for f, values in pdt_groups(check, name) if f == form and code in values]


def figure_max_label(check, name):
    """The moment figure's "Mmax=value(unit)" text as (value, "(unit)")."""
    line = next(l for l in check.text(name) if l.startswith("Mmax="))
    value, _, unit = line[len("Mmax="):].partition("(")
    return float(value), "(" + unit


def check_perimeter_symbol(check):
    """The driven-pile negative-friction page (RPTQ3032) names the pile's perimeter ψ under
    design standard 1 (the first value of HIKAE.SIK's header line 11) and Ｕ under any other,
    in every field that prints it; its forms name the perimeter by that field and by no fixed letter."""
    if not os.path.exists(check.path("RPTQ3032.PDT")):
        return
    standard = int(float(check.text("HIKAE.SIK")[10].split()[0]))
    symbol = "ψ" if standard == 1 else "Ｕ"
    fields = {"SYM00": "00", "SYM05": "00", "SYM13": "00", "SYM14": "00", "SYM10": "11"}
    for form, values in pdt_groups(check, "RPTQ3032.PDT"):
        kind, _, name = form.partition("_")
        if kind in ("CW", "CH") and name in fields and fields[name] in values:
            check.same(f"RPTQ3032 {form} perimeter symbol (standard {standard})", symbol, values[fields[name]])
            text = check.form_text(form + ".PFM")
            if name == "SYM10":
                check.holds(f"{form} names the perimeter by the printed symbol", "周長 {11}" in text)
            check.holds(f"{form} defines no fixed perimeter symbol", not any(t in text for t in ("U：", "Ｕ：", "ψ")))


def run_tools_for_case(*tools, argv=None, as_case=None, check=None):
    """Recomputation modules of tests/tools (chang_check, coupled_check, ...) run on one
    case alone (this case, or as_case: the engine case whose inputs this case shares),
    over the run's folder. With a Check the results count into it; without one the
    script exits, 0 when all comparisons agree, 1 on a disagreement or when a module
    made none."""
    import importlib
    argv = sys.argv if argv is None else argv
    case = as_case or os.path.basename(os.path.dirname(os.path.abspath(argv[0])))
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    bad = 0
    saved = sys.argv
    for tool in tools:
        module = importlib.import_module(tool)
        module.select_case(case, argv[1])
        sys.argv = [argv[0], "-v"]
        fails = module.main()
        sys.argv = saved
        checked = module.tally.checked
        print(f"{tool}: {checked} comparisons for {case}, {fails} disagree")
        bad += fails + (checked == 0)
        if check is not None:
            check.count += checked
            check.failures += fails + (checked == 0)
    if check is None:
        sys.exit(1 if bad else 0)
    return bad
