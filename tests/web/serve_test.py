#!/usr/bin/python3
"""The site's server (src/web/serve.py) and the site's build (src/web/make_site.py), tested by raw HTTP:
serve.py runs on a free port against a small site made here, and every request is written byte
for byte, as a browser, a stray script or an attacker might write it.

usage: serve_test.py [unittest options]
"""

import gzip
import os
import re
import resource
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

try:
    import brotli
except ImportError:
    brotli = None

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "src", "web")
SERVE = os.path.join(WEB, "serve.py")
MAKE_SITE = os.path.join(WEB, "make_site.py")

# Text that compresses as the program's script does, and bytes that do not.
SCRIPT = b"".join(b"function f%d(a) { return a * %d + 'x'; }\n" % (i, i * 7) for i in range(3000))
NOISE = os.urandom(2_000_000)
SECRET = b"the teacher's own file"


def write(path, data, mtime=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


class Response:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body

    def decoded(self):
        coding = self.headers.get("content-encoding")
        if coding == "gzip":
            return gzip.decompress(self.body)
        if coding == "br":
            return brotli.decompress(self.body)
        return self.body


# What was read from a connection after the response asked for: the start of the next one.
ahead = {}


def read_response(sock, method="GET"):
    """One response from `sock`, or None if the server closed it first."""
    data = ahead.pop(sock.fileno(), b"")
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(65536)
        if not chunk:
            if data:
                raise AssertionError(f"the server closed in the middle of a head: {data!r}")
            return None
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split(" ")[1])
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    length = 0 if method == "HEAD" or status == 304 else int(headers.get("content-length", 0))
    while len(body) < length:
        chunk = sock.recv(65536)
        if not chunk:
            raise AssertionError("the server closed in the middle of a body")
        body += chunk
    if body[length:]:
        ahead[sock.fileno()] = body[length:]
    return Response(status, headers, body[:length])


def request_bytes(path, headers=(), method="GET"):
    lines = [f"{method} {path} HTTP/1.1", "Host: 127.0.0.1"] + [f"{n}: {v}" for n, v in headers]
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


