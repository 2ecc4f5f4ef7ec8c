"""Writes the snippets of the README and of docs/loading.md as programs, unchanged but for what
a program around them needs: their #include lines first with the headers they take for granted,
the rest as the body of main, and the address they print replaced by the program's arguments.

usage: snippet_programs.py SOURCE_DIR OUTPUT_DIR   (writes readme.c, readme.cpp and loading.c)"""

import os
import re
import sys

README_URL = '"tcp://127.0.0.1:5000?coding=binary"'
LOADING_ADDRESS = '"192.168.0.10", 5000'
PROGRAMS = [
    # (program, document, fence language, headers, opening of main, end of main, replacements)
    ("readme.c", "README.md", "c", ["#include <stdio.h>"],
     ["int main(int argc, char** argv) {", '  const char* url = argc > 1 ? argv[1] : "";'],
     ["  return rc != 0;", "}"], {README_URL: "url"}),
    ("readme.cpp", "README.md", "cpp", ["#include <iostream>"],
     ["int main(int argc, char** argv) {", '  const std::string url = argc > 1 ? argv[1] : "";'],
     ["  return 0;", "}"], {README_URL: "url"}),
    ("loading.c", os.path.join("docs", "loading.md"), "c",
     ["#include <dlfcn.h>", "#include <stdio.h>", "#include <stdlib.h>", "#include <string.h>",
      '#include "lx36ether/lx36ether.h"', '#include "lx36port/port_tcp.h"'],
     ["int main(int argc, char** argv) {", '  const char* address = argc > 2 ? argv[1] : "";',
      "  const uint16_t portNumber = (uint16_t)(argc > 2 ? atoi(argv[2]) : 0);"],
     ['  printf("%s\\n", rc == 0 ? "session done" : "session failed");', "  return rc != 0;", "}"],
     {LOADING_ADDRESS: "address, portNumber"}),
]


def snippet(document, language):
    with open(document, encoding="utf-8") as f:
        blocks = re.findall(r"^```%s\n(.*?)^```" % re.escape(language), f.read(), re.MULTILINE | re.DOTALL)
    if not blocks:
        sys.exit("%s has no ```%s snippet" % (document, language))
    return blocks[0].splitlines()


def main(source, output):
    for name, document, language, headers, opening, closing, replacements in PROGRAMS:
        lines = snippet(os.path.join(source, document), language)
        includes = [line for line in lines if line.startswith("#include")]
        body = "\n".join("  " + line for line in lines if not line.startswith("#include"))
        for printed, replacement in replacements.items():
            if printed not in body:
                sys.exit("the ```%s snippet of %s no longer holds %s" % (language, document, printed))
            body = body.replace(printed, replacement)
        with open(os.path.join(output, name), "w", encoding="utf-8") as f:
            f.write("\n".join(headers + includes + opening + [body] + closing) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
