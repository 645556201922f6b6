#!/usr/bin/env python3
"""Serves the browser build's folder on the local network, with the right types.

    serve.py [--dir build/web/site] [--port 8000] [--host 0.0.0.0] [--analytics FILE]
             [--edit-levels DIR]

Prints the addresses to open: localhost on this machine, and this machine's address on the
network for a phone on the same network.

The page's progression events arrive as POSTs to /analytics (index.html's wisp-analytics):
JSON lines, each {"status","name","score","session","time"}. A body of at most 64 KiB whose
every line is such an event is appended to the analytics file (build/web/analytics.jsonl
unless --analytics names another), which the server names at its start; anything else is
refused whole and nothing of it is written.

With --edit-levels DIR (`make serve EDIT=1`: data/levels), the level editor (editor/) may
write level files into DIR: the server then listens on this machine only (127.0.0.1) and
answers requests from it alone, addressed to it by a local name (a page of another site
that a browser was tricked into sending here is refused by its Host and Origin).

    GET  /edit/levels              {"edit": true, "files": [the list's files, in order]}
                                   (without --edit-levels: {"edit": false, "files": []})
    GET  /edit/levels/NAME.json    the file as it is on disk
    PUT  /edit/levels/NAME.json    writes the body as the file, byte for byte
    GET  /edit/list                the level list (levels.json) as it is on disk
    PUT  /edit/list                writes the body as the level list (order, tutorial marks)

NAME is a plain file name (letters, digits, '.', '-', '_'; no folder, no path, not the list
levels.json) ending in .json. A PUT is checked first as `wisp --check-levels` checks the
folder, with the editor's own program (check_level.mjs): a body that brings any problem is
refused (422, with the problems as JSON) and nothing is written. A good one is written
durably (a temporary file beside it, flushed to disk, renamed over the old one, the folder
flushed), and a file the list does not name yet is added at its end, written the same way.
A new list is checked and written the same way.
"""
import argparse
import functools
import http.server
import json
import os
import re
import socket
import subprocess
import sys
import threading
from pathlib import Path
from urllib.parse import urlsplit

# The level editor plays a level in the game's page in a frame of its own (frame-src); no
# other site's page may frame either (frame-ancestors, which only a header can say).
POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; "
          "connect-src 'self'; worker-src 'self'; manifest-src 'self'; frame-src 'self'; frame-ancestors 'self'")


ANALYTICS_PATH = "/analytics"
ANALYTICS_LIMIT = 64 * 1024
STATUSES = ("start", "complete", "fail")

EDIT_PATH = "/edit/levels"
LIST_PATH = "/edit/list"
EDIT_LIMIT = 1 << 20  # a level file's own limit (docs/levels.md)
LEVEL_NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9._-]*\.json")
LIST_NAME = "levels.json"
LOCAL_NAMES = ("localhost", "127.0.0.1", "[::1]")
HERE = Path(__file__).resolve().parent


def plain_level_name(name):
    """True for a plain file name ending .json that is not the level list."""
    return (LEVEL_NAME.fullmatch(name) is not None and ".." not in name and name != LIST_NAME
            and len(name) <= 128)


def host_name(header):
    """The name of a Host header, without its port."""
    return header.split("]")[0] + "]" if header.startswith("[") else header.rsplit(":", 1)[0]


def write_durably(target, data):
    """The file is either the old one or the new one, whatever happens: a temporary file
    beside it, flushed to disk, renamed over it, and the folder flushed."""
    folder = target.parent
    temporary = folder / f".{target.name}.{os.getpid()}.{threading.get_ident()}.tmp"
    try:
        with open(temporary, "wb") as out:
            out.write(data)
            out.flush()
            os.fsync(out.fileno())
        os.replace(temporary, target)
    finally:
        if temporary.exists():
            temporary.unlink()
    descriptor = os.open(folder, os.O_RDONLY)
    try:
        os.fsync(descriptor)
    finally:
        os.close(descriptor)


def inline_json(value):
    if isinstance(value, list):
        return "[" + ", ".join(inline_json(v) for v in value) + "]"
    if isinstance(value, dict):
        if not value:
            return "{}"
        return "{ " + ", ".join(json.dumps(k, ensure_ascii=False) + ": " + inline_json(v) for k, v in value.items()) + " }"
    return json.dumps(value, ensure_ascii=False)


