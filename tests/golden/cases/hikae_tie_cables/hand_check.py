#!/usr/bin/env python3
"""Hand check of the tie member chosen by HIKAE (python3 hand_check.py FOLDER); the working is
tests/golden/hand_checks/tie_members.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'hand_checks'))
import tie_members  # noqa: E402

tie_members.check(sys.argv[1])
