#!/usr/bin/env bash
# The installed game runs from anywhere, with no source tree in reach: installs the build
# into a fresh prefix and runs the installed program from another folder, with no WISP_*
# variables and a home of its own. Damaged copies of the level list show which data the
# program read: the installed copy, or the one WISP_DATA_DIR names.
#   run-installed.sh CMAKE BUILD_DIR window|headless
set -euo pipefail
cmake=$1 build=$2 kind=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/wisp-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
wisp=$prefix/bin/wisp
data=$prefix/share/wisp
[[ -x $wisp ]] || fail "no program at $wisp"
[[ -f $data/scenes/main.json && -f $data/levels/levels.json ]] || fail "no data in $data"
ls "$data"/shaders/*.shader >/dev/null 2>&1 || fail "no shaders in $data/shaders"

mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
unset WISP_SOURCE_DIR WISP_DATA_DIR XDG_DATA_HOME
export HOME=$work/home

# Expects exit code $1 from the program run with the rest; prints what it said otherwise.
expect() {
  local want=$1; shift
  local got=0
  "$@" > out.txt 2>&1 || got=$?
  [[ $got -eq $want ]] || { cat out.txt >&2; fail "exit code $got, not $want: $*"; }
}

expect 0 "$wisp" --check-levels
expect 0 "$wisp" --headless --frames 10 --prefs "$work/prefs.json"

# A frame in the window needs the shaders and the font, which the engine finds through
# the data the program found.
if [[ $kind == window ]]; then
  if [[ -n ${DISPLAY:-} ]]; then
    expect 0 "$wisp" --hidden --verbose --frames 2 --screenshot "$work/shot.png"
    [[ -s $work/shot.png ]] || fail "no screenshot written"
    if grep '^\[error\]' out.txt >&2; then fail "the window's frame logged errors"; fi
    grep -qF "fonts: read $data/fonts/" out.txt || { cat out.txt >&2; fail "the installed font was not read"; }
  elif [[ ${WISP_REQUIRE_DISPLAY:-} == 1 ]]; then
    fail "no display, and WISP_REQUIRE_DISPLAY=1"
  else
    echo "no display: the window's frame is not checked"
  fi
fi

# WISP_DATA_DIR wins over the installed data, and a problem in it is reported by its path.
cp -r "$data" "$work/mine"
echo '[' > "$work/mine/levels/levels.json"
WISP_DATA_DIR=$work/mine expect 1 "$wisp" --check-levels
grep -qF "$work/mine/levels/levels.json" out.txt || { cat out.txt >&2; fail "the damaged list in WISP_DATA_DIR was not named"; }

# Without it, the installed copy is what the program reads (and not the source tree).
echo '[' > "$data/levels/levels.json"
expect 1 "$wisp" --check-levels
grep -qF "$data/levels/levels.json" out.txt || { cat out.txt >&2; fail "the damaged installed list was not named"; }
echo "the installed game runs from $work/elsewhere"