class Served:
    """serve.py on a free port, its messages gathered in a file; `host` is where its first line
    says it is."""

    def __init__(self, site, *options, host="127.0.0.1"):
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [sys.executable, SERVE, "--port", "0", *options, site],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        url = self.process.stdout.readline().strip()
        match = re.fullmatch(rf"http://{re.escape(host)}:(\d+)/", url)
        if not match:
            self.stop()
            raise AssertionError(f"serve.py did not start: {url!r}\n{self.messages()}")
        self.host = host
        self.port = int(match.group(1))

    def connect(self, host=None):
        return socket.create_connection((host or self.host, self.port), timeout=10)

    def raw(self, data, method="GET"):
        with self.connect() as sock:
            sock.sendall(data)
            return read_response(sock, method)

    def get(self, path, *headers, method="GET"):
        return self.raw(request_bytes(path, headers + (("Connection", "close"),), method), method)

    def threads(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return int(re.search(r"^Threads:\s+(\d+)", status.read(), re.M).group(1))

    def memory(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return int(re.search(r"^VmRSS:\s+(\d+) kB", status.read(), re.M).group(1)) * 1024

    def messages(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class SiteTest(unittest.TestCase):
    """A small site, and beside it a folder of the teacher's that nothing may reach."""

    options = ()

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="serve-test-")
        cls.site = os.path.join(cls.scratch, "site")
        outside = os.path.join(cls.scratch, "outside")
        write(os.path.join(outside, "secret.txt"), SECRET)
        write(os.path.join(cls.site, "index.html"), b"<!doctype html><p>build A</p>\n" * 20)
        write(os.path.join(cls.site, "big.js"), SCRIPT)
        write(os.path.join(cls.site, "big.js.gz"), gzip.compress(SCRIPT, 9, mtime=0))
        if brotli:
            write(os.path.join(cls.site, "big.js.br"), brotli.compress(SCRIPT))
        # Copies left from an earlier build of the file, which must not be sent for it.
        write(os.path.join(cls.site, "stale.js"), SCRIPT + b"// rebuilt\n")
        write(os.path.join(cls.site, "stale.js.gz"), gzip.compress(SCRIPT, 9, mtime=0))
        if brotli:
            write(os.path.join(cls.site, "stale.js.br"), brotli.compress(SCRIPT))
        write(os.path.join(cls.site, "icon.png"), b"\x89PNG" + bytes(range(256)) * 8)
        write(os.path.join(cls.site, "sub", "page.txt"), b"inside\n")
        write(os.path.join(cls.site, ".hidden"), SECRET)
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(cls.site, "link.txt"))
        os.symlink(outside, os.path.join(cls.site, "linkdir"))
        os.symlink("sub/page.txt", os.path.join(cls.site, "alias.txt"))
        cls.server = Served(cls.site, *cls.options)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        messages = cls.server.messages()
        shutil.rmtree(cls.scratch)
        if "Traceback" in messages:
            raise AssertionError(f"serve.py printed a traceback:\n{messages}")


class Paths(SiteTest):
    def test_files_inside_the_site(self):
        for target, body in [
            ("/", b"<!doctype html><p>build A</p>\n" * 20),
            ("/?practice&light", b"<!doctype html><p>build A</p>\n" * 20),
            ("/sub/page.txt", b"inside\n"),
            ("/sub/%70age.txt", b"inside\n"),
            ("/sub//page.txt", b"inside\n"),
            ("/alias.txt", b"inside\n"),  # a link that stays inside
            ("http://127.0.0.1/sub/page.txt", b"inside\n"),
        ]:
            with self.subTest(target=target):
                answer = self.server.raw(request_bytes(target, [("Connection", "close")]))
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.body, body)

    def test_nothing_outside_it(self):
        for target in [
            "/../outside/secret.txt",
            "/sub/../../outside/secret.txt",
            "/%2e%2e/outside/secret.txt",
            "/%2E%2E%2Foutside%2Fsecret.txt",
            "/sub/%2e%2e/%2e%2e/outside/secret.txt",
            "/..%5coutside%5csecret.txt",
            "/.%2e/outside/secret.txt",
            "/link.txt",  # a link to a file outside
            "/linkdir/secret.txt",  # a link to a folder outside
            "/.hidden",
            "/sub/page.txt%00.png",
            "/%ff%fe",
            "http://127.0.0.1/../outside/secret.txt",
            "/sub",  # a folder is no file
        ]:
            with self.subTest(target=target):
                answer = self.server.raw(request_bytes(target, [("Connection", "close")]))
                self.assertEqual(answer.status, 404)
                self.assertNotIn(SECRET, answer.body)


class Headers(SiteTest):
    def test_malformed_answered_400(self):
        for name, raw in [
            ("an unquoted tag", request_bytes("/", [("If-None-Match", "abc")])),
            ("a q above one", request_bytes("/big.js", [("Accept-Encoding", "gzip;q=2")])),
            ("a q that is no number",
             request_bytes("/big.js", [("Accept-Encoding", "gzip;q=abc")])),
            ("a parameter other than q",
             request_bytes("/big.js", [("Accept-Encoding", "gzip;level=9")])),
            ("a header line without a colon", b"GET / HTTP/1.1\r\nHost: x\r\nnonsense\r\n\r\n"),
            ("a space before the colon", b"GET / HTTP/1.1\r\nHost : x\r\n\r\n"),
            ("a header folded over lines",
             b"GET / HTTP/1.1\r\nHost: x\r\nAccept: a\r\n b\r\n\r\n"),
            ("a target that is no path", b"GET index.html HTTP/1.1\r\nHost: x\r\n\r\n"),
            ("a request line of one word", b"GET\r\n\r\n"),
        ]:
            with self.subTest(name):
                answer = self.server.raw(raw)
                self.assertIsNotNone(answer, "no answer at all")
                self.assertEqual(answer.status, 400)
                self.assertEqual(answer.headers.get("connection"), "close")

    def test_a_date_that_is_no_date_ignored(self):
        # The file's own date, spoilt in each way, would be "not modified" if it were read at
        # all; the header is ignored, and the whole file sent.
        modified = self.server.get("/").headers["last-modified"]
        day, month, year, clock = modified.split(" ")[1:5]
        for name, date in [
            ("too large for a number", f"{day} {month} {year} {clock} +99999999999999999999"),
            ("in words", "yesterday"),
            ("the 25th hour", f"Sun, {day} {month} {year} 25{clock[2:]} GMT"),
            ("the 31st of February", f"Thu, 31 Feb {year} {clock} GMT"),
            ("a month that is none", f"Sun, {day} Foo {year} {clock} GMT"),
            ("in another zone", modified.replace("GMT", "+0900")),
            ("the year 0", f"Sun, {day} {month} 0000 {clock} GMT"),
            ("empty", ""),
        ]:
            with self.subTest(name):
                answer = self.server.raw(request_bytes("/", [("If-Modified-Since", date)]))
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.body, b"<!doctype html><p>build A</p>\n" * 20)
                self.assertNotEqual(answer.headers.get("connection"), "close")

    def test_a_head_too_long_refused(self):
        answer = self.server.raw(b"GET / HTTP/1.1\r\nX-Long: " + b"a" * 40000)
        self.assertEqual(answer.status, 431)
        self.assertEqual(answer.headers.get("connection"), "close")

    def test_http_dates_in_every_form(self):
        modified = self.server.get("/").headers["last-modified"]
        moment = time.strptime(modified, "%a, %d %b %Y %H:%M:%S GMT")
        for form in ("%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT",
                     "%a %b %e %H:%M:%S %Y"):
            with self.subTest(form=form):
                answer = self.server.get("/", ("If-Modified-Since", time.strftime(form, moment)))
                self.assertEqual(answer.status, 304)


