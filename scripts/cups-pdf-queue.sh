#!/usr/bin/env bash
# The print queue the printing tests print through: a CUPS queue with the CUPS-PDF
# driver that writes every job as a PDF file into a known folder.
#   scripts/cups-pdf-queue.sh start   installs cups and the driver when missing, starts
#                                     cupsd when none runs, adds the queue
#   scripts/cups-pdf-queue.sh stop    removes what start added and stops what it started
# The queue is "Kadrello_PDF" (KADRELLO_PDF_QUEUE changes it); the files go to
# /var/spool/cups-pdf-kadrello/<user>, as /etc/cups/cups-pdf-kadrello.conf says, where
# the tests look for them. Needs root (or sudo); without either it says why and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

queue="${KADRELLO_PDF_QUEUE:-Kadrello_PDF}"
instance=kadrello
conf=/etc/cups/cups-pdf-$instance.conf
out=/var/spool/cups-pdf-$instance
state=build/cups-pdf-queue.state

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "cups-pdf-queue: needs root or password-less sudo to run cupsd and lpadmin" >&2
    exit 1
  fi
  SUDO="sudo"
fi

scheduler_up() { lpstat -r 2>/dev/null | grep -q "is running"; }

start() {
  if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    scripts/install-deps.sh
  fi
  mkdir -p build
  # A start without its stop keeps what the earlier start recorded.
  touch "$state"
  if ! scheduler_up; then
    # No init system in CI: the scheduler runs in the foreground of its own session,
    # so its process id is the one recorded for stop.
    $SUDO mkdir -p /run/cups
    $SUDO setsid cupsd -f </dev/null >/dev/null 2>&1 &
    echo "cupsd $!" >>"$state"
    for _ in $(seq 50); do
      scheduler_up && break
      sleep 0.2
    done
    scheduler_up || { echo "cups-pdf-queue: cupsd did not start" >&2; exit 1; }
  fi
  if ! lpstat -p "$queue" >/dev/null 2>&1; then
    # Pictures stay lossless and at their resolution; pages keep their orientation.
    $SUDO tee "$conf" >/dev/null <<EOF
Out $out/\${USER}
Label 2
Grp lpadmin
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dAutoFilterGrayImages=false -dGrayImageFilter=/FlateEncode -dDownsampleColorImages=false -dDownsampleGrayImages=false -dDownsampleMonoImages=false -c -f %s
EOF
    $SUDO mkdir -p "$out"
    $SUDO chmod 1777 "$out"
    $SUDO lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
      -D "Kadrello test queue (PDF)" -o PageSize=A4
    echo "queue $queue" >>"$state"
  fi
  echo "cups-pdf-queue: $queue ready, files in $out"
}

stop() {
  [ -f "$state" ] || exit 0
  while read -r what id; do
    case "$what" in
    queue)
      $SUDO lpadmin -x "$id" || true
      $SUDO rm -f "$conf"
      ;;
    cupsd)
      # Only the scheduler started here: the number may since belong to another process.
      if [ "$(cat "/proc/$id/comm" 2>/dev/null)" = cupsd ]; then $SUDO kill "$id"; fi
      ;;
    esac
  done < <(tac "$state")
  rm -f "$state"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*)
  echo "usage: $0 start|stop" >&2
  exit 2
  ;;
esac
