#!/usr/bin/env python3
"""Puts the browser build's folder of static files together.

    make_site.py --program DIR --data DIR --page DIR --out DIR [--node NODE --js-optimizer FILE]

DIR of --program holds wisp.js and wisp.wasm; --data is the game's data folder; --page the
page's own files (web/page). The output folder holds everything a web server needs:
index.html, style.css, loader.js, wisp.js, wisp.wasm, wisp.data (the game's data in one
file), build.json (sizes, the data's table of contents, the build's version), sw.js (the
service worker, with the version and the file list filled in), the web app manifest and
the icons, drawn here.

With --node and --js-optimizer (Emscripten's tools/acorn-optimizer.js) the page's scripts
are shipped without their comments and layout, and the style sheet without its comments
and indentation: the sources stay readable, the download small.

With --editor DIR (web/editor, the level editor's page) the folder editor/ of the site holds
that page and its program (wisp-editor.js and wisp-editor.wasm, from --program too). It is
a page of its own beside the game: the game's service worker, build.json and size leave it
out, and it reads the game's data from the site's wisp.data and build.json.
"""
import argparse
import hashlib
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

PAGE_FILES = ["index.html", "style.css", "loader.js", "manifest.webmanifest"]
# What the game reads at run time; the fonts' TrueType sources stay out (the atlases are
# baked from them).
DATA_PATTERNS = ["scenes/*.json", "levels/*.json", "shaders/**/*.shader", "fonts/*.atlas", "textures/*.png"]


def fail(message):
    print("make_site: " + message, file=sys.stderr)
    sys.exit(1)


def minify_js(text, node, optimizer):
    """The script without comments and layout (the same parser and printer that make wisp.js)."""
    env = dict(os.environ)
    if Path("/usr/share/nodejs/acorn").exists():  # Debian's acorn, which another Node does not look for
        env["NODE_PATH"] = "/usr/share/nodejs"
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as source:
        source.write(text)
    try:
        done = subprocess.run([str(node), str(optimizer), source.name, "minifyWhitespace"], env=env,
                              capture_output=True, text=True)
    finally:
        os.unlink(source.name)
    if done.returncode != 0 or not done.stdout.strip():
        fail(f"the script minifier failed: {done.stderr.strip()}")
    return done.stdout


