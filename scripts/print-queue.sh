#!/usr/bin/env bash
# Starts a CUPS server with a PDF printer as the default destination, for the printing tests.
# Needs root; does nothing where a PDF printer is already the default.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "print-queue: not root, the printing tests use whatever printer there is" >&2
  exit 0
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/deps.sh" cups printer-driver-cups-pdf cups-client
# lpstat -r exits 0 whether or not the scheduler runs: read what it says.
running() { [[ "$(LC_ALL=C lpstat -r 2>/dev/null)" == *"scheduler is running"* ]]; }
if ! running; then
  /usr/sbin/cupsd
  for _ in $(seq 50); do running && break; sleep 0.2; done
  running || { echo "print-queue: the CUPS scheduler did not start" >&2; exit 1; }
fi
if ! lpstat -v VelokranPDF >/dev/null 2>&1; then
  ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true)
  lpadmin -p VelokranPDF -v cups-pdf:/ -E ${ppd:+-P "$ppd"}
fi
lpadmin -d VelokranPDF
lpstat -d
