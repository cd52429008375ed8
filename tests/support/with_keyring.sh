#!/bin/sh
# Runs a command in a private D-Bus session with an unlocked GNOME keyring in a throw-away home, so
# credential-store tests use a real secret service and never the developer's own keyring.
if [ -z "$ZEMLORA_IN_KEYRING_SESSION" ]; then
  ZEMLORA_IN_KEYRING_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
home=$(mktemp -d)
trap 'kill "$keyring_pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home"
mkdir -p "$XDG_DATA_HOME/keyrings"
# --login makes and unlocks the "login" keyring (a throw-away password: an empty one makes none); --start adds the secret service.
eval "$(printf 'zemlora-test' | gnome-keyring-daemon --login 2>/dev/null)"
eval "$(gnome-keyring-daemon --components=secrets --start 2>/dev/null)"
keyring_pid=$GNOME_KEYRING_PID
"$@"