class Codings(SiteTest):
    def test_accept_encoding(self):
        best = "br" if brotli else "gzip"
        for header, coding in [
            (None, None),
            ("", None),
            ("gzip", "gzip"),
            ("GZIP", "gzip"),
            ("x-gzip", "gzip"),
            ("gzip;q=0", None),
            ("gzip; q=0.000", None),
            ("gzip;Q=0, deflate", None),
            ("gzip, deflate, br", best),
            ("br;q=0.5, gzip", "gzip"),
            ("gzip;q=0.5, br;q=0.4", "gzip"),
            ("gzip;q=0.001", "gzip"),
            ("*", best),
            ("*;q=0", None),
            ("gzip;q=0, *", best),
            ("br;q=0, *;q=0.1", "gzip"),
            ("identity, gzip;q=0.5", None),
            ("identity;q=0.2, gzip;q=0.5", "gzip"),
            ("deflate", None),
            (" , gzip ,", "gzip"),
        ]:
            with self.subTest(header=header):
                headers = () if header is None else (("Accept-Encoding", header),)
                answer = self.server.get("/big.js", *headers)
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.headers.get("content-encoding"), coding)
                self.assertEqual(answer.headers.get("vary"), "Accept-Encoding")
                self.assertEqual(answer.decoded(), SCRIPT)
                self.assertEqual(int(answer.headers["content-length"]), len(answer.body))

    def test_images_sent_as_they_are(self):
        answer = self.server.get("/icon.png", ("Accept-Encoding", "gzip, br"))
        self.assertIsNone(answer.headers.get("content-encoding"))
        self.assertNotIn("vary", answer.headers)
        self.assertEqual(answer.headers["content-type"], "image/png")

    def test_precompressed_copies_sent(self):
        for coding, ending in [("gzip", ".gz"), ("br", ".br")]:
            if coding == "br" and not brotli:
                continue
            with self.subTest(coding=coding):
                answer = self.server.get("/big.js", ("Accept-Encoding", coding))
                self.assertEqual(answer.headers.get("content-encoding"), coding)
                with open(os.path.join(self.site, "big.js" + ending), "rb") as copy:
                    self.assertEqual(answer.body, copy.read())

    def test_stale_copies_never_sent(self):
        for coding in ("gzip", "br") if brotli else ("gzip",):
            with self.subTest(coding=coding):
                answer = self.server.get("/stale.js", ("Accept-Encoding", coding))
                self.assertEqual(answer.decoded(), SCRIPT + b"// rebuilt\n")

    def test_head_answers_headers_alone(self):
        answer = self.server.get("/big.js", ("Accept-Encoding", "gzip"), method="HEAD")
        whole = self.server.get("/big.js", ("Accept-Encoding", "gzip"))
        self.assertEqual(answer.body, b"")
        self.assertEqual(answer.headers["content-length"], whole.headers["content-length"])
        self.assertEqual(answer.headers["etag"], whole.headers["etag"])


