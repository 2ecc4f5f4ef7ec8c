"""Runs test_browser.py with pytest, or exits 77 (a skip for CTest) when no Chromium is
installed at all. Anything else that goes wrong is a failure."""

import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

if browser.find_chromium() is None:
    print("no chromium on PATH (or LX36_CHROMIUM): the browser test is skipped")
    sys.exit(77)
here = os.path.dirname(os.path.abspath(__file__))
sys.exit(pytest.main(["-q", "-p", "no:cacheprovider", os.path.join(here, "test_browser.py")]))
