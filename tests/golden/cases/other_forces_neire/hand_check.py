#!/usr/bin/env python3
"""Hand check of the wall on given earth pressures (python3 hand_check.py FOLDER); the working is
tests/golden/hand_checks/given_pressure_wall.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'hand_checks'))
import given_pressure_wall  # noqa: E402

given_pressure_wall.check(sys.argv[1])
