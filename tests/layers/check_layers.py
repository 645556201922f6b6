#!/usr/bin/env python3
"""Checks that the engine's folders are layers, from their #include lines.

Every folder of engine/ names the engine folders it builds on in its CMakeLists.txt
(wisp_engine_library(<folder> DEPENDS ...)). The check fails when a folder of engine/
includes a folder of the game (any other top-level folder), includes an engine folder it
does not name or names one it does not include, or when the folders include each other in
a circle; when shared/ (the game's shared kinds, which the engine's tests use)
includes anything of the game but itself; when a platform (platform/) includes anything of
the game but the platform interface (app/Platform.h), or the application layer (app/) a
platform; and when anything includes a program's entry point (programs/).

    check_layers.py [ROOT]    (ROOT: the source tree; by default the one holding this file)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
CALL = re.compile(r'wisp_engine_library\s*\(([^)]*)\)')
KEYWORDS = {"DEPENDS", "LIBRARIES", "EXCLUDE"}
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".inl")


def stated_depends(cmake_file):
    """The folders named after DEPENDS in every wisp_engine_library call of the file."""
    with open(cmake_file, encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    depends = set()
    for call in CALL.finditer(text):
        section = None
        for word in call.group(1).split()[1:]:
            if word in KEYWORDS:
                section = word
            elif section == "DEPENDS":
                depends.add(word)
    return depends


def includes_below(folder):
    """(file, line number, included path) for every quoted include below folder."""
    for here, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(here, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                yield path, text.count("\n", 0, m.start()) + 1, m.group(1)


def find_circle(graph):
    """One circle of the graph as a list of nodes (first == last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check_platforms(root, game):
    """The platforms sit between the engine and the programs: each builds on the engine and
    the platform interface alone, the application layer builds on none, and the programs,
    which put a platform under the host, are included by nothing."""
    problems = []
    fixtures = os.path.join(root, "tests", "layers", "fixtures") + os.sep
    for top in sorted(game):
        if top == "programs" or top.startswith("build"):
            continue
        for path, line, inc in includes_below(os.path.join(root, top)):
            if path.startswith(fixtures):
                continue
            where = f"{os.path.relpath(path, root)}:{line}"
            first = inc.split("/")[0]
            if "/" not in inc or first not in game:
                continue
            if first == "programs":
                problems.append(f'{where}: includes the program "{inc}", which nothing may include')
            elif top == "platform" and first not in ("platform", "programs") and inc != "app/Platform.h":
                problems.append(f'{where}: a platform includes the game\'s "{inc}"')
            elif top == "app" and first == "platform":
                problems.append(f'{where}: the application layer includes the platform "{inc}"')
    return problems


def check(root):
    problems = []
    top = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)) and not d.startswith(".")}
    game = top - {"engine"}
    engine_dir = os.path.join(root, "engine")
    folders = sorted(d for d in os.listdir(engine_dir) if os.path.isdir(os.path.join(engine_dir, d)))
    graph = {}
    for folder in folders:
        rel = f"engine/{folder}"
        cmake = os.path.join(engine_dir, folder, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            problems.append(f"{rel} has no CMakeLists.txt naming what it builds on")
            continue
        stated = stated_depends(cmake)
        used = set()
        for path, line, inc in includes_below(os.path.join(engine_dir, folder)):
            where = f"{os.path.relpath(path, root)}:{line}"
            parts = inc.split("/")
            if parts[0] == "engine" and len(parts) > 2:
                if parts[1] != folder:
                    used.add(parts[1])
                    if parts[1] not in stated:
                        problems.append(f'{where}: includes "{inc}", but {rel}/CMakeLists.txt does not name {parts[1]} in DEPENDS')
            elif len(parts) > 1 and parts[0] in game:
                problems.append(f'{where}: the engine includes the game\'s "{inc}"')
        for unused in sorted(stated - used):
            problems.append(f"{rel}/CMakeLists.txt names {unused} in DEPENDS, but nothing of {rel} includes it")
        graph[folder] = used
    circle = find_circle(graph)
    if circle:
        problems.append("the engine's folders include each other in a circle: " + " -> ".join(f"engine/{c}" for c in circle))
    shared_dir = os.path.join(root, "shared")
    if os.path.isdir(shared_dir):
        for path, line, inc in includes_below(shared_dir):
            first = inc.split("/")[0]
            if "/" in inc and first in game and first != "shared":
                problems.append(f'{os.path.relpath(path, root)}:{line}: the shared kinds include the game\'s "{inc}"')
    problems.extend(check_platforms(root, game))
    return folders, problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folders, problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layering problem(s)")
        return 1
    print(f"{len(folders)} engine folders, each including only what it names, in no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
