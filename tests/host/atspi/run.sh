#!/usr/bin/env bash
# Runs the real program on a private X server, session bus and accessibility bus, and drives it
# through AT-SPI as a screen reader would (screen_reader_test.py).
#   run.sh BIN_DIR
set -euo pipefail
bin_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
exec xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  sleep 0.5
  # The X11 platform carries the AT-SPI bridge (a headless "offscreen" one has none).
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
  set +e
  /usr/bin/python3 "$1/screen_reader_test.py" "$2/terrawick"
  rc=$?
  kill "$bus" 2>/dev/null
  exit $rc
' run.sh "$here" "$bin_dir"
