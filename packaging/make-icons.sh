#!/usr/bin/env bash
# Redraws the icons in packaging/icons from make_icon.cpp; the PNGs are committed, so the build
# itself never needs this.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
g++ -std=c++20 -O1 -Wall -Wextra -fPIC "$here/make_icon.cpp" -o "$build/make_icon" \
  $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$build/make_icon" "$here/icons" 16 22 24 32 48 64 128 256
