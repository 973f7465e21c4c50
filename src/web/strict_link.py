#!/usr/bin/python3
"""Runs the link command it is given, and fails it where binaryen says that a function named in the
list of those asyncify rewrites is not in the program: the list is then stale, and the function
that now stands in its place would be left unable to pause (tools/web --trace-pauses remakes it).

usage: strict_link.py LINK_COMMAND...
"""

import subprocess
import sys

STALE = "Asyncify onlylist contained a non-existing function name"


def main():
    link = subprocess.run(sys.argv[1:], stderr=subprocess.PIPE, text=True)
    sys.stderr.write(link.stderr)
    stale = [line for line in link.stderr.splitlines() if STALE in line]
    if link.returncode == 0 and stale:
        sys.stderr.write(f"strict_link.py: {len(stale)} functions of src/web/asyncify-only.txt are not "
                         "in the program; remake the list with tools/web --trace-pauses\n")
        return 1
    return link.returncode


if __name__ == "__main__":
    sys.exit(main())
