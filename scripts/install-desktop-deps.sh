#!/usr/bin/env bash
# Installs the Debian packages that the desktop build (-DWISP_DESKTOP=ON) needs on top of
# scripts/install-deps.sh: GL ES 3 and EGL headers, the GLFW window library, OpenAL, and a
# virtual X server with software GL so that the desktop program runs on machines without a
# display (xvfb-run). Only what is missing (see install-packages.sh).
set -euo pipefail

exec "$(dirname "$0")/install-packages.sh" \
  libglfw3-dev libgles-dev libegl-dev libopenal-dev \
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils
