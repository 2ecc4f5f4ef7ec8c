"""Writes three words and a float, reads them back. Usage: read_write.py [URL]"""
import sys

import lx36

url = sys.argv[1] if len(sys.argv) > 1 else "tcp://127.0.0.1:5000"
try:
    with lx36.connect(url) as plc:
        plc.write_words("D100", [100, 200, 300])
        print("D100..D102 = %d %d %d" % tuple(plc.read_words("D100", 3)))
        plc.write_float("D200", [12.5])
        print("D200 (float) = %.2f" % plc.read_float("D200")[0])
except lx36.Error as e:
    sys.exit(str(e))