class Updates(SiteTest):
    """A browser revalidates what it holds on each visit: it must get the site as it is now."""

    def rebuild(self, name, data, mtime):
        write(os.path.join(self.site, name), data, mtime)

    def test_tags_strong_and_one_per_coding(self):
        plain = self.server.get("/big.js")
        packed = self.server.get("/big.js", ("Accept-Encoding", "gzip"))
        for answer in (plain, packed):
            self.assertRegex(answer.headers["etag"], r'^"[0-9a-f]{16,}"$')
        self.assertNotEqual(plain.headers["etag"], packed.headers["etag"])
        for header, status in [
            (plain.headers["etag"], 304),
            ("W/" + plain.headers["etag"], 304),  # a browser may compare weakly
            (f'"other", {plain.headers["etag"]}', 304),
            ("*", 304),
            (packed.headers["etag"], 200),  # the other coding's tag
            ('"other"', 200),
        ]:
            with self.subTest(if_none_match=header):
                answer = self.server.get("/big.js", ("If-None-Match", header))
                self.assertEqual(answer.status, status)
                self.assertEqual(answer.headers["etag"], plain.headers["etag"])

    def test_a_rebuilt_file_of_the_same_date_and_size(self):
        stamp = time.time() - 3600
        self.rebuild("same.txt", b"build A\n", stamp)
        held = self.server.get("/same.txt")
        self.rebuild("same.txt", b"build B\n", stamp)
        answer = self.server.get("/same.txt", ("If-None-Match", held.headers["etag"]),
                                 ("If-Modified-Since", held.headers["last-modified"]))
        self.assertEqual(answer.status, 200)
        self.assertEqual(answer.body, b"build B\n")
        self.assertNotEqual(answer.headers["etag"], held.headers["etag"])

    def test_an_older_build_put_back(self):
        older, newer = time.time() - 7200, time.time() - 60
        self.rebuild("put-back.txt", b"build A\n", older)
        self.rebuild("put-back.txt", b"build B, longer\n", newer)
        held = self.server.get("/put-back.txt")
        self.rebuild("put-back.txt", b"build A\n", older)
        for name, headers in [
            ("by tag", [("If-None-Match", held.headers["etag"])]),
            ("by date alone", [("If-Modified-Since", held.headers["last-modified"])]),
            ("by both", [("If-None-Match", held.headers["etag"]),
                         ("If-Modified-Since", held.headers["last-modified"])]),
        ]:
            with self.subTest(name):
                answer = self.server.get("/put-back.txt", *headers)
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.body, b"build A\n")

    def test_unchanged_by_date_alone(self):
        held = self.server.get("/sub/page.txt")
        answer = self.server.get("/sub/page.txt", ("If-Modified-Since",
                                                   held.headers["last-modified"]))
        self.assertEqual(answer.status, 304)
        self.assertEqual(answer.body, b"")
        # A tag that does not match outweighs a date that does.
        answer = self.server.get("/sub/page.txt", ("If-None-Match", '"other"'),
                                 ("If-Modified-Since", held.headers["last-modified"]))
        self.assertEqual(answer.status, 200)


class Packing(SiteTest):
    # One worker, so that what the memory shows is what the server keeps, not how the allocator
    # spreads freed blocks over the arenas of many threads.
    options = ("--workers", "1")

    def test_one_gzip_copy_kept_per_file(self):
        # A file without copies of its own, rebuilt again and again, gzipped here each time:
        # what the server keeps must not grow with every version it has sent.
        grown = []
        for version in range(16):
            data = NOISE[version:] + NOISE[:version]
            write(os.path.join(self.site, "rebuilt.js"), data)
            answer = self.server.get("/rebuilt.js", ("Accept-Encoding", "gzip"))
            self.assertEqual(answer.headers.get("content-encoding"), "gzip")
            self.assertEqual(answer.decoded(), data)
            grown.append(self.server.memory())
        self.assertLess(grown[-1] - grown[3], 2 * len(NOISE), f"memory {grown}")


