"""Run a golden case's programs on an edited copy of its input in a scratch folder.
edit(lines) gets the CAL_HKE.DAT lines (text) and changes them in place."""
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CASES = os.path.join(ROOT, "tests", "golden", "cases")


def set_value(lines, label, value, nth=0):
    """Replace the value in front of the nth line ending with label."""
    hits = [i for i, l in enumerate(lines) if l.rstrip().endswith(label)]
    i = hits[nth]
    lines[i] = f"{value} {label}"


def run(case, edit, programs=None, bin_dir=None, keep=False, overlay=()):
    """overlay: (case, file name) pairs copied over the case's input."""
    bin_dir = bin_dir or os.path.join(ROOT, "build", "bin")
    work = tempfile.mkdtemp(prefix="kpz-variant-")
    for name in os.listdir(bin_dir):
        src = os.path.join(bin_dir, name)
        if os.path.isfile(src) and os.access(src, os.X_OK):
            os.symlink(src, os.path.join(work, name))
        elif os.path.isdir(src):
            shutil.copytree(src, os.path.join(work, name))
        else:
            shutil.copy(src, work)
    shutil.copytree(os.path.join(CASES, case, "in"), work, dirs_exist_ok=True)
    for other, name in overlay:
        shutil.copy(os.path.join(CASES, other, "in", name), work)
    path = os.path.join(work, "CAL_HKE.DAT")
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").split("\r\n")
    edit(lines)
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("cp932"))
    if programs is None:
        with open(os.path.join(CASES, case, "run")) as f:
            programs = [l.split()[0] for l in f if l.strip()]
    env = dict(os.environ, KPZ_HEADLESS="1", KPZ_ANSWERS=os.path.join(work, ".answers"))
    codes = [subprocess.run([os.path.join(work, p)], cwd=work, env=env,
                            capture_output=True).returncode for p in programs]
    out = {}
    trl = os.path.join(work, "HIKAE.TRL")
    if os.path.exists(trl):
        with open(trl, encoding="cp932") as f:
            for l in f:
                parts = l.strip().split(",")
                out.setdefault(parts[0], []).append(parts[1:])
    sik = ""
    if os.path.exists(os.path.join(work, "HIKAE.SIK")):
        with open(os.path.join(work, "HIKAE.SIK"), encoding="cp932", errors="replace") as f:
            sik = f.read()
    if not keep:
        shutil.rmtree(work)
    return codes, out, sik
