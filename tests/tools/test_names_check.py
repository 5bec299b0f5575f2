#!/usr/bin/env python3
"""Every test program's test names are readable and the same from build to build.

A parameterised case named by its index (".../0") changes name when a case is added
and, with the parameter's printout, carries bytes that differ per build. Usage:
test_names_check.py PROGRAM...
"""
import re
import subprocess
import sys

ALLOWED = re.compile(r"^[A-Za-z0-9_/.]+$")


def problems(program):
    listing = subprocess.run([program, "--gtest_list_tests"], capture_output=True, text=True,
                             errors="replace", env={"KPZ_HEADLESS": "1", "QT_QPA_PLATFORM": "offscreen"})
    if listing.returncode != 0:
        return [f"{program}: --gtest_list_tests exited {listing.returncode}"]
    found, suite = [], ""
    for line in listing.stdout.splitlines():
        name = line.split("#", 1)[0].strip()
        if not name:
            continue
        if not line.startswith(" "):
            suite = name
            continue
        full = suite + name
        if "/" in full and re.search(r"/[0-9]+$", full):
            found.append(f"{program}: {full} is named by its index; give the suite a name generator")
        elif not ALLOWED.match(full):
            found.append(f"{program}: {full!r} holds characters a stable test name does not")
    return found


def main(programs):
    found = [p for program in programs for p in problems(program)]
    for line in found:
        print(line)
    print(f"{len(programs)} test programs listed, {len(found)} unstable names")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
