#!/usr/bin/python3
"""Serves the site on 127.0.0.1 only, as a school's web server would: compressed where the browser
accepts it, with the types browsers want for WebAssembly and the manifest, and revalidated on each
visit so that a rebuilt site is seen at once.

usage: serve.py [--port N] SITE_DIR     (--port 0 picks a free port; the first line says which)
"""

import argparse
import email.utils
import gzip
import http.server
import os
import sys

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


class Site(http.server.BaseHTTPRequestHandler):
    root = "."
    packed = {}  # (path, mtime) -> gzip bytes, made once per file version

    @classmethod
    def pack(cls, file):
        key = (file, os.stat(file).st_mtime_ns)
        if key not in cls.packed:
            with open(file, "rb") as data:
                cls.packed[key] = gzip.compress(data.read(), compresslevel=9, mtime=0)
        return cls.packed[key]

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        parts = [part for part in path.split("/") if part]
        if any(part in ("..", ".") or part.startswith(".") for part in parts):
            self.send_error(404)
            return
        file = os.path.join(self.root, *parts)
        if not os.path.isfile(file):
            self.send_error(404)
            return

        stat = os.stat(file)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime):
                    self.send_response(304)
                    self.send_header("Last-Modified", modified)
                    self.send_header("Cache-Control", "no-cache")
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass

        suffix = os.path.splitext(file)[1]
        gzipped = suffix in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            body = self.pack(file)
        else:
            with open(file, "rb") as data:
                body = data.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("site")
    args = parser.parse_args()
    Site.root = os.path.abspath(args.site)
    # Compressed once before the first visit, so that no visit waits for it; the program as a
    # script is for pages opened from a folder, not from here.
    for folder, _, names in os.walk(Site.root):
        for name in names:
            if os.path.splitext(name)[1] in COMPRESSED and not name.endswith(".wasm.js"):
                Site.pack(os.path.join(folder, name))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Site)
    server.quiet = args.quiet
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
