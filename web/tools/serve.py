#!/usr/bin/env python3
"""Serves the browser build's folder on the local network, with the right types.

    serve.py [--dir build/web/site] [--port 8000] [--host 0.0.0.0] [--analytics FILE]

Prints the addresses to open: localhost on this machine, and this machine's address on the
network for a phone on the same network.

The page's progression events arrive as POSTs to /analytics (index.html's wisp-analytics):
JSON lines, each {"status","name","score","session","time"}. A body of at most 64 KiB whose
every line is such an event is appended to the analytics file (build/web/analytics.jsonl
unless --analytics names another), which the server names at its start; anything else is
refused whole and nothing of it is written.
"""
import argparse
import functools
import http.server
import json
import os
import socket
import sys
import threading
from pathlib import Path
from urllib.parse import urlsplit

POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; "
          "connect-src 'self'; worker-src 'self'; manifest-src 'self'")


ANALYTICS_PATH = "/analytics"
ANALYTICS_LIMIT = 64 * 1024
STATUSES = ("start", "complete", "fail")


def progression_lines(body):
    """The body's events as lines, or None when any line is not one."""
    try:
        text = body.decode("utf-8")
    except UnicodeDecodeError:
        return None
    lines = []
    for line in text.splitlines():
        if not line.strip():
            continue
        try:
            event = json.loads(line)
        except ValueError:
            return None
        if not isinstance(event, dict) or set(event) != {"status", "name", "score", "session", "time"}:
            return None
        if event["status"] not in STATUSES or not isinstance(event["score"], int) or isinstance(event["score"], bool):
            return None
        if not all(isinstance(event[k], str) and len(event[k]) <= 256 for k in ("name", "session", "time")):
            return None
        lines.append(json.dumps(event, separators=(",", ":"), ensure_ascii=False) + "\n")
    return lines or None


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".png": "image/png",
        ".css": "text/css",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        # Always asked again, so that a rebuild is seen at once; the service worker keeps the
        # copies for offline play.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Security-Policy", POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def do_POST(self):
        if urlsplit(self.path).path != ANALYTICS_PATH:
            self.send_error(404)
            return
        origin = self.headers.get("Origin")
        if origin and urlsplit(origin).netloc != self.headers.get("Host"):
            self.send_error(403, "events come from the site's own pages only")
            return
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self.send_error(411)
            return
        if length < 0 or length > ANALYTICS_LIMIT:
            self.send_error(413, f"at most {ANALYTICS_LIMIT} bytes")
            self.close_connection = True
            return
        lines = progression_lines(self.rfile.read(length))
        if lines is None:
            self.send_error(400, "not progression events as JSON lines")
            return
        with self.server.analytics_lock:
            with open(self.server.analytics_file, "a", encoding="utf-8") as out:
                out.write("".join(lines))
                out.flush()
                os.fsync(out.fileno())
        self.send_response(204)
        self.end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def network_address():
    # The address this machine would use to reach the network; no packet is sent.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build/web/site", type=Path)
    parser.add_argument("--port", default=8000, type=int)
    parser.add_argument("--host", default="0.0.0.0")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--analytics", type=Path, help="where the page's progression events go "
                        "(default: analytics.jsonl beside the site's folder)")
    args = parser.parse_args()
    if not (args.dir / "index.html").is_file():
        print(f"serve: {args.dir} has no index.html; run `make web` first", file=sys.stderr)
        return 1
    handler = functools.partial(Handler, directory=str(args.dir))
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        print(f"serve: cannot listen on {args.host}:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    server.quiet = args.quiet
    server.analytics_file = args.analytics or args.dir.resolve().parent / "analytics.jsonl"
    server.analytics_lock = threading.Lock()
    port = server.server_address[1]
    print(f"Wisp is served from {args.dir}", flush=True)
    print(f"  progression events are appended to {server.analytics_file}", flush=True)
    print(f"  on this machine:  http://localhost:{port}/", flush=True)
    address = network_address()
    if address and args.host in ("0.0.0.0", address):
        print(f"  on the network:   http://{address}:{port}/  (see web/README.md for phones)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
