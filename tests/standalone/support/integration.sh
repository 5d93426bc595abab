#!/usr/bin/env bash
# Runs one of the standalone program's integration checks with servers of its
# own: a JACK server on the dummy driver (48000 Hz, 256 frames) under a name of
# its own, and for the window checks an X server, with a window manager
# (openbox) for the checks of how the main window behaves under one. Every wait
# is bounded and every server is stopped however the check ends.
#
#   integration.sh jack   <test_standalone_jack>
#   integration.sh window <tambrix_window_closer> <Tambrix program>
#   integration.sh wm     <test_standalone_wm>
set -uo pipefail
mode="$1"; shift

work="$(mktemp -d /tmp/tambrix-integration-XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME/.config" "$HOME/Documents" "$HOME/Desktop"

start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "no X server came up"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

if [ "$mode" = wm ]; then
  start_display
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager is up once it has claimed the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
    || { echo "no window manager came up:"; cat "$work/openbox.log"; exit 1; }
  TAMBRIX_WM_TEST=1 timeout 150 "$1" --gtest_brief=1
  exit $?
fi

export JACK_DEFAULT_SERVER="tambrix-test-$$"
export JACK_NO_AUDIO_RESERVATION=1
jackd -r -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
pids+=($!)
if ! timeout 10 jack_wait -w -t 10 >/dev/null 2>&1; then
  echo "no JACK server came up:"; cat "$work/jackd.log"; exit 1
fi

case "$mode" in
  jack)
    TAMBRIX_JACK_TEST=1 timeout 120 "$1" --gtest_brief=1
    ;;
  window)
    start_display
    timeout 150 "$1" "$2"
    ;;
  *)
    echo "unknown check $mode"; exit 2
    ;;
esac
