#!/usr/bin/python3
"""Makes the list of the functions asyncify must rewrite from what the traced build saw: the
stacks at which it suspended (its `suspended at` console lines, function numbers innermost
first) and the names those numbers have in its wasm.

usage: asyncify_list.py --wasm TRACED.wasm --stacks STACKS.txt --out asyncify-only.txt

The list is one name a line, as emscripten reads -sASYNCIFY_ONLY=@file. Emscripten turns `.`,
`#` and `?` of such a name into other characters and binaryen splits the list at commas, so
each of those is written as `*`, binaryen's wildcard, which matches it again.
"""

import argparse
import re
import sys


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def function_names(wasm):
    """Function number to name, from the wasm's name section."""
    data = open(wasm, "rb").read()
    if data[:4] != b"\0asm":
        raise SystemExit(f"{wasm}: not WebAssembly")
    at, names = 8, {}
    while at < len(data):
        section, at = data[at], at + 1
        size, at = leb(data, at)
        end = at + size
        if section == 0:
            length, start = leb(data, at)
            if data[start:start + length] == b"name":
                sub = start + length
                while sub < end:
                    kind, sub = data[sub], sub + 1
                    sub_size, sub = leb(data, sub)
                    if kind == 1:
                        count, item = leb(data, sub)
                        for _ in range(count):
                            index, item = leb(data, item)
                            length, item = leb(data, item)
                            names[index] = data[item:item + length].decode("utf-8")
                            item += length
                    sub += sub_size
        at = end
    if not names:
        raise SystemExit(f"{wasm}: no function names (link it with --profiling-funcs)")
    return names


def listed(name):
    """The name as the list gives it. Two kinds of name are numbered in an order that changes
    with code far from them, so the number gives way to the wildcard: a lambda's (`$_12`,
    `'lambda2'`, numbered through its file), which then stands for every lambda of the function
    it is in, and the body binaryen shares between functions alike (`byn$mgfn-shared$` and the
    first of them), which stands for every such body."""
    if name.startswith("byn$mgfn-shared$"):
        return "byn$mgfn-shared$*"
    name = re.sub(r"\$_\d+", "$_*", name)
    name = re.sub(r"'lambda\d*'", "'lambda*'", name)
    return re.sub(r"[.#?,]", "*", name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--stacks", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    names = function_names(args.wasm)
    stacks = [line.split()[2:] for line in open(args.stacks) if line.startswith("suspended at ")]
    if not stacks:
        raise SystemExit(f"{args.stacks}: no stack seen at a suspension")
    chosen = set()
    for stack in stacks:
        for number in stack:
            name = names.get(int(number))
            if name is None:
                raise SystemExit(f"function {number} of a stack has no name in {args.wasm}")
            chosen.add(listed(name))
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("".join(name + "\n" for name in sorted(chosen)))
    print(f"{len(chosen)} functions from {len(stacks)} stacks in {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
