"""Puts a small text file on drive 0 of the controller, then downloads it into a local file.
Usage: file_download.py [URL [LOCAL]]"""
import sys

import lx36

url = sys.argv[1] if len(sys.argv) > 1 else "tcp://127.0.0.1:5000"
local = sys.argv[2] if len(sys.argv) > 2 else "NOTE.TXT"
try:
    with lx36.connect(url) as plc:
        plc.write_file(0, "NOTE.TXT", b"written by the file_download example\n")
        data = plc.read_file(0, "NOTE.TXT")
except lx36.Error as e:
    sys.exit(str(e))
with open(local, "wb") as out:
    out.write(data)
print("downloaded 0:NOTE.TXT, %d bytes, to %s" % (len(data), local))