def format_list(doc):
    """The level list as the shipped one is written (and the editor writes levels:
    web/editor/format.js): a key a line, an entry a line."""
    lines = []
    for key, value in doc.items():
        head = "  " + json.dumps(key, ensure_ascii=False) + ": "
        if key == "levels" and isinstance(value, list) and value:
            lines.append(head + "[\n" + ",\n".join("    " + inline_json(v) for v in value) + "\n  ]")
        else:
            lines.append(head + inline_json(value))
    return "{\n" + ",\n".join(lines) + "\n}\n"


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

    # The level editor's writes (--edit-levels): from this machine only, to a local name.
    def edit_allowed(self):
        if self.server.edit_levels is None:
            self.send_error(404)
            return False
        client = self.client_address[0]
        host = host_name(self.headers.get("Host") or "")
        origin = self.headers.get("Origin")
        if client not in ("127.0.0.1", "::1") or host not in LOCAL_NAMES:
            self.send_error(403, "level files are written for this machine's own pages only")
            return False
        if origin and urlsplit(origin).netloc != self.headers.get("Host"):
            self.send_error(403, "level files are written for the site's own pages only")
            return False
        return True

    def edit_name(self):
        """The plain file name of an /edit/levels/NAME request, or None (answered)."""
        name = urlsplit(self.path).path[len(EDIT_PATH) + 1:]
        if not plain_level_name(name):
            self.send_error(400, "a level is named by a plain file name ending .json (no folder, not levels.json)")
            return None
        return name

    def send_json(self, code, value):
        body = (json.dumps(value, ensure_ascii=False) + "\n").encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def list_files(self):
        try:
            doc = json.loads((self.server.edit_levels / LIST_NAME).read_text(encoding="utf-8"))
            return [e["file"] for e in doc["levels"] if isinstance(e, dict) and isinstance(e.get("file"), str)]
        except (OSError, ValueError, KeyError, TypeError):
            return []

    def do_GET(self):
        where = urlsplit(self.path).path
        if where != EDIT_PATH and where != LIST_PATH and not where.startswith(EDIT_PATH + "/"):
            return super().do_GET()
        if where == EDIT_PATH and self.server.edit_levels is None:
            # The editor asks whether it may save here: no, and no error for the page's console.
            return self.send_json(200, {"edit": False, "files": []})
        if not self.edit_allowed():
            return
        if where == EDIT_PATH:
            return self.send_json(200, {"edit": True, "files": self.list_files()})
        name = LIST_NAME if where == LIST_PATH else self.edit_name()
        if name is None:
            return
        try:
            body = (self.server.edit_levels / name).read_bytes()
        except OSError:
            return self.send_error(404, f"{name} is not in the level folder")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def read_body(self, limit, too_large):
        """The request's body, or None once the error is sent: a body of unstated length is
        refused (411), one over `limit` bytes is not read at all (413, and the connection
        closes, since its unread bytes would be taken for the next request)."""
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self.send_error(411)
            return None
        if length < 0 or length > limit:
            self.send_error(413, too_large)
            self.close_connection = True
            return None
        return self.rfile.read(length)

    def do_PUT(self):
        where = urlsplit(self.path).path
        if where != LIST_PATH and not where.startswith(EDIT_PATH + "/"):
            self.send_error(404)
            return
        if not self.edit_allowed():
            return
        name = LIST_NAME if where == LIST_PATH else self.edit_name()
        if name is None:
            return
        body = self.read_body(EDIT_LIMIT, f"a level file is at most {EDIT_LIMIT} bytes")
        if body is None:
            return
        with self.server.edit_lock:
            try:
                done = subprocess.run(["node", str(HERE / "check_level.mjs"), "--program", str(self.server.edit_program),
                                       "--levels", str(self.server.edit_levels), "--file", name],
                                      input=body, capture_output=True)
            except OSError as e:
                return self.send_error(500, f"the level check needs Node (node): {e.strerror}")
            try:
                problems = json.loads(done.stdout)["problems"] if done.returncode == 0 else None
            except (ValueError, KeyError, TypeError):
                problems = None
            if problems is None:
                return self.send_error(500, "the level check did not run: " + done.stderr.decode("utf-8", "replace")[-300:])
            if problems:
                return self.send_json(422, {"problems": problems})
            write_durably(self.server.edit_levels / name, body)
            added = False
            if name == LIST_NAME:
                return self.send_json(200, {"written": name, "bytes": len(body), "addedToList": False})
            list_file = self.server.edit_levels / LIST_NAME
            try:
                doc = json.loads(list_file.read_text(encoding="utf-8"))
                if isinstance(doc.get("levels"), list) and name not in self.list_files():
                    doc["levels"].append({"file": name})
                    write_durably(list_file, format_list(doc).encode("utf-8"))
                    added = True
            except (OSError, ValueError, AttributeError):
                pass
        self.send_json(200, {"written": name, "bytes": len(body), "addedToList": added})

    def do_POST(self):
        if urlsplit(self.path).path != ANALYTICS_PATH:
            self.send_error(404)
            return
        origin = self.headers.get("Origin")
        if origin and urlsplit(origin).netloc != self.headers.get("Host"):
            self.send_error(403, "events come from the site's own pages only")
            return
        body = self.read_body(ANALYTICS_LIMIT, f"at most {ANALYTICS_LIMIT} bytes")
        if body is None:
            return
        lines = progression_lines(body)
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
    parser.add_argument("--host", default=None, help="default 0.0.0.0, or 127.0.0.1 with --edit-levels")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--analytics", type=Path, help="where the page's progression events go "
                        "(default: analytics.jsonl beside the site's folder)")
    parser.add_argument("--edit-levels", type=Path, help="the level folder the editor may write into "
                        "(this machine only)")
    args = parser.parse_args()
    if args.edit_levels is not None:
        if args.host not in (None, "127.0.0.1", "localhost"):
            print("serve: --edit-levels listens on this machine only (127.0.0.1)", file=sys.stderr)
            return 2
        args.host = "127.0.0.1"
        if not (args.edit_levels / LIST_NAME).is_file():
            print(f"serve: {args.edit_levels} has no {LIST_NAME}", file=sys.stderr)
            return 1
        if not (args.dir / "editor" / "wisp-editor.js").is_file():
            print(f"serve: {args.dir} has no editor; run `make web` first", file=sys.stderr)
            return 1
    elif args.host is None:
        args.host = "0.0.0.0"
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
    server.edit_levels = args.edit_levels.resolve() if args.edit_levels is not None else None
    server.edit_program = (args.dir / "editor").resolve()
    server.edit_lock = threading.Lock()
    port = server.server_address[1]
    print(f"Wisp is served from {args.dir}", flush=True)
    print(f"  progression events are appended to {server.analytics_file}", flush=True)
    print(f"  on this machine:  http://localhost:{port}/", flush=True)
    print(f"  the level editor: http://localhost:{port}/editor/", flush=True)
    if server.edit_levels is not None:
        print(f"  the editor saves level files into {server.edit_levels} (this machine only)", flush=True)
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
