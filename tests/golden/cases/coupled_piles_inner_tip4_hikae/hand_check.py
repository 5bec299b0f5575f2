#!/usr/bin/env python3
"""Hand check of the inner-excavation piles' bearing (python3 hand_check.py FOLDER); the working is
tests/golden/hand_checks/inner_excavation_tip.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'hand_checks'))
import inner_excavation_tip  # noqa: E402

inner_excavation_tip.check(sys.argv[1])
