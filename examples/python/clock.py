"""Reads the controller's clock, sets it to the host's local time and reads it again.
Usage: clock.py [URL]"""
import datetime
import sys

import lx36

url = sys.argv[1] if len(sys.argv) > 1 else "tcp://127.0.0.1:5000"
try:
    with lx36.connect(url) as plc:
        print("controller clock was", plc.read_clock())
        now = datetime.datetime.now().replace(microsecond=0)
        plc.write_clock(now)
        print("set to host time    ", now.isoformat())
        print("controller clock now", plc.read_clock())
except lx36.Error as e:
    sys.exit(str(e))
