#!/usr/bin/env bash
# Installs the Debian packages that building and testing Wisp needs, and only those that
# are missing (see install-packages.sh).
set -euo pipefail

exec "$(dirname "$0")/install-packages.sh" \
  build-essential cmake ninja-build pkg-config \
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core \
  libgtest-dev libgmock-dev libbenchmark-dev
