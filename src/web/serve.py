#!/usr/bin/python3
"""Serves the site, on 127.0.0.1 alone unless told another address, as a school's web server would: compressed where the browser
accepts it, with the types browsers want for WebAssembly and the manifest, and revalidated on each
visit by a tag made from each file's contents, so that a rebuilt site, or an older one put back,
is what the next visit shows.

A teacher may leave it running all day: a connection that sends no request within a few seconds
is dropped, a fixed number of threads answers every visitor, and only files inside the site are
ever sent, whatever the address or its links say.

usage: serve.py [--bind ADDRESS] [--port N] [--timeout SECONDS] [--workers N] [--quiet] SITE_DIR
       (--port 0 picks a free port; the first line says which. --bind 0.0.0.0 lets the other
       machines of a classroom reach it)
"""

import argparse
import calendar
import collections
import datetime
import email.utils
import gzip
import hashlib
import http.server
import io
import os
import queue
import re
import resource
import selectors
import socket
import sys
import threading
import time
import urllib.parse

try:
    import brotli
except ImportError:  # then the .br copies are left alone and gzip serves every browser
    brotli = None

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".ttf": "font/ttf",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
COMPRESSED = {".wasm", ".js", ".html", ".webmanifest", ".txt", ".ttf"}
# The copies the site's build writes beside its big files, best first; any server that looks for
# them (nginx's gzip_static and brotli_static, Apache's MultiViews) can send them too.
PRECOMPRESSED = (("br", ".br"), ("gzip", ".gz"))

HEAD_LIMIT = 32 * 1024  # no browser sends a longer request head
CHUNK = 64 * 1024
# A client downloading over a slow classroom network may stall for a while without being gone.
SEND_STALL_FACTOR = 4


class BadRequest(Exception):
    pass


# --- Headers --------------------------------------------------------------------------------

