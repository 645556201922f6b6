#!/usr/bin/env bash
# Installs the Debian packages that the desktop build (-DWISP_DESKTOP=ON) needs on top of
# scripts/install-deps.sh: GL ES 3 and EGL headers, the GLFW window library, zlib for the
# screenshot writer, and a virtual X server with software GL so that the desktop program
# runs on machines without a display (xvfb-run). Installs only what is missing, says what.
set -euo pipefail

packages=(
  libglfw3-dev libgles-dev libegl-dev zlib1g-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and there is no root access to install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
