#!/usr/bin/env bash
# Usage: on_xvfb.sh <program> [argument...]
# Runs a test program on an X server of its own (Xvfb), so that keys and
# clicks come through the server as on a user's desktop; ends with its status.
tmp=$(mktemp)
exec 3> "$tmp"
Xvfb -displayfd 3 -nolisten tcp > /dev/null 2>&1 &
server=$!
exec 3>&-
trap 'kill "$server"; wait "$server"; rm -f "$tmp"' EXIT
for _ in $(seq 600); do [ -s "$tmp" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$tmp")" QT_QPA_PLATFORM=xcb "$@"
