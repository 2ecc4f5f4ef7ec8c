"""Reads ten typed tags as one group and writes one of them back. Usage: tag_group.py [URL]"""
import sys

import lx36

TAGS = ["D100:int32", "D102:float32", "D104:uint16[3]", "D110:text[4]", "D120:int16", "D121.3", "M0",
        "M1:bit[3]", "W10:uint32", "D200:float64"]

url = sys.argv[1] if len(sys.argv) > 1 else "tcp://127.0.0.1:5000"
try:
    with lx36.connect(url) as plc:
        plc.write_int32("D100", [-5])
        plc.write_text("D110", 4, "PUMP")
        plc.set_bit("M0")
        group = plc.group(TAGS)
        values = group.read()
        print("%d tags, %d frames per cycle" % (len(values), group.frames))
        for tag in ("D100:int32", "D110:text[4]", "M0"):
            print("%s = %s" % (tag, int(values[tag]) if tag == "M0" else values[tag]))
        group.write({"D100:int32": -4})
except lx36.Error as e:
    sys.exit(str(e))
