#!/bin/bash
# Checks for the Debian packages the build needs and installs the missing ones when run
# as root; otherwise prints the exact install line and fails.
# Usage: Tools/deps.sh [extra packages...]
set -eu
packages=(cmake make g++ python3 pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}"
else
  echo "deps: missing Debian packages; run as root: $line" >&2
  exit 1
fi
