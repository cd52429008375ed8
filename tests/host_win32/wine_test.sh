#!/usr/bin/env bash
# Runs Windows test programs under Wine, in one fresh prefix on one Xvfb display.
#   wine_test.sh setup PREFIX             make a fresh prefix (fonts, no Mono/Gecko) and start Xvfb
#   wine_test.sh run PREFIX DPI PROGRAM [ARGS…]   run a program with the display at DPI (96 = 100 %)
#   wine_test.sh cleanup PREFIX           stop the prefix's wineserver and the display
set -euo pipefail
command=$1
prefix=$(realpath -m "$2")
shift 2
state="$prefix.state"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" WINEARCH=win64

stop() {
  "$wineserver" -k 2>/dev/null || true
  if [[ -f $state/xvfb.pid ]]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
}

case $command in
  setup)
    stop
    rm -rf "$prefix" "$state"
    mkdir -p "$state"
    if [[ -n ${DISPLAY:-} ]]; then
      echo "$DISPLAY" >"$state/display"
    else
      Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp >"$state/displayfd" 2>/dev/null &
      echo $! >"$state/xvfb.pid"
      for _ in $(seq 100); do [[ -s $state/displayfd ]] && break; sleep 0.1; done
      echo ":$(head -n1 "$state/displayfd")" >"$state/display"
    fi
    export DISPLAY=$(cat "$state/display")
    "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    # A crash ends the program with its code instead of waiting in Wine's debugger.
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 0 /f >/dev/null 2>&1
    "$wine" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
    # Wine points Documents, Downloads… at the Linux home; the tests keep to the prefix.
    for link in "$prefix"/drive_c/users/*/*; do
      if [[ -L $link ]]; then rm "$link" && mkdir "$link"; fi
    done
    fonts="$prefix/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    for f in NotoSans-Regular NotoSans-Bold NotoSansDevanagari-Regular NotoSansDevanagari-Bold; do
      src=$(find /usr/share/fonts -name "$f.ttf" -print -quit)
      [[ -n $src ]] || continue
      cp "$src" "$fonts/"
      # Registered as an installer would, so that Qt's FreeType engine finds the file.
      full=$(fc-scan --format '%{fullname[0]}' "$src")
      "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v "$full (TrueType)" \
        /t REG_SZ /d "$f.ttf" /f >/dev/null 2>&1
    done
    echo "wine prefix ready at $prefix on display $DISPLAY"
    ;;
  run)
    dpi=$1
    shift
    export DISPLAY=$(cat "$state/display")
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    "$wine" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    # The display's DPI is read when Wine starts: start it again for this run.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    exec "$wine" "$@"
    ;;
  cleanup)
    stop
    ;;
  *)
    echo "usage: $0 setup|run|cleanup PREFIX …" >&2
    exit 2
    ;;
esac
