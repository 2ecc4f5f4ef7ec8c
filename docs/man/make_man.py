"""Writes the manual page of lx36ctl, lx36sim or lx36web from the program's own --help (and,
for lx36ctl, each subcommand's), so the page says what the program says and cannot drift.

usage: make_man.py PROGRAM OUTPUT VERSION"""

import os
import re
import subprocess
import sys

SUMMARIES = {
    "lx36ctl": "talk to a controller through the lx36ether driver from the command line",
    "lx36sim": "a controller simulator serving the Ethernet command protocol over TCP or UDP",
    "lx36web": "a page with live trends, device table and remote operations for one controller",
}
PAGES = sorted(SUMMARIES)


def _help(program, *arguments):
    done = subprocess.run([program, *arguments, "--help"], capture_output=True, text=True, timeout=60,
                          env=dict(os.environ, LX36_MODULE_DIR=os.path.dirname(program)))
    if done.returncode != 0 or not done.stdout.strip():
        sys.exit("%s %s --help failed (exit %d): %s" % (program, " ".join(arguments), done.returncode, done.stderr))
    return done.stdout.rstrip("\n").splitlines()


def _roff(line):
    line = line.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + line if line.startswith((".", "'")) else line


def _verbatim(lines):
    return [".nf"] + [_roff(line) for line in lines] + [".fi"]


def _split_usage(lines):
    """The usage lines (the first and those indented under it) and the rest."""
    count = 1
    while count < len(lines) and lines[count].startswith(" ") and not lines[count].lstrip().startswith("-"):
        count += 1
    usage = [lines[0][len("usage: "):] if lines[0].startswith("usage: ") else lines[0]]
    usage += [line.strip() for line in lines[1:count]]
    rest = lines[count:]
    while rest and not rest[0].strip():
        rest = rest[1:]
    return usage, rest


def _subcommands(lines):
    """lx36ctl's subcommand names: the indented first words under its 'subcommands' heading."""
    names, inside = [], False
    for line in lines:
        if line.startswith("subcommands"):
            inside = True
        elif inside and re.match(r"^  [a-z][a-z-]*  ", line):
            names.append(line.split()[0])
        elif inside and line.strip() and not line.startswith("  "):
            break
    return names


def main(program, output, version):
    name = os.path.basename(program)
    if name.endswith(".exe"):
        name = name[:-4]
    if name not in SUMMARIES:
        sys.exit("no manual page for '%s' (pages: %s)" % (name, ", ".join(PAGES)))
    usage, description = _split_usage(_help(program))
    page = ['.TH %s 1 "" "lx36ether %s" "lx36ether manual"' % (name.upper(), version), ".SH NAME",
            "%s \\- %s" % (name, SUMMARIES[name]), ".SH SYNOPSIS"] + _verbatim(usage)
    page += [".SH DESCRIPTION"] + _verbatim(description)
    subcommands = _subcommands(description) if name == "lx36ctl" else []
    if subcommands:
        page.append(".SH SUBCOMMANDS")
        for subcommand in subcommands:
            page += [".SS " + subcommand] + _verbatim(_help(program, subcommand))
    others = ", ".join("\\fB%s\\fR(1)" % other for other in PAGES if other != name)
    page += [".SH SEE ALSO", others + "; the manual in /usr/share/doc/lx36ether/docs/ (README.md first)."]
    with open(output + ".part", "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")
    os.replace(output + ".part", output)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:4]))
