#!/usr/bin/env bash
# Installs what the fuzz harnesses need beyond the usual build (see install-packages.sh):
# Debian's clang and its runtime libraries, libFuzzer's among them.
set -euo pipefail

exec "$(dirname "$0")/install-packages.sh" clang libclang-rt-14-dev
