#!/usr/bin/env bash
# Checks the Debian package as Debian would (lintian, and the metadata and menu entry it carries
# by their validators), then installs it on this machine, starts the installed program under a
# virtual X display in an empty directory, waits for its main window and ends it. Needs root for
# the install; elsewhere it checks the package and skips the rest.
#   bash packaging/test-install.sh path/to/velokran_*.deb
set -euo pipefail
deb="$(realpath "$1")"
title=' VELOKRAN 2005 Kelvorenta'
homepage='https://www.kelvorenta.example/velokran'
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"

# Every finding fails the test, not only errors: lintian's warnings, and any remark of the
# validators, pedantic ones included.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
lintian --allow-root --fail-on error,warning "$deb" >"$unpacked/lintian.log" 2>&1 ||
  { cat "$unpacked/lintian.log"; echo "package test: lintian finds fault with the package"; exit 1; }
! grep -q '^[EW]:' "$unpacked/lintian.log" ||
  { cat "$unpacked/lintian.log"; echo "package test: lintian finds fault with the package"; exit 1; }
dpkg-deb -x "$deb" "$unpacked/root"
# Built with dpkg-buildflags, the program and its modules are mapped read-only after relocation
# and bound at once.
for elf in "$unpacked/root/usr/bin/velokran" "$unpacked/root/usr/lib/$multiarch"/velokran/*.so; do
  readelf -d "$elf" | grep -q BIND_NOW && readelf -lW "$elf" | grep -q GNU_RELRO ||
    { echo "package test: ${elf#"$unpacked/root"} is built without Debian's hardening flags"; exit 1; }
done
metainfo="$unpacked/root/usr/share/metainfo/org.kelvorenta.velokran.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$unpacked/as.log" 2>&1 ||
  { cat "$unpacked/as.log"; echo "package test: the metadata does not validate"; exit 1; }
! grep -q '^[IWEP]:' "$unpacked/as.log" ||
  { cat "$unpacked/as.log"; echo "package test: the metadata's validation left remarks"; exit 1; }
desktop-file-validate "$unpacked/root/usr/share/applications/org.kelvorenta.velokran.desktop" \
  >"$unpacked/desktop.log" 2>&1 && [ ! -s "$unpacked/desktop.log" ] ||
  { cat "$unpacked/desktop.log"; echo "package test: the menu entry does not validate"; exit 1; }

# One home page, the same https address, in every place the package names one.
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] ||
  { echo "package test: the package's Homepage is '$(dpkg-deb -f "$deb" Homepage)'"; exit 1; }
grep -qx "  <url type=\"homepage\">$homepage</url>" "$metainfo" ||
  { echo "package test: the metadata names another home page"; exit 1; }
grep -qx "Source: $homepage" "$unpacked/root/usr/share/doc/velokran/copyright" ||
  { echo "package test: the copyright names another home page"; exit 1; }
zcat "$unpacked/root/usr/share/man/man1/velokran.1.gz" | grep -q "$homepage\$" ||
  { echo "package test: the manual page names another home page"; exit 1; }
! grep -rlI 'http://www\.kelvorenta' "$unpacked/root/usr/share" ||
  { echo "package test: a file above still names the home page without https"; exit 1; }
case "$(dpkg-deb -f "$deb" Description | head -n1)" in
  velokran*|VELOKRAN*) echo "package test: the synopsis starts with the package's name"; exit 1 ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  echo "package test: lintian and the validators find nothing; the install is skipped: it needs root"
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
  rm -rf "$work" "$unpacked"
  # Leave the machine as it was unless the package was there before.
  [ "$installed_before" -eq 1 ] || dpkg --purge velokran >/dev/null 2>&1 || true
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work.apt.log" 2>&1 ||
  { cat "$work.apt.log"; rm -f "$work.apt.log"; echo "package test: apt-get install failed"; exit 1; }
rm -f "$work.apt.log"
[ "$(dpkg-query -S /usr/bin/velokran | cut -d: -f1)" = velokran ] ||
  { echo "package test: /usr/bin/velokran does not come from the package"; exit 1; }
for f in /usr/share/applications/org.kelvorenta.velokran.desktop \
         /usr/share/metainfo/org.kelvorenta.velokran.metainfo.xml \
         /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/velokran.png \
         /usr/share/icons/hicolor/scalable/apps/velokran.svg \
         /usr/share/man/man1/velokran.1.gz \
         /usr/share/doc/velokran/copyright /usr/share/doc/velokran/changelog.gz \
         "/usr/lib/$multiarch/velokran/velokran_stats.so"; do
  [ -f "$f" ] || { echo "package test: $f is not installed"; exit 1; }
  [ "$(dpkg-query -S "$f" | cut -d: -f1)" = velokran ] ||
    { echo "package test: $f does not come from the package"; exit 1; }
done
zcat /usr/share/man/man1/velokran.1.gz | grep -q '^\.TH VELOKRAN 1' ||
  { echo "package test: the manual page is no velokran(1)"; exit 1; }
grep -q '^Exec=velokran --data-folder$' /usr/share/applications/org.kelvorenta.velokran.desktop ||
  { echo "package test: the menu entry does not start the program on the data folder"; exit 1; }

# The command line answers without a display; --version ends with the home page.
version="$(env -u DISPLAY /usr/bin/velokran --version)"
[[ "$(head -n1 <<<"$version")" =~ ^velokran\ [0-9]+\.[0-9]+\.[0-9]+$ ]] &&
  [ "$(tail -n1 <<<"$version")" = "$homepage" ] ||
  { echo "package test: --version printed '$version'"; exit 1; }
(cd /tmp && env -u DISPLAY /usr/bin/velokran --help) | head -n1 | grep -q ' velokran \[' ||
  { echo "package test: --help's usage line does not name velokran"; exit 1; }
mkdir "$work/run"
(cd "$work/run" && env -u DISPLAY /usr/bin/velokran --help) | grep -qx "  $work/run" ||
  { echo "package test: --help does not name the folder in use"; exit 1; }
(cd "$work/run" && env -u DISPLAY -u QT_QPA_PLATFORM /usr/bin/velokran --help-all) | grep -q -- "--dir" ||
  { echo "package test: --help-all does not answer like --help"; exit 1; }

# Xvfb picks a free display itself and writes its number to fd 3.
display_file="$work/.display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "package test: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"

# The first visible window whose title matches $1, while process $2 runs; empty after 30 s.
wait_window() {
  local found=""
  for _ in $(seq 150); do
    found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)" && [ -n "$found" ] && break
    kill -0 "$2" 2>/dev/null || break
    sleep 0.2
  done
  echo "$found"
}

(cd "$work/run" && exec env -u QT_QPA_PLATFORM /usr/bin/velokran) >"$work/app.log" 2>&1 &
app_pid=$!
window="$(wait_window "^${title}\$" "$app_pid")"
if [ -z "$window" ]; then
  echo "package test: no window titled '$title' appeared"; cat "$work/app.log"; exit 1
fi
[ "$(xdotool getwindowname "$window")" = "$title" ] ||
  { echo "package test: wrong window title '$(xdotool getwindowname "$window")'"; exit 1; }

# The statistics window comes from the installed module, loaded when it first opens.
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Opened by its mnemonic, so that an item added to the menu moves nothing; the title names the
# game the tools work on, 6/49 in a new folder.
xdotool key --window "$window" alt+a s
stats="$(wait_window '^İstatistikler – Sayısal Loto 6/49$' "$app_pid")"
[ -n "$stats" ] || { echo "package test: the statistics window did not open"; cat "$work/app.log"; exit 1; }

# A second copy on the same folder says so and ends, leaving the first one running.
(cd "$work/run" && exec env -u QT_QPA_PLATFORM /usr/bin/velokran) >"$work/second.log" 2>&1 &
second_pid=$!
box="$(wait_window '^! DİKKAT !$' "$second_pid")"
[ -n "$box" ] || { echo "package test: a second copy on the same folder did not say it is in use"; exit 1; }
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
second_rc=0
wait "$second_pid" || second_rc=$?
[ "$second_rc" -eq 1 ] || { echo "package test: the second copy ended with $second_rc"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "package test: the first copy ended"; exit 1; }

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "package test: installed $(basename "$deb"), started /usr/bin/velokran, window '$title' shown, the statistics opened, a second copy refused"
