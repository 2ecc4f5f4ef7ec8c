"""Installs the package as a user does (pip, from a copy of the tree, no network) into a fresh
environment and runs the five-line read with it from outside the tree.

usage: install_check.py PACKAGE_DIR LX36SIM RUN_AGAINST_SIM"""

import os
import shutil
import subprocess
import sys
import tempfile

READ = """
import lx36, sys
assert "site-packages" in lx36.__file__, lx36.__file__
with lx36.connect(sys.argv[1]) as plc:
    plc.write_words("D100", [4, 5, 6])
    print("read", plc.read_words("D100", 3))
"""


def main(package, simulator, runner):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "source")
        shutil.copytree(package, source, ignore=shutil.ignore_patterns("build", "*.egg-info", "__pycache__"))
        environment = os.path.join(work, "env")
        # The system's setuptools and wheel build the package: nothing is downloaded.
        subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", environment], check=True)
        python = os.path.join(environment, "Scripts" if os.name == "nt" else "bin", "python")
        subprocess.run([python, "-m", "pip", "install", "-q", "--no-build-isolation", "--no-index", source],
                       check=True)
        script = os.path.join(work, "read.py")
        with open(script, "w") as f:
            f.write(READ)
        return subprocess.run([python, runner, simulator, "binary", r"read \[4, 5, 6\]", "--", python, script,
                               "{url}"], cwd=work).returncode


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
