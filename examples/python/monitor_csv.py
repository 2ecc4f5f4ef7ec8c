"""Registers D100, D101 and M0 for monitoring and writes one CSV line a sample, with the host's
time. Usage: monitor_csv.py [URL [SAMPLES [INTERVAL_MS]]]"""
import csv
import datetime
import sys
import time

import lx36

url = sys.argv[1] if len(sys.argv) > 1 else "tcp://127.0.0.1:5000"
samples = int(sys.argv[2]) if len(sys.argv) > 2 else 5
interval = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
devices = ["D100", "D101", "M0"]
try:
    with lx36.connect(url) as plc:
        plc.monitor_register(devices)
        out = csv.writer(sys.stdout, lineterminator="\n")
        out.writerow(["time"] + devices)
        for i in range(samples):
            stamp = datetime.datetime.now().isoformat(timespec="seconds")
            try:
                out.writerow([stamp] + plc.monitor_read())
            except lx36.Error as e:  # a lost connection is opened again by the next read
                print("%s: %s" % (stamp, e), file=sys.stderr)
            sys.stdout.flush()
            if i + 1 < samples:
                time.sleep(interval / 1000)
except lx36.Error as e:
    sys.exit(str(e))
