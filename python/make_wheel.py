"""Makes the wheel lx36-VERSION-py3-none-PLATFORM.whl: the package's sources and, in
lx36/native/, the native libraries it loads (liblx36client, the driver and the reference
modules), so that an install needs nothing else and no environment variable.

usage: make_wheel.py PACKAGE_DIR VERSION PLATFORM OUTPUT_DIR STRIP LIBRARY...   (PLATFORM: linux_x86_64)

STRIP is the toolchain's strip: the wheel carries stripped copies of the libraries (the build's
own files are left as they are, debug information and all); "-" carries them unstripped.

Written with the standard library alone, so the build needs no setuptools, wheel or network."""

import base64
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import zipfile


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return "%s,sha256=%s,%d" % (name, digest, len(data))


def _metadata(package, version):
    summary = "Read and write controller devices through the lx36ether driver"
    with open(os.path.join(package, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    return ("Metadata-Version: 2.1\nName: lx36\nVersion: %s\nSummary: %s\nRequires-Python: >=3.8\n"
            "Description-Content-Type: text/markdown\n\n%s" % (version, summary, readme))


def _check_version(package, version):
    """pyproject.toml (for installs from the tree) must say the version the header states."""
    with open(os.path.join(package, "pyproject.toml"), encoding="utf-8") as f:
        stated = re.search(r'^version = "([^"]*)"', f.read(), re.MULTILINE)
    if stated is None or stated.group(1) != version:
        sys.exit("python/pyproject.toml: version %s, but lx36ether.h says %s; make them agree"
                 % (stated.group(1) if stated else "missing", version))


def _library_bytes(library, strip):
    """The library as the wheel carries it: a stripped copy when strip names the tool."""
    if strip == "-":
        with open(library, "rb") as f:  # a soname link is read through to its file
            return f.read()
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, os.path.basename(library))
        done = subprocess.run([strip, "--strip-unneeded", "-o", copy, library], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("%s: %s could not strip it: %s" % (library, strip, done.stderr.strip()))
        with open(copy, "rb") as f:
            return f.read()


def main(package, version, platform, output, strip, libraries):
    _check_version(package, version)
    tag = "py3-none-" + platform
    info = "lx36-%s.dist-info" % version
    files = []
    source = os.path.join(package, "lx36")
    for name in sorted(os.listdir(source)):
        if name.endswith(".py"):
            with open(os.path.join(source, name), "rb") as f:
                files.append(("lx36/" + name, f.read(), 0o644))
    for library in libraries:
        files.append(("lx36/native/" + os.path.basename(library), _library_bytes(library, strip), 0o755))
    files.append((info + "/METADATA", _metadata(package, version).encode(), 0o644))
    files.append((info + "/WHEEL", ("Wheel-Version: 1.0\nGenerator: lx36 make_wheel.py\nRoot-Is-Purelib: false\n"
                                    "Tag: %s\n" % tag).encode(), 0o644))
    record = [_record_line(name, data) for name, data, _ in files] + [info + "/RECORD,,"]
    files.append((info + "/RECORD", ("\n".join(record) + "\n").encode(), 0o644))

    os.makedirs(output, exist_ok=True)
    wheel = os.path.join(output, "lx36-%s-%s.whl" % (version, tag))
    with zipfile.ZipFile(wheel + ".part", "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data, mode in files:
            entry = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, data)
    os.replace(wheel + ".part", wheel)
    print(wheel)
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:]))
