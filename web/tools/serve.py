#!/usr/bin/env python3
"""Serves the browser build's folder on the local network, with the right types.

    serve.py [--dir build/web/site] [--port 8000] [--host 0.0.0.0]

Prints the addresses to open: localhost on this machine, and this machine's address on the
network for a phone on the same network.
"""
import argparse
import functools
import http.server
import socket
import sys
from pathlib import Path

POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; "
          "connect-src 'self'; worker-src 'self'; manifest-src 'self'")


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
    port = server.server_address[1]
    print(f"Wisp is served from {args.dir}", flush=True)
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