class Connections(SiteTest):
    options = ("--timeout", "1.5", "--workers", "4")

    def assert_dropped(self, sock, within):
        """The server closes `sock` within `within` seconds; returns how long it took."""
        start = time.monotonic()
        sock.settimeout(within)
        data = b""
        try:
            while chunk := sock.recv(4096):
                data += chunk
        except socket.timeout:
            self.fail(f"still open after {within} s")
        except ConnectionResetError:  # closed while this end was still sending
            pass
        self.assertTrue(data == b"" or data.startswith(b"HTTP/1.1 408 "), data)
        return time.monotonic() - start

    def test_idle_and_half_sent_requests_dropped(self):
        for name, start, trickle in [
            ("idle", b"", b""),
            ("half a request line", b"GET /ind", b""),
            ("headers never ended", b"GET / HTTP/1.1\r\nHost: x\r\n", b""),
            ("a byte every fifth of a second", b"GET / HTTP/1.1\r\n", b"X-Slow: 1\r\n" * 2),
            ("idle after an answer", request_bytes("/sub/page.txt"), b""),
        ]:
            with self.subTest(name):
                begun = time.monotonic()
                with self.server.connect() as sock:
                    sock.sendall(start)
                    if start.endswith(b"\r\n\r\n"):
                        self.assertEqual(read_response(sock).status, 200)
                    for byte in trickle:
                        try:
                            sock.send(bytes([byte]))
                        except OSError:
                            break
                        time.sleep(0.2)
                    self.assert_dropped(sock, within=4)
                self.assertGreater(time.monotonic() - begun, 1.0, "dropped before its time")

    def test_a_thousand_idle_connections(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
        idle = [self.server.connect() for _ in range(1000)]
        try:
            # Answered meanwhile, by no more threads than it had.
            begun = time.monotonic()
            answer = self.server.get("/sub/page.txt")
            answered = time.monotonic() - begun
            self.assertEqual(answer.status, 200)
            self.assertLess(answered, 1.0)
            self.assertLessEqual(self.server.threads(), 4 + 2)
            print(f"\n  a request among 1000 idle connections answered in "
                  f"{answered * 1000:.1f} ms by {self.server.threads()} threads", file=sys.stderr)
            for sock in idle:
                self.assert_dropped(sock, within=5)
        finally:
            for sock in idle:
                sock.close()

    def test_keep_alive_and_requests_sent_ahead(self):
        with self.server.connect() as sock:
            sock.sendall(request_bytes("/sub/page.txt") + request_bytes("/alias.txt"))
            self.assertEqual(read_response(sock).body, b"inside\n")
            self.assertEqual(read_response(sock).body, b"inside\n")
            sock.sendall(request_bytes("/", [("Connection", "close")]))
            self.assertEqual(read_response(sock).status, 200)
            self.assertEqual(sock.recv(1), b"")


class Stalls(SiteTest):
    # One worker: a visitor that holds it holds the whole server.
    options = ("--timeout", "0.5", "--workers", "1")

    def test_a_visitor_that_stops_taking_a_file(self):
        size = 16 << 20  # more than the system's buffers on both ends hold
        write(os.path.join(self.site, "still.png"), bytes(size))
        stalled = socket.socket()
        stalled.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        stalled.connect(("127.0.0.1", self.server.port))
        with stalled:
            stalled.sendall(request_bytes("/still.png"))
            time.sleep(0.2)
            begun = time.monotonic()
            answer = self.server.get("/sub/page.txt")
            self.assertEqual(answer.status, 200)
            self.assertLess(time.monotonic() - begun, 6)
            received = 0
            stalled.settimeout(5)
            try:
                while chunk := stalled.recv(1 << 20):
                    received += len(chunk)
            except ConnectionResetError:
                pass
            self.assertLess(received, size)


def reaches(host, port):
    """Whether a request to `host` is answered with the site's page."""
    try:
        with socket.create_connection((host, port), timeout=5) as sock:
            sock.sendall(request_bytes("/", [("Connection", "close")]))
            answer = read_response(sock)
    except OSError:
        return False
    return answer is not None and answer.status == 200


class Binding(unittest.TestCase):
    """Where the server listens. Every 127.x.y.z address is this machine's own, so a second one
    stands for the address the classroom's other machines use."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="serve-test-")
        write(os.path.join(cls.scratch, "index.html"), b"<p>page</p>\n")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_listens_where_told(self):
        for name, options, first_line, answered, unanswered in [
            ("by default on this machine alone", (), "127.0.0.1", ["127.0.0.1"], ["127.0.0.2"]),
            ("on one address", ("--bind", "127.0.0.2"), "127.0.0.2", ["127.0.0.2"],
             ["127.0.0.1"]),
            ("on every address", ("--bind", "0.0.0.0"), "127.0.0.1",
             ["127.0.0.1", "127.0.0.2"], []),
        ]:
            with self.subTest(name):
                server = Served(self.scratch, "--quiet", *options, host=first_line)
                try:
                    for host in answered:
                        self.assertTrue(reaches(host, server.port), f"{host} not answered")
                    for host in unanswered:
                        self.assertFalse(reaches(host, server.port), f"{host} answered")
                finally:
                    server.stop()
                    server.log.close()

    def test_an_address_that_is_none_refused(self):
        for name, address, message in [
            ("a name", "localhost", "not an IPv4 or IPv6 address"),
            ("numbers out of range", "127.0.0.300", "not an IPv4 or IPv6 address"),
            # Documentation's own address, which no machine here has.
            ("another machine's", "192.0.2.1", "cannot listen on http://192.0.2.1:0/"),
        ]:
            with self.subTest(name):
                run = subprocess.run([sys.executable, SERVE, "--bind", address, "--port", "0",
                                      self.scratch], capture_output=True, text=True, timeout=30)
                self.assertNotEqual(run.returncode, 0)
                self.assertEqual(run.stdout, "")
                self.assertIn(message, run.stderr)
                self.assertNotIn("Traceback", run.stderr)

    def test_help_tells_the_option(self):
        run = subprocess.run([sys.executable, SERVE, "--help"], capture_output=True, text=True,
                             check=True, timeout=30)
        self.assertRegex(run.stdout, r"--bind ADDRESS")
        self.assertIn("default 127.0.0.1", run.stdout)


class Build(unittest.TestCase):
    """make_site.py writes the compressed copies beside the big files, and nowhere else."""

    def test_precompressed_copies(self):
        with tempfile.TemporaryDirectory() as scratch:
            program = os.path.join(scratch, "program", "voltmeter-trainer")
            write(program + ".js", SCRIPT)
            write(program + ".wasm", b"\0asm" + SCRIPT)
            face = os.path.join(scratch, "face.ttf")
            write(face, SCRIPT[:20000])
            copyright_file = os.path.join(scratch, "copyright")
            write(copyright_file, b"Files: *\n\nLicense: IPA-1\n The licence.\n .\n Its end.\n")
            out = os.path.join(scratch, "site")
            cache = os.path.join(scratch, "compressed")
            page = ["index.html", "loader.js", "sw.js", "manifest.webmanifest",
                    "fonts-README.txt"]
            command = [sys.executable, MAKE_SITE, "--out", out, "--page", WEB,
                       "--program", program, "--face", face, "--face-copyright", copyright_file,
                       "--compressed-cache", cache, *page]
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL)

            endings = [".gz", ".br"] if brotli else [".gz"]
            big = ("voltmeter-trainer.wasm", "voltmeter-trainer.js", "loader.js", "fonts/face.ttf")
            for name in big:
                path = os.path.join(out, name)
                with open(path, "rb") as original:
                    data = original.read()
                for ending in endings:
                    with self.subTest(name + ending):
                        with open(path + ending, "rb") as copy:
                            packed = copy.read()
                        unpacked = gzip.decompress(packed) if ending == ".gz" \
                            else brotli.decompress(packed)
                        self.assertEqual(unpacked, data)
                        self.assertEqual(os.stat(path + ending).st_mtime_ns,
                                         os.stat(path).st_mtime_ns)
            # Not for the small files, nor for the program as a script, which only a page opened
            # from a folder reads.
            for name in ("voltmeter-trainer.wasm.js", "manifest.webmanifest", "sw.js",
                         "fonts/IPA_Font_License_Agreement_v1.0.txt"):
                for ending in (".gz", ".br"):
                    self.assertFalse(os.path.exists(os.path.join(out, name + ending)), name)
            # The offline cache lists the files, not their copies: a browser asks for a file,
            # and the server chooses its coding.
            with open(os.path.join(out, "sw.js"), encoding="utf-8") as worker:
                listed = worker.read()
            self.assertIn('"voltmeter-trainer.wasm"', listed)
            self.assertNotRegex(listed, r'\.(gz|br)"')
            # The kept copies are those of this build only.
            self.assertEqual(len(os.listdir(cache)), len(big) * len(endings))
            write(program + ".js", SCRIPT + b"// changed\n")
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
            self.assertEqual(len(os.listdir(cache)), len(big) * len(endings))
            with open(os.path.join(out, "voltmeter-trainer.js.gz"), "rb") as copy:
                self.assertEqual(gzip.decompress(copy.read()), SCRIPT + b"// changed\n")


if __name__ == "__main__":
    unittest.main()
