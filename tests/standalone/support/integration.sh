#!/usr/bin/env bash
# Runs one of the standalone program's integration checks with servers of its
# own: a JACK server on the dummy driver (48000 Hz, 256 frames) under a name of
# its own, and for the window check an X server. Every wait is bounded and
# both servers are stopped however the check ends.
#
#   integration.sh jack   <test_standalone_jack>
#   integration.sh window <tambrix_window_closer> <Tambrix program>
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
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "no X server came up"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    timeout 150 "$1" "$2"
    ;;
  *)
    echo "unknown check $mode"; exit 2
    ;;
esac
