#!/usr/bin/env bash
# Installs the Debian package on this machine, starts the installed program under a virtual X
# display in an empty directory, waits for its main window and ends it. Needs root for the
# install; elsewhere it says so and passes.
#   bash packaging/test-install.sh path/to/velokran_*.deb
set -euo pipefail
deb="$(realpath "$1")"
title=' VELOKRAN 2005 Kelvorenta'

if [ "$(id -u)" -ne 0 ]; then
  echo "package test skipped: installing a .deb needs root"
  exit 0
fi

installed_before=0
dpkg-query -W -f='${Status}' velokran 2>/dev/null | grep -q "install ok installed" && installed_before=1
work="$(mktemp -d)"
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
  # Leave the machine as it was unless the package was there before.
  [ "$installed_before" -eq 1 ] || dpkg --purge velokran >/dev/null 2>&1 || true
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work.apt.log" 2>&1 ||
  { cat "$work.apt.log"; rm -f "$work.apt.log"; echo "package test: apt-get install failed"; exit 1; }
rm -f "$work.apt.log"
[ "$(dpkg-query -S /usr/bin/velokran | cut -d: -f1)" = velokran ] ||
  { echo "package test: /usr/bin/velokran does not come from the package"; exit 1; }
for f in /usr/share/applications/example.kelvorenta.velokran.desktop \
         /usr/share/metainfo/example.kelvorenta.velokran.metainfo.xml \
         /usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/velokran.png; do
  [ -f "$f" ] || { echo "package test: $f is not installed"; exit 1; }
done

# Xvfb picks a free display itself and writes its number to fd 3.
display_file="$work/.display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "package test: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"

mkdir "$work/run"
(cd "$work/run" && exec env -u QT_QPA_PLATFORM /usr/bin/velokran) >"$work/app.log" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 150); do
  window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)" && [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "package test: no window titled '$title' appeared"; cat "$work/app.log"; exit 1
fi
[ "$(xdotool getwindowname "$window")" = "$title" ] ||
  { echo "package test: wrong window title '$(xdotool getwindowname "$window")'"; exit 1; }
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "package test: installed $(basename "$deb"), started /usr/bin/velokran, window '$title' shown"
