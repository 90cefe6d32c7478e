#!/bin/bash
# The terminal host in a terminal (tmux): what it shows is the runner's --text for the same
# keys (the main menu, Informace, the farewell before and after the end); the end stays until
# a key with the program's exit code; a damaged settings file leaves its report; a request to
# end (SIGTERM) ends it with 255; and every way out leaves the terminal as it was.
set -euo pipefail
run_dir=$1
command -v tmux >/dev/null || { echo "SKIP: no tmux (make deps installs it)"; exit 77; }
work=$(mktemp -d)
runs=0
sock=
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir/EGAVGA.BGI" "$work/"
printf '0\r\n' >"$work/Plamen.cfg"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts plamen-terminal in an 80 x 60 pane; the pane stays once it has ended. Each run has a
# server of its own, since a server that was told to end may still take a new session.
start() {
  rm -f "$work/exit"
  [ -z "$sock" ] || tmux -L "$sock" kill-server 2>/dev/null || true
  runs=$((runs + 1))
  sock=plamen-terminal-test-$$-$runs
  tmux -L "$sock" new-session -d -x 80 -y 60 \
    "cd '$work' && '$run_dir/plamen-terminal'; echo \$? >'$work/exit'; sleep 600"
}
# The pane's text as the runner writes it: no trailing blanks, no empty rows at the end.
pane() { tmux -L "$sock" capture-pane -p | sed 's/ *$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
runner_text() {
  "$run_dir/plamen-headless" --dir "$work" --keys "$1" --text "$work/expected"
  cat "$work/expected"
}
# Waits up to $2 seconds for the pane to show the runner's text of the keys $1.
expect_screen() {
  local expected
  expected=$(runner_text "$1")
  for _ in $(seq $(($2 * 5))); do
    [ "$(pane)" = "$expected" ] && return 0
    sleep 0.2
  done
  diff <(echo "$expected") <(pane) >&2 || true
  fail "the terminal does not show the runner's text for keys '$1'"
}
expect_exit() {
  for _ in $(seq 50); do
    [ -s "$work/exit" ] && break
    sleep 0.2
  done
  [ "$(cat "$work/exit" 2>/dev/null)" = "$1" ] || fail "exit code $(cat "$work/exit" 2>/dev/null), not $1"
  # Given back as it was: the normal screen, the cursor shown.
  [ "$(tmux -L "$sock" display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
    fail "the terminal is left in the program's state"
}
title() { tmux -L "$sock" display -p '#{pane_title}'; }

start
# The intro takes its 79 s of real time.
expect_screen "" 120
tmux -L "$sock" send-keys i
expect_screen "i" 10
tmux -L "$sock" send-keys 0 k
expect_screen "i0k" 10
tmux -L "$sock" send-keys x
# The farewell stays after the end, and the title says so.
sleep 1
expect_screen "i0kx" 5
[ "$(title)" = "Plamen 2: the magazine has ended" ] || fail "the title is '$(title)'"
[ ! -s "$work/exit" ] || fail "the end did not wait for a key"
tmux -L "$sock" send-keys Space
expect_exit 0

# A damaged settings file: its report on the text screen, kept after the terminal is given
# back; the exit code is the report's.
printf 'x1\r\n' >"$work/Plamen.cfg"
start
sleep 1
[ "$(pane)" = "Runtime error 106 at 0000:00B4." ] || fail "the report is not shown: $(pane)"
tmux -L "$sock" send-keys Space
expect_exit 106
pane | grep -q "^Runtime error 106 at 0000:00B4.$" || fail "the report is gone from the terminal"

# A request to end the process ends the program as closing its window does.
printf '0\r\n' >"$work/Plamen.cfg"
start
sleep 1
# The program is the one child of the pane's shell.
kill -TERM "$(pgrep -P "$(tmux -L "$sock" display -p '#{pane_pid}')")"
expect_exit 255
echo "PASS"
