"""Installs the wheel as a user does (pip, offline) into a fresh environment that sees no system
site packages, then reads and writes through it from outside the tree with no environment
variable pointing at a library, and has a word of 70000 refused with nothing written.

usage: wheel_check.py WHEEL LX36SIM RUN_AGAINST_SIM"""

import os
import subprocess
import sys
import tempfile
import zipfile

SESSION = """
import lx36, sys
assert "site-packages" in lx36.__file__, lx36.__file__
with lx36.connect(sys.argv[1]) as plc:
    plc.write_words("D100", [4, 5, 6])
    try:
        plc.write_words("D100", [7, 70000])
    except ValueError as refused:
        print("refused:", refused)
    print("read", plc.read_words("D100", 3))
"""
CARRIED = ["lx36/native/liblx36client.so.0", "lx36/native/liblx36ether.so.0", "lx36/native/lx36port.so",
           "lx36/native/lx36cpu.so", "lx36/__init__.py"]


def main(wheel, simulator, runner):
    missing = sorted(set(CARRIED) - set(zipfile.ZipFile(wheel).namelist()))
    if missing:
        print("the wheel lacks", missing)
        return 1
    # The libraries are carried stripped: debug sections would multiply the wheel's size.
    with zipfile.ZipFile(wheel) as archive:
        unstripped = [name for name in CARRIED if name.startswith("lx36/native/")
                      and b".debug_info" in archive.read(name)]
    if unstripped:
        print("the wheel carries unstripped libraries", unstripped)
        return 1
    with tempfile.TemporaryDirectory() as work:
        environment = os.path.join(work, "env")
        subprocess.run([sys.executable, "-m", "venv", environment], check=True)
        python = os.path.join(environment, "bin", "python")
        subprocess.run([python, "-m", "pip", "install", "-q", "--no-index", "--disable-pip-version-check", wheel],
                       check=True)
        script = os.path.join(work, "session.py")
        with open(script, "w") as f:
            f.write(SESSION)
        os.environ.pop("LX36_MODULE_DIR", None)
        os.environ.pop("LX36_CLIENT_LIBRARY", None)
        expected = r"^refused: D100 \(index 1 of the values\): 70000 is outside .*nothing was written\nread \[4, 5, 6\]$"
        return subprocess.run([python, runner, simulator, "binary", expected, "--", python, "-I", script, "{url}"],
                              cwd=work).returncode


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
