#!/usr/bin/python3
"""Puts the browser build's site together: the page and its files, the program, the face the
program carries with its licence, and the offline cache's list of every file with a version made
from their contents.

usage: make_site.py --out DIR --page DIR --program PATH_WITHOUT_SUFFIX --face TTF
                    --face-copyright DEBIAN_COPYRIGHT PAGE_FILE...
"""

import argparse
import base64
import hashlib
import json
import os
import re
import shutil

LICENCE = "IPA_Font_License_Agreement_v1.0.txt"


def ipa_licence(copyright_path):
    """The licence text from the face's Debian copyright file (its `License: IPA-1` paragraph)."""
    text = open(copyright_path, encoding="utf-8").read()
    match = re.search(r"^License: IPA-1\n((?: .*\n?)+)", text, re.M)
    if not match:
        raise SystemExit(f"{copyright_path}: no IPA-1 licence text")
    lines = [line[1:] for line in match.group(1).splitlines()]
    return "\n".join("" if line == "." else line for line in lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--face", required=True)
    parser.add_argument("--face-copyright", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(os.path.join(args.out, "fonts"))

    def put(source, name):
        target = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)

    name = os.path.basename(args.program)
    for suffix in (".js", ".wasm"):
        put(args.program + suffix, name + suffix)
    for file in args.files:
        target = "fonts/README.txt" if file == "fonts-README.txt" else file
        put(os.path.join(args.page, file), target)
    put(args.face, "fonts/" + os.path.basename(args.face))
    with open(os.path.join(args.out, "fonts", LICENCE), "w", encoding="utf-8") as out:
        out.write(ipa_licence(args.face_copyright))

    wasm = os.path.join(args.out, name + ".wasm")
    wasm_size = os.path.getsize(wasm)
    index = os.path.join(args.out, "index.html")
    page = open(index, encoding="utf-8").read().replace("@WASM_SIZE@", str(wasm_size))
    open(index, "w", encoding="utf-8").write(page)

    # The worker lists everything but itself and the program as a script, which only a page
    # opened from a folder needs; the page's address stands for index.html too.
    files = sorted(
        os.path.relpath(os.path.join(folder, file), args.out)
        for folder, _, names in os.walk(args.out)
        for file in names
        if file != "sw.js"
    )
    with open(wasm, "rb") as program, open(wasm + ".js", "w", encoding="ascii") as out:
        out.write("self.voltmeterProgram = '")
        out.write(base64.b64encode(program.read()).decode("ascii"))
        out.write("';\n")
    digest = hashlib.sha256()
    for file in files:
        digest.update(file.encode() + b"\0")
        digest.update(open(os.path.join(args.out, file), "rb").read())
    worker = os.path.join(args.out, "sw.js")
    code = open(worker, encoding="utf-8").read()
    code = code.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    code = code.replace("@FILES@", json.dumps(["./"] + files, indent=2))
    open(worker, "w", encoding="utf-8").write(code)


if __name__ == "__main__":
    main()
