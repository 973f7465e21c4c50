#!/usr/bin/python3
"""Puts the browser build's site together: the page and its files, the program, the face the
program carries with its licence, the offline cache's list of every file with a version made
from their contents, and beside each big file its copy gzipped (and compressed by brotli where
this python has it, Debian's python3-brotli, or the brotli tool is there), which src/web/serve.py and
any server that looks for them send in its place.

usage: make_site.py --out DIR --page DIR --program PATH_WITHOUT_SUFFIX --face TTF
                    --face-copyright DEBIAN_COPYRIGHT [--compressed-cache DIR] PAGE_FILE...
"""

import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess

try:
    import brotli
except ImportError:
    brotli = None

LICENCE = "IPA_Font_License_Agreement_v1.0.txt"
# What is worth its compressed copies: the files a server compresses, from a size at which the
# copy saves a visit more than a few packets.
COMPRESSED = {".wasm", ".js", ".html", ".webmanifest", ".txt", ".ttf"}
LEAST_COMPRESSED = 4096


def ipa_licence(copyright_path):
    """The licence text from the face's Debian copyright file (its `License: IPA-1` paragraph)."""
    text = open(copyright_path, encoding="utf-8").read()
    match = re.search(r"^License: IPA-1\n((?: .*\n?)+)", text, re.M)
    if not match:
        raise SystemExit(f"{copyright_path}: no IPA-1 licence text")
    lines = [line[1:] for line in match.group(1).splitlines()]
    return "\n".join("" if line == "." else line for line in lines) + "\n"


def brotli_bytes(path):
    """The file compressed by brotli at its best, or None where neither this python nor the
    machine has brotli."""
    if brotli is not None:
        with open(path, "rb") as data:
            return brotli.compress(data.read(), quality=11)
    if shutil.which("brotli"):
        return subprocess.run(["brotli", "-q", "11", "-c", path], check=True,
                              stdout=subprocess.PIPE).stdout
    return None


def precompress(path, cache, kept):
    """Writes path.gz and path.br beside the file, with its times, so that a server that sends
    a copy's date sends the file's. Brotli at its best takes half a minute for the program, so
    the copies of the contents last built are kept in `cache`, named by the contents' digest;
    `kept` gathers the names used."""
    with open(path, "rb") as data:
        contents = data.read()
    digest = hashlib.sha256(contents).hexdigest()
    stat = os.stat(path)
    for ending, make in ((".gz", lambda: gzip.compress(contents, compresslevel=9, mtime=0)),
                         (".br", lambda: brotli_bytes(path))):
        kept_copy = os.path.join(cache, digest + ending) if cache else None
        if kept_copy and os.path.isfile(kept_copy):
            packed = open(kept_copy, "rb").read()
        else:
            packed = make()
            if packed is None:
                continue
            if kept_copy:  # whole or not at all, should the build be stopped meanwhile
                with open(kept_copy + ".part", "wb") as out:
                    out.write(packed)
                os.replace(kept_copy + ".part", kept_copy)
        if kept_copy:
            kept.add(os.path.basename(kept_copy))
        with open(path + ending, "wb") as out:
            out.write(packed)
        os.utime(path + ending, ns=(stat.st_atime_ns, stat.st_mtime_ns))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--face", required=True)
    parser.add_argument("--face-copyright", required=True)
    parser.add_argument("--compressed-cache", help="a folder that keeps the compressed copies "
                        "between builds")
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

    # The program as a script is read from a folder, never sent by a server, and is not in the
    # list.
    cache, kept = args.compressed_cache, set()
    if cache:
        os.makedirs(cache, exist_ok=True)
    for file in files + ["sw.js"]:
        path = os.path.join(args.out, file)
        if (os.path.splitext(file)[1] in COMPRESSED
                and os.path.getsize(path) >= LEAST_COMPRESSED):
            precompress(path, cache, kept)
    if cache:  # only the copies of this build are kept
        for name in set(os.listdir(cache)) - kept:
            os.remove(os.path.join(cache, name))
    if brotli is None and not shutil.which("brotli"):
        print("make_site.py: no brotli here (python3-brotli), so the copies are gzipped only")


if __name__ == "__main__":
    main()
