#!/usr/bin/env bash
# Builds the Debian package in build-pkg with the compiler and linker flags Debian's own packages
# are built with (dpkg-buildflags: fortified functions, stack protector, read-only relocations,
# immediate binding), and prints the path of the .deb it made.
#   bash packaging/build-deb.sh [jobs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-$(nproc)}"
build="$here/build-pkg"
cd "$here" # the flags map the source folder's paths in the debug data to "."

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# CMake reads no CPPFLAGS, so the preprocessor's flags (_FORTIFY_SOURCE) go with the compiler's.
# The flags are given on every configure, so a build folder made before takes them too.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Under the prefix /usr the modules go to a folder of their own in the architecture's library
# folder (/usr/lib/x86_64-linux-gnu/velokran), as Debian keeps them; straight under /usr/lib, CPack
# would add ldconfig calls to the package's scripts, which lintian rejects.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELOKRAN_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$jobs" --target velokran >&2
(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
ls "$build"/velokran_*.deb