MONTHS = {name: number for number, name in enumerate(
    ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"), 1)}
TIME = r"(\d\d):(\d\d):(\d\d)"
# The three forms of an HTTP date a recipient must read: the one every browser sends, and the two
# obsolete ones.
HTTP_DATES = (
    (re.compile(rf"(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), (\d\d) ([A-Z][a-z]{{2}}) (\d{{4}}) {TIME} GMT"),
     ("day", "month", "year", "h", "m", "s")),
    (re.compile(rf"(?:Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day, (\d\d)-([A-Z][a-z]{{2}})-(\d\d) "
                rf"{TIME} GMT"),
     ("day", "month", "year2", "h", "m", "s")),
    (re.compile(rf"(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) ([A-Z][a-z]{{2}}) ([ \d]\d) {TIME} (\d{{4}})"),
     ("month", "day", "h", "m", "s", "year")),
)


def http_date(text):
    """Seconds since 1970 of an HTTP date; None for anything else, which a recipient ignores as
    if it had not been sent: a date is only ever a hint of what the browser holds."""
    for pattern, names in HTTP_DATES:
        match = pattern.fullmatch(text.strip())
        if not match:
            continue
        fields = dict(zip(names, match.groups()))
        if "year2" in fields:  # a two-digit year more than 50 years ahead is in the past
            year = 2000 + int(fields["year2"])
            if year > datetime.datetime.now(datetime.timezone.utc).year + 50:
                year -= 100
        else:
            year = int(fields["year"])
        if fields["month"] not in MONTHS:
            break
        try:
            moment = datetime.datetime(year, MONTHS[fields["month"]], int(fields["day"]),
                                       int(fields["h"]), int(fields["m"]), int(fields["s"]))
        except ValueError:
            break
        return calendar.timegm(moment.timetuple())
    return None


QVALUE = re.compile(r"(?:0(?:\.\d{0,3})?|1(?:\.0{0,3})?)")
TOKEN = re.compile(r"[!#$%&'*+.^_`|~0-9A-Za-z-]+")


def accepted_codings(header):
    """The q-value of each coding that Accept-Encoding names, in lower case."""
    codings = {}
    for element in header.split(","):
        element = element.strip(" \t")
        if not element:
            continue
        coding, *parameters = [part.strip(" \t") for part in element.split(";")]
        if not TOKEN.fullmatch(coding) or len(parameters) > 1:
            raise BadRequest(f"Accept-Encoding: {element!r}")
        q = 1.0
        if parameters:
            name, _, value = parameters[0].partition("=")
            if name.strip(" \t").lower() != "q" or not QVALUE.fullmatch(value.strip(" \t")):
                raise BadRequest(f"Accept-Encoding: {element!r}")
            q = float(value)
        codings[coding.lower()] = q
    return codings


def choose_coding(header, offered):
    """Of the codings `offered` (best first), the one to send, or None for the file as it is."""
    if header is None or not offered:
        return None
    codings = accepted_codings(header)
    wildcard = codings.get("*", 0.0)

    def q_of(coding):
        if coding in codings:
            return codings[coding]
        return codings.get("x-gzip", wildcard) if coding == "gzip" else wildcard

    best, best_q = None, 0.0
    for coding in offered:
        if q_of(coding) > best_q:
            best, best_q = coding, q_of(coding)
    # The file as it is wins only where the browser asks for it above every coding.
    identity = codings.get("identity", codings.get("*"))
    if best is not None and identity is not None and identity > best_q:
        return None
    return best


ENTITY_TAG = re.compile(r'\s*(?:W/)?("[\x21\x23-\x7e\x80-\xff]*")\s*')


def entity_tags(header):
    """The tags of If-None-Match, without W/ (a browser's stored tag matches weakly), or None for
    `*`."""
    if header.strip() == "*":
        return None
    tags = []
    for element in header.split(","):
        if not element.strip():
            continue
        match = ENTITY_TAG.fullmatch(element)
        if not match:
            raise BadRequest(f"If-None-Match: {header!r}")
        tags.append(match.group(1))
    if not tags:
        raise BadRequest(f"If-None-Match: {header!r}")
    return tags


# --- Files ----------------------------------------------------------------------------------

def stat_key(stat):
    # The change time moves on every write and rename, even one that keeps the modification time,
    # as a copy of an older build does.
    return stat.st_ino, stat.st_size, stat.st_mtime_ns, stat.st_ctime_ns


def unpack(coding, data):
    return gzip.decompress(data) if coding == "gzip" else brotli.decompress(data)


class Files:
    """What is known of the site's files: each one's digest, which precompressed copies truly hold
    it, and one gzip copy made here for a file that has none. Each is kept for the file's current
    version only, keyed by its path, and made again when the file changes."""

    def __init__(self):
        self.lock = threading.Lock()
        self.digests = {}  # path -> (stat key, hex digest)
        # (path, coding) -> (stat key, copy's stat key, (copy's size, its digest) or None)
        self.copies = {}
        self.packed = {}  # path -> (stat key, gzip bytes, their digest)

    def known(self, table, key, version):
        with self.lock:
            entry = table.get(key)
        return entry if entry and entry[:len(version)] == version else None

    def digest(self, path, key):
        known = self.known(self.digests, path, (key,))
        if known:
            return known[1]
        digest = hashlib.sha256()
        with open(path, "rb") as data:
            for chunk in iter(lambda: data.read(1 << 20), b""):
                digest.update(chunk)
        with self.lock:
            self.digests[path] = (key, digest.hexdigest())
        return digest.hexdigest()

    def copy(self, path, key, digest, coding, ending):
        """The size and digest of the precompressed copy of `path` in `coding`, if it holds this
        version of the file: a copy left from another build is never sent in its place."""
        if coding == "br" and brotli is None:
            return None
        try:
            copy_key = stat_key(os.stat(path + ending))
        except OSError:
            return None
        known = self.known(self.copies, (path, coding), (key, copy_key))
        if known:
            return known[2]
        try:
            with open(path + ending, "rb") as data:
                packed = data.read()
            holds = hashlib.sha256(unpack(coding, packed)).hexdigest() == digest
        except Exception:  # a damaged copy is no copy; the file is sent another way
            holds = False
        found = (len(packed), hashlib.sha256(packed).hexdigest()) if holds else None
        with self.lock:
            self.copies[(path, coding)] = (key, copy_key, found)
        return found

    def pack(self, path, key):
        """The file gzipped here, and the digest of that."""
        known = self.known(self.packed, path, (key,))
        if known:
            return known[1:]
        with open(path, "rb") as data:
            packed = gzip.compress(data.read(), compresslevel=9, mtime=0)
        digest = hashlib.sha256(packed).hexdigest()
        with self.lock:
            self.packed[path] = (key, packed, digest)
            # Nor is a copy kept of a file that a new build no longer has.
            for gone in [other for other in self.packed if not os.path.exists(other)]:
                del self.packed[gone]
        return packed, digest

    def forget(self, path):
        with self.lock:
            self.digests.pop(path, None)
            self.packed.pop(path, None)
            for coding, _ in PRECOMPRESSED:
                self.copies.pop((path, coding), None)


def site_path(root, target):
    """The file inside `root` that a request's target names, or None. Every form of `..` is
    refused, decoded or not, and so is a hidden name; the real path, with every link followed,
    must stay inside the site."""
    if target.startswith(("http://", "https://")):  # the absolute form a proxy would send
        target = urllib.parse.urlsplit(target).path or "/"
    if not target.startswith("/"):
        raise BadRequest(f"request target {target!r}")
    path = target.split("?", 1)[0].split("#", 1)[0]
    try:
        path = urllib.parse.unquote_to_bytes(path).decode("utf-8")
    except UnicodeDecodeError:
        return None
    if "\0" in path or "\\" in path:
        return None
    if path.endswith("/"):
        path += "index.html"
    parts = [part for part in path.split("/") if part]
    if any(part.startswith(".") for part in parts):
        return None
    real = os.path.realpath(os.path.join(root, *parts))
    if os.path.commonpath([root, real]) != root or not os.path.isfile(real):
        return None
    return real


# --- Answers --------------------------------------------------------------------------------

class Sender:
    """Writes all it is given, or fails: a socket's own file may write only part of it."""

    def __init__(self, sock):
        self.sock = sock

    def write(self, data):
        self.sock.sendall(data)
        return len(data)

    def flush(self):
        pass


class Site(http.server.BaseHTTPRequestHandler):
    """Answers one request whose head the server has already read whole, from `head`; what
    follows it (a next request sent ahead) is left in `rest`."""

    protocol_version = "HTTP/1.1"
    default_request_version = "HTTP/1.0"  # a request without a version is answered in full
    server_version = "voltmeter-trainer"

    def __init__(self, connection, head, server):
        self.head = head
        self.rest = b""
        super().__init__(connection, connection.getpeername()[:2], server)

    def setup(self):
        self.connection = self.request
        # Empty lines before a request are allowed.
        self.rfile = io.BytesIO(self.head.lstrip(b"\r\n"))
        self.wfile = Sender(self.connection)

    def handle(self):
        self.close_connection = True
        self.handle_one_request()
        self.rest = self.rfile.read()

    def finish(self):
        pass  # the connection outlives the request: the server keeps it for the next one

    def parse_request(self):
        if not super().parse_request():
            return False
        # Whatever the headers' parser could not read (a line without a colon, a space before
        # one) hides the headers after it; a header folded over lines is refused as well.
        if self.headers.defects or any(
                re.search(r"[\x00-\x08\x0a-\x1f\x7f]", value) for value in self.headers.values()):
            self.send_error(400, explain="A header line is malformed.")
            return False
        # A body is never read here; a connection that sent one is not used again.
        if self.headers.get("Content-Length", "0").strip() != "0" or \
                "Transfer-Encoding" in self.headers:
            self.close_connection = True
        return True

    def send_response(self, code, message=None):
        self.replied = True
        super().send_response(code, message)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        self.replied = False
        try:
            self.respond(with_body)
        except BadRequest as error:
            self.send_error(400, explain=str(error)[:200])
        except OSError:
            raise  # the visitor went, or stopped taking what is sent
        except Exception as error:  # told in one line; the visitor is told it failed
            self.server.log(f"error answering {self.path[:200]!r}: {error!r}")
            self.close_connection = True
            if not self.replied:
                self.send_error(500)

    def respond(self, with_body):
        files = self.server.files
        file = site_path(self.server.root, self.path)
        try:
            stat = os.stat(file) if file else None
            key = stat_key(stat) if stat else None
            digest = files.digest(file, key) if stat else None
        except OSError:  # gone or unreadable since it was found
            digest = None
        if digest is None:
            if file:
                files.forget(file)
            self.send_error(404)
            return
        suffix = os.path.splitext(file)[1]
        negotiated = suffix in COMPRESSED

        copies = {}
        if negotiated:
            for coding, ending in PRECOMPRESSED:
                found = files.copy(file, key, digest, coding, ending)
                if found:
                    copies[coding] = (file + ending, *found)
        offered = [coding for coding, _ in PRECOMPRESSED if coding in copies or coding == "gzip"]
        coding = choose_coding(self.headers.get("Accept-Encoding"), offered) if negotiated \
            else None
        body = None
        if coding in copies:
            source, length, sent_digest = copies[coding]
        elif coding == "gzip":
            body, sent_digest = files.pack(file, key)
            source, length = None, len(body)
        else:
            source, length, sent_digest = file, stat.st_size, digest
        # The tag is the digest of the very bytes sent: the file's, or those of its coding.
        tag = f'"{sent_digest[:32]}"'
        modified = int(stat.st_mtime)

        # A browser that holds a tag asks by it alone; one that holds only a date is answered
        # "not modified" only for the very date, since a build put back carries an older one.
        not_modified = False
        if "If-None-Match" in self.headers:
            tags = entity_tags(self.headers["If-None-Match"])
            not_modified = tags is None or tag in tags
        elif "If-Modified-Since" in self.headers:
            not_modified = http_date(self.headers["If-Modified-Since"]) == modified

        if not_modified:
            self.send_response(304)
            self.validators(tag, modified, negotiated)
            self.end_headers()
            return

        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(length))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.validators(tag, modified, negotiated)
        self.end_headers()
        if not with_body:
            return
        if body is not None:
            for at in range(0, len(body), CHUNK):
                self.wfile.write(body[at:at + CHUNK])
            return
        with open(source, "rb") as data:
            sent = 0
            while sent < length:
                chunk = data.read(min(CHUNK, length - sent))
                if not chunk:  # the file shrank while it was sent: its length cannot be kept
                    self.close_connection = True
                    return
                self.wfile.write(chunk)
                sent += len(chunk)

    def validators(self, tag, modified, negotiated):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        if negotiated:
            self.send_header("Vary", "Accept-Encoding")

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


# --- Connections ----------------------------------------------------------------------------

class Waiting:
    """A connection between requests: what it has sent of the next one, and until when it may."""

    __slots__ = ("socket", "data", "deadline")

    def __init__(self, sock, data, deadline):
        self.socket, self.data, self.deadline = sock, data, deadline


def complete_head(data):
    """Whether `data` holds a whole request head (empty lines before it do not count)."""
    start = len(data) - len(data.lstrip(b"\r\n"))
    return data.find(b"\r\n\r\n", start) >= 0 or data.find(b"\n\n", start) >= 0


class Server:
    """One thread waits on every connection at once until it has sent a whole request head, and
    drops those that take longer than `timeout`; a fixed set of workers answers the requests. So
    a thousand idle or slow connections cost a thousand sockets, not a thousand threads, and a
    visitor is answered meanwhile."""

    def __init__(self, root, address, port, timeout, workers, quiet):
        self.root = root
        self.timeout = timeout
        self.quiet = quiet
        self.files = Files()
        family = socket.AF_INET6 if ":" in address else socket.AF_INET
        self.listener = socket.socket(family, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((address, port))
        self.listener.listen(socket.SOMAXCONN)
        self.listener.setblocking(False)
        self.port = self.listener.getsockname()[1]
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.listener, selectors.EVENT_READ)
        self.wake_reader, self.wake_writer = socket.socketpair()
        self.wake_reader.setblocking(False)
        self.wake_writer.setblocking(False)
        self.selector.register(self.wake_reader, selectors.EVENT_READ)
        # socket -> Waiting, in the order they began to wait, and so by their deadlines
        self.waiting = {}
        self.returned = collections.deque()  # (socket, data) handed back by the workers
        self.requests = queue.SimpleQueue()
        # Sockets are what an idle visitor costs: as many as the system lets this process have,
        # less a few for the files being sent.
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        if soft != resource.RLIM_INFINITY and (hard == resource.RLIM_INFINITY or hard > soft):
            soft = hard if hard != resource.RLIM_INFINITY else max(soft, 65536)
            try:
                resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))
            except (ValueError, OSError):
                soft = resource.getrlimit(resource.RLIMIT_NOFILE)[0]
        self.most_waiting = max(16, min(soft, 65536) - 16 - 2 * workers)
        self.workers = [threading.Thread(target=self.work, daemon=True) for _ in range(workers)]
        for worker in self.workers:
            worker.start()

    def log(self, text):
        if not self.quiet:
            print(f"serve.py: {text}", file=sys.stderr, flush=True)

    # The waiting thread.

    def serve_forever(self):
        while True:
            now = time.monotonic()
            first = next(iter(self.waiting.values()), None)
            soonest = first.deadline if first else now + 1
            for key, _ in self.selector.select(max(0.0, min(1.0, soonest - now))):
                if key.fileobj is self.listener:
                    self.accept()
                elif key.fileobj is self.wake_reader:
                    self.take_returned()
                else:
                    self.receive(key.fileobj)
            self.drop_late()

    def accept(self):
        while True:
            try:
                sock, _ = self.listener.accept()
            except BlockingIOError:
                return
            except OSError as error:  # out of sockets: the longest waiting gives up its own
                if not self.waiting:
                    self.log(f"cannot accept: {error}")
                    time.sleep(0.1)  # the workers' sockets are all there are; they end soon
                    return
                self.close(next(iter(self.waiting)))
                continue
            if len(self.waiting) >= self.most_waiting:
                self.close(next(iter(self.waiting)))
            self.wait(sock, b"")

    def wait(self, sock, data):
        if complete_head(data):
            self.requests.put((sock, data))
            return
        sock.setblocking(False)
        self.waiting[sock] = Waiting(sock, data, time.monotonic() + self.timeout)
        self.selector.register(sock, selectors.EVENT_READ)

    def receive(self, sock):
        waiting = self.waiting.get(sock)
        if waiting is None:  # given up for a newcomer since the events were gathered
            return
        try:
            data = sock.recv(CHUNK)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if not data:
            self.close(sock)
            return
        waiting.data += data
        if complete_head(waiting.data):
            self.selector.unregister(sock)
            del self.waiting[sock]
            self.requests.put((sock, waiting.data))
        elif len(waiting.data) > HEAD_LIMIT:
            self.refuse(sock, b"431 Request Header Fields Too Large")

    def drop_late(self):
        now = time.monotonic()
        late = []
        for waiting in self.waiting.values():
            if waiting.deadline > now:
                break
            late.append(waiting)
        for waiting in late:
            # A request begun and not finished is told why it is dropped; an idle one just is.
            if waiting.data.strip(b"\r\n"):
                self.refuse(waiting.socket, b"408 Request Timeout")
            else:
                self.close(waiting.socket)

    def refuse(self, sock, status):
        try:
            sock.send(b"HTTP/1.1 " + status + b"\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        except OSError:
            pass
        self.close(sock)

    def close(self, sock):
        if self.waiting.pop(sock, None) is not None:
            self.selector.unregister(sock)
        try:
            sock.close()
        except OSError:
            pass

    def take_returned(self):
        try:
            while self.wake_reader.recv(4096):
                pass
        except BlockingIOError:
            pass
        while self.returned:
            self.wait(*self.returned.popleft())

    # The workers.

    def work(self):
        while True:
            sock, data = self.requests.get()
            handler = None
            try:
                sock.setblocking(True)
                # A browser that stops taking the file is given up after a while.
                sock.settimeout(self.timeout * SEND_STALL_FACTOR)
                handler = Site(sock, data, self)
            except OSError:  # the visitor went, or stalled while being answered
                pass
            except Exception as error:  # told in one line; the visitor's connection is closed
                self.log(f"error answering a request: {error!r}")
            if handler is None or handler.close_connection:
                sock.close()
                continue
            self.returned.append((sock, handler.rest))
            try:
                self.wake_writer.send(b"\0")
            except BlockingIOError:  # the waiting thread has wake-ups enough already
                pass


def address_of(text):
    """An address to listen on, as IPv4 or IPv6 numbers: a name could stand for several."""
    for family in (socket.AF_INET, socket.AF_INET6):
        try:
            socket.inet_pton(family, text)
            return text
        except OSError:
            pass
    raise argparse.ArgumentTypeError(f"not an IPv4 or IPv6 address: {text!r}")


def url(address, port):
    return f"http://[{address}]:{port}/" if ":" in address else f"http://{address}:{port}/"


def outward_address(family):
    """The address by which the other machines of the network most likely reach this one: that of
    the way out to the internet, found without sending anything; None if there is no way out."""
    probe = ("192.0.2.1", 9) if family == socket.AF_INET else ("2001:db8::1", 9)
    try:
        with socket.socket(family, socket.SOCK_DGRAM) as sock:
            sock.connect(probe)
            return sock.getsockname()[0]
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(
        description="Serves the trainer's site to the browsers of this machine or, with --bind, "
                    "of a classroom.")
    parser.add_argument("--bind", type=address_of, default="127.0.0.1", metavar="ADDRESS",
                        help="the address to listen on (default 127.0.0.1, this machine alone; "
                             "0.0.0.0 or :: for every network it is on)")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--timeout", type=float, default=5.0,
                        help="seconds a connection has to send a request (default 5)")
    parser.add_argument("--workers", type=int, default=16,
                        help="threads that answer requests (default 16)")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("site")
    args = parser.parse_args()
    root = os.path.realpath(args.site)
    try:
        server = Server(root, args.bind, args.port, args.timeout, max(1, args.workers),
                        args.quiet)
    except OSError as error:  # an address this machine does not have, a port already taken
        parser.exit(1, f"serve.py: cannot listen on {url(args.bind, args.port)}: "
                       f"{error.strerror}\n")
    # Every file's digest, its copies checked, and a gzip copy of each small one, before the
    # first visit, so that no visit waits for them; the program as a script is for pages opened
    # from a folder, not from here.
    endings = tuple(ending for _, ending in PRECOMPRESSED)
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(endings) or name.endswith(".wasm.js"):
                continue
            try:
                key = stat_key(os.stat(path))
                digest = server.files.digest(path, key)
            except OSError:  # a broken link, an unreadable file: answered 404 when asked for
                continue
            if os.path.splitext(name)[1] in COMPRESSED:
                copies = {coding: server.files.copy(path, key, digest, coding, ending)
                          for coding, ending in PRECOMPRESSED}
                if not copies["gzip"]:
                    server.files.pack(path, key)
    # The first line is an address this machine's browser opens; listening on every address,
    # that is the loopback, and the one other machines use follows it.
    everywhere = args.bind in ("0.0.0.0", "::")
    local = ("::1" if args.bind == "::" else "127.0.0.1") if everywhere else args.bind
    print(url(local, server.port), flush=True)
    if everywhere:
        outward = outward_address(server.listener.family)
        if outward:
            print(f"other machines: {url(outward, server.port)}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
