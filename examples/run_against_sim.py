"""Runs one example against an lx36sim of its own on a free port, as a user would run both.

usage: run_against_sim.py LX36SIM CODING EXPECTED -- PROGRAM [ARGS...]
{url} in ARGS becomes the simulator's connection string, {tmp} a temporary folder of its own. Passes when the program exits 0 and
EXPECTED (a regular expression) is found in its standard output."""

import re
import subprocess
import sys
import tempfile


def main(argv):
    split = argv.index("--")
    simulator, coding, expected = argv[1:split]
    command = argv[split + 1:]
    sim = subprocess.Popen([simulator, "--port", "0", "--" + coding], stdout=subprocess.PIPE, text=True)
    try:
        line = sim.stdout.readline()  # "listening on 127.0.0.1:PORT (...)"
        port = int(line.split(":")[1].split()[0])
        url = "tcp://127.0.0.1:%d?coding=%s" % (port, coding)
        with tempfile.TemporaryDirectory() as tmp:
            done = subprocess.run([part.replace("{url}", url).replace("{tmp}", tmp) for part in command],
                                  capture_output=True, text=True, timeout=120)
    finally:
        sim.terminate()
        sim.wait(timeout=30)
        sim.stdout.close()
    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    if done.returncode != 0:
        print("exit code %d" % done.returncode)
        return 1
    if not re.search(expected, done.stdout, re.MULTILINE):
        print("expected output not found: %s" % expected)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
