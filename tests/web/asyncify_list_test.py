#!/usr/bin/python3
"""The making of the list of functions asyncify rewrites (src/web/asyncify_list.py), from stacks and a
small WebAssembly module made here with the names a traced build gives its functions.

usage: asyncify_list_test.py [unittest options]
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "src", "web")
LIST = os.path.join(WEB, "asyncify_list.py")
sys.path.insert(0, WEB)
import asyncify_list  # noqa: E402


def leb(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def section(number, body):
    return bytes([number]) + leb(len(body)) + body


def module(names, local_names=True):
    """A module whose name section names functions by number, after a section it must skip and
    with a section of local names beside the functions' that it must pass over."""
    functions = leb(len(names)) + b"".join(
        leb(number) + leb(len(name.encode())) + name.encode() for number, name in names.items())
    subsections = bytes([1]) + leb(len(functions)) + functions
    if local_names:
        subsections = bytes([0]) + leb(3) + b"\x02mo" + subsections + bytes([2]) + leb(1) + b"\x00"
    custom = leb(4) + b"name" + subsections
    types = section(1, b"\x01\x60\x00\x00")
    return b"\0asm\x01\0\0\0" + types + section(0, custom)


class Names(unittest.TestCase):
    def test_read_by_number(self):
        names = {0: "qt_asyncify_suspend_js",
                 7: "QEventLoop::exec(QFlags<QEventLoop::ProcessEventsFlag>)",
                 300: "quiz::QuizWindow::pauseIn(unsigned int)", 20000: "ラベル::書く()"}
        with tempfile.NamedTemporaryFile(suffix=".wasm") as wasm:
            wasm.write(module(names))
            wasm.flush()
            self.assertEqual(asyncify_list.function_names(wasm.name), names)

    def test_no_names_refused(self):
        with tempfile.NamedTemporaryFile(suffix=".wasm") as wasm:
            wasm.write(b"\0asm\x01\0\0\0" + section(1, b"\x01\x60\x00\x00"))
            wasm.flush()
            with self.assertRaises(SystemExit):
                asyncify_list.function_names(wasm.name)

    def test_listed(self):
        rows = [
            ("plain", "platform::SteadyPause::wait()", "platform::SteadyPause::wait()"),
            ("comma, which binaryen splits at", "f(QObject*, QEvent*)", "f(QObject** QEvent*)"),
            ("characters emscripten turns into others", "a.b#c?d", "a*b*c*d"),
            ("a lambda, numbered through its file", "W::moveNeedle()::$_12::operator()() const",
             "W::moveNeedle()::$_*::operator()() const"),
            ("two lambdas", "std::__func<A::f()::$_3, std::allocator<A::f()::$_3>>",
             "std::__func<A::f()::$_** std::allocator<A::f()::$_*>>"),
            ("a lambda as the demangler writes it", "T::g()::'lambda0'()::__invoke()",
             "T::g()::'lambda*'()::__invoke()"),
            ("a body binaryen shares, named after the first of its functions",
             "byn$mgfn-shared$QGraphicsEffect::enabledChanged(bool)", "byn$mgfn-shared$*"),
        ]
        for what, name, expected in rows:
            with self.subTest(what):
                self.assertEqual(asyncify_list.listed(name), expected)


class Making(unittest.TestCase):
    def make(self, stacks, names):
        folder = tempfile.mkdtemp()
        wasm, lines, out = (os.path.join(folder, n) for n in ("t.wasm", "stacks.txt", "list.txt"))
        with open(wasm, "wb") as data:
            data.write(module(names))
        with open(lines, "w") as data:
            data.write(stacks)
        run = subprocess.run(
            [sys.executable, LIST, "--wasm", wasm, "--stacks", lines, "--out", out],
            capture_output=True, text=True)
        listed = open(out).read() if os.path.exists(out) else None
        return run.returncode, listed

    def test_every_function_of_every_stack_once_sorted(self):
        names = {1: "exec()", 2: "b::pause(int)", 3: "click()", 4: "key()", 5: "never()"}
        code, listed = self.make("suspended at 1 2 3\nnoise 5\nsuspended at 1 2 4\n", names)
        self.assertEqual(code, 0)
        self.assertEqual(listed, "b::pause(int)\nclick()\nexec()\nkey()\n")

    def test_refused(self):
        rows = [("no stack seen", "focus Text8\n"),
                ("a function with no name", "suspended at 1 9\n")]
        for what, stacks in rows:
            with self.subTest(what):
                code, listed = self.make(stacks, {1: "exec()"})
                self.assertNotEqual(code, 0)
                self.assertIsNone(listed)


if __name__ == "__main__":
    unittest.main()
