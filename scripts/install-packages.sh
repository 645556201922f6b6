#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet. Runs
# apt-get as root, or through sudo otherwise, and says what it installs; does nothing when
# everything is there.
set -euo pipefail

# One query for all of them: this runs before every build, so it has to be quick.
# (dpkg-query fails when one of them is unknown to it; the others are still listed.)
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | awk '$NF == "installed" { printf "%s ", $1 }' || true) "
missing=()
for p in "$@"; do
  if [[ $installed != *" $p "* ]]; then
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
