#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with.
set -euo pipefail
# clang-16 and its runtimes build the fuzz stage; llvm-16 holds the symbolizer its traces need.
packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-qpa-plugins libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-ipafont-gothic fonts-noto-cjk poppler-utils xvfb xauth
          clang-16 libclang-rt-16-dev llvm-16 python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