def minify_css(text):
    """The style sheet without comments, indentation and blank lines; nothing inside a rule
    changes."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return "\n".join(line.strip() for line in text.splitlines() if line.strip()) + "\n"


def data_files(data_dir):
    found = set()
    for pattern in DATA_PATTERNS:
        found.update(p for p in data_dir.glob(pattern) if p.is_file())
    return sorted(found, key=lambda p: p.relative_to(data_dir).as_posix())


def compact_json(path, bytes_):
    """A scene without its layout: the game reads the same values, and the bundle is half a KB
    of Brotli smaller. Levels keep theirs, since the level editor shows them as written."""
    def unique_keys(pairs):
        keys = [k for k, _ in pairs]
        if len(set(keys)) != len(keys):
            fail(f"{path} repeats a key in one object")
        return dict(pairs)
    try:
        value = json.loads(bytes_.decode("utf-8"), object_pairs_hook=unique_keys)
    except ValueError as e:
        fail(f"{path} is not valid JSON: {e}")
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode("utf-8")


def write_bundle(data_dir, out_file):
    index = []
    offset = 0
    with open(out_file, "wb") as out:
        for path in data_files(data_dir):
            bytes_ = path.read_bytes()
            if path.parent.name == "scenes" and path.suffix == ".json":
                bytes_ = compact_json(path, bytes_)
            out.write(bytes_)
            index.append({"path": path.relative_to(data_dir).as_posix(), "offset": offset, "size": len(bytes_)})
            offset += len(bytes_)
    return index


# The icon: the ghost on the night-blue of the game's loading screen, drawn from shapes
# measured in units of the icon's size, centre at (0, 0), y down.
def ghost_distance(x, y):
    head = math.hypot(x, y + 0.08) - 0.27
    body = max(abs(x) - 0.27, abs(y - 0.12) - 0.2)
    shape = min(head, body)
    # The hem: three scallops cut out of the bottom edge.
    for cx in (-0.18, 0.0, 0.18):
        shape = max(shape, -(math.hypot(x - cx, y - 0.345) - 0.075))
    return shape


def eye_distance(x, y):
    best = 1.0
    for cx in (-0.1, 0.1):
        dx = (x - cx) / 0.045
        dy = (y + 0.06) / 0.065
        best = min(best, (math.hypot(dx, dy) - 1.0) * 0.045)
    return best


def rounded_square_distance(x, y, half, radius):
    qx = abs(x) - (half - radius)
    qy = abs(y) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


# Coverage in eighths: edges look as smooth at an icon's size, and the picture keeps to a
# handful of colours, which pack into a 4-bit palette and compress several times better.
COVERAGE_STEPS = 8


def cover(distance, pixel):
    return round(min(max(0.5 - distance / pixel, 0.0), 1.0) * COVERAGE_STEPS) / COVERAGE_STEPS


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def draw_icon(size, maskable):
    # Flat, the ghost on the night-blue: a halo's rings of colour would cost more to
    # download than the rest of the picture together.
    night = (20, 24, 38, 255)
    ghost = (238, 246, 255, 255)
    eyes = (20, 24, 38, 255)
    scale = 0.72 if maskable else 0.9  # a maskable icon keeps its picture in the middle 80%
    pixel = 1.0 / size
    pixels = []
    for j in range(size):
        y = (j + 0.5) / size - 0.5
        for i in range(size):
            x = (i + 0.5) / size - 0.5
            gx, gy = x / scale, y / scale
            colour = mix(night, ghost, cover(ghost_distance(gx, gy) * scale, pixel))
            colour = mix(colour, eyes, cover(eye_distance(gx, gy) * scale, pixel))
            alpha = 1.0 if maskable else cover(rounded_square_distance(x, y, 0.5, 0.18), pixel)
            pixels.append((round(colour[0]), round(colour[1]), round(colour[2]), round(255 * alpha)))
    return palette_png(size, size, pixels)


def palette_png(width, height, pixels):
    """A palette PNG of RGBA pixels (rows from the top), 4 bits a pixel when 16 colours
    hold the picture and 8 otherwise. The 256 most used colours make the palette; any
    other, a few edge pixels at most, takes the nearest of them."""
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    palette = sorted(counts, key=lambda p: -counts[p])[:256]
    index = {p: i for i, p in enumerate(palette)}
    for p in counts:
        if p not in index:
            index[p] = min(range(len(palette)), key=lambda i: sum((palette[i][k] - p[k]) ** 2 for k in range(4)))
    depth = 4 if len(palette) <= 16 else 8
    rows = bytearray()
    for j in range(height):
        rows.append(0)  # no filter: palette indices do not predict well
        row = [index[p] for p in pixels[j * width:(j + 1) * width]]
        if depth == 8:
            rows.extend(row)
        else:
            row.append(0)  # an odd width's last byte holds one pixel
            rows.extend((row[k] << 4) | row[k + 1] for k in range(0, width, 2))
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0))
    body += chunk(b"PLTE", b"".join(bytes(p[:3]) for p in palette))
    alphas = bytes(p[3] for p in palette).rstrip(b"\xff")
    if alphas:
        body += chunk(b"tRNS", alphas)
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, type=Path)
    parser.add_argument("--data", required=True, type=Path)
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--icon-cache", type=Path, help="keeps the drawn icons between runs")
    parser.add_argument("--node", type=Path, help="Node, to run --js-optimizer")
    parser.add_argument("--js-optimizer", type=Path, help="Emscripten's acorn-optimizer.js")
    parser.add_argument("--editor", type=Path, help="the level editor's page (web/editor)")
    args = parser.parse_args()
    minifying = args.node is not None and args.js_optimizer is not None
    if minifying and not args.js_optimizer.is_file():
        fail(f"{args.js_optimizer} is missing")

    for name in ("wisp.js", "wisp.wasm"):
        if not (args.program / name).is_file():
            fail(f"{args.program / name} is missing: build the wisp-web target first")
    if not (args.data / "scenes" / "main.json").is_file():
        fail(f"{args.data} is not the game's data folder (no scenes/main.json)")

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in ("wisp.js", "wisp.wasm"):
        shutil.copyfile(args.program / name, out / name)
    for name in PAGE_FILES:
        if minifying and name.endswith(".js"):
            (out / name).write_text(minify_js((args.page / name).read_text(), args.node, args.js_optimizer))
        elif minifying and name.endswith(".css"):
            (out / name).write_text(minify_css((args.page / name).read_text()))
        else:
            shutil.copyfile(args.page / name, out / name)
    index = write_bundle(args.data, out / "wisp.data")

    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        cached_icon = args.icon_cache / name if args.icon_cache else None
        if cached_icon and cached_icon.is_file() and cached_icon.stat().st_mtime >= Path(__file__).stat().st_mtime:
            shutil.copyfile(cached_icon, out / name)
            continue
        (out / name).write_bytes(draw_icon(size, maskable))
        if cached_icon:
            cached_icon.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(out / name, cached_icon)

    # Everything but build.json and sw.js, which carry the version of the rest.
    shipped = sorted(p.name for p in out.iterdir() if p.is_file())
    digest = hashlib.sha256()
    for name in shipped:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    version = digest.hexdigest()[:16]
    build = {
        "version": version,
        "files": {name: (out / name).stat().st_size for name in shipped},
        "data": index,
    }
    (out / "build.json").write_text(json.dumps(build, indent=1) + "\n")

    # The worker checks every file it keeps against its digest here ("./" is index.html).
    def sha256(name):
        return hashlib.sha256((out / name).read_bytes()).hexdigest()
    cached = {"./": sha256("index.html")}
    cached.update({name: sha256(name) for name in shipped + ["build.json"]})
    worker = (args.page / "sw.js").read_text()
    if "@VERSION@" not in worker or "@FILES@" not in worker:
        fail(f"{args.page / 'sw.js'} has no @VERSION@ or @FILES@ to fill in")
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached, indent=1))
    if minifying:
        worker = minify_js(worker, args.node, args.js_optimizer)
    (out / "sw.js").write_text(worker)
    if args.editor:
        editor = out / "editor"
        editor.mkdir()
        for name in ("wisp-editor.js", "wisp-editor.wasm"):
            if not (args.program / name).is_file():
                fail(f"{args.program / name} is missing: build the wisp-editor target first")
            shutil.copyfile(args.program / name, editor / name)
        for page_file in sorted(args.editor.iterdir()):
            if page_file.is_file() and page_file.suffix in (".html", ".css", ".js"):
                shutil.copyfile(page_file, editor / page_file.name)
    print(f"site: {out} (version {version}, {len(cached) + 1} files)" + (", the editor in editor/" if args.editor else ""))


if __name__ == "__main__":
    main()
