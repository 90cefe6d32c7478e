#!/bin/bash
# The terminal host in a terminal (tmux): what it shows is the runner's --text for the same
# keys (the main menu, Informace, the farewell before and after the end); the end stays until
# a key with the program's exit code; a damaged settings file leaves its report; a request to
# end (SIGTERM) ends it with 255; and every way out leaves the terminal as it was. At the same
# time, in panes of their own: Ctrl+C during the intro ends the program with 255 at its first
# key read, without a key more; and at 80 x 24 the rows drawn last show under a notice, the
# view keys move them, a resize to 80 x 60 draws the whole screen, and Ctrl+Z and fg in a shell
# give the terminal back and take it again, drawn whole and with keys read as typed.
set -euo pipefail
run_dir=$1
command -v tmux >/dev/null || { echo "SKIP: no tmux (make deps installs it)"; exit 77; }
top=$(mktemp -d)
servers=()
runs=0
trap 'for s in "${servers[@]}"; do tmux -L "$s" kill-server 2>/dev/null || true; done; rm -rf "$top"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
now() { date +%s.%N; }

# Each pane has a server and a folder of its own, named after it: $1 the pane, $2 x $3 its
# size, then the command it runs (by default plamen-terminal, its exit code and end time kept
# in the folder). A server that was told to end may still take a new session, so each run has a
# fresh one.
start() {
  local name=$1 columns=$2 rows=$3 command=${4:-}
  local work=$top/$name
  mkdir -p "$work"
  rm -f "$work/exit" "$work/end"
  [ -s "$work/Plamen.cfg" ] || printf '0\r\n' >"$work/Plamen.cfg"
  cp "$run_dir/EGAVGA.BGI" "$work/"
  [ -z "$(server "$name")" ] || tmux -L "$(server "$name")" kill-server 2>/dev/null || true
  runs=$((runs + 1))
  local sock=plamen-terminal-test-$$-$runs
  echo "$sock" >"$work/server"
  servers+=("$sock")
  [ -n "$command" ] ||
    command="'$run_dir/plamen-terminal'; echo \$? >'$work/exit'; date +%s.%N >'$work/end'; sleep 600"
  now >"$work/start"
  tmux -L "$sock" new-session -d -x "$columns" -y "$rows" "cd '$work' && $command"
}
server() { cat "$top/$1/server" 2>/dev/null || true; }
t() { tmux -L "$(server "$1")" "${@:2}"; }
# The pane's text as the runner writes it: no trailing blanks, no empty rows at the end.
pane() { t "$1" capture-pane -p | sed 's/ *$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
runner_text() {
  "$run_dir/plamen-headless" --dir "$top/$1" --keys "$2" --text "$top/$1/expected"
  cat "$top/$1/expected"
}
# Waits up to $3 seconds for pane $1 to show the runner's text of the keys $2.
expect_screen() {
  local expected
  expected=$(runner_text "$1" "$2")
  for _ in $(seq $(($3 * 5))); do
    [ "$(pane "$1")" = "$expected" ] && return 0
    sleep 0.2
  done
  diff <(echo "$expected") <(pane "$1") >&2 || true
  fail "pane $1 does not show the runner's text for keys '$2'"
}
# Waits up to $3 seconds for pane $1 to hold the line $2 (an extended regular expression).
expect_line() {
  for _ in $(seq $(($3 * 5))); do
    pane "$1" | grep -Eq "^$2\$" && return 0
    sleep 0.2
  done
  pane "$1" >&2
  fail "pane $1 has no line '$2'"
}
# Pane $1 of 24 rows shows rows FIRST-LAST of the runner's text for the keys $2, and says so on
# its last line; FIRST is $3.
expect_view() {
  expect_line "$1" "Rows $3-$(($3 + 22)) of 60 \(Ctrl\+Up/Down scroll\); 80 x 60 shows the whole screen\." 10
  local expected
  expected=$( (runner_text "$1" "$2"; printf '\n%.0s' $(seq 60)) | sed -n "$3,$(($3 + 22))p")
  [ "$(t "$1" capture-pane -p | sed -n '1,23p' | sed 's/ *$//')" = "$expected" ] ||
    fail "pane $1 does not show rows $3-$(($3 + 22)) of the runner's text for keys '$2'"
}
expect_exit() {
  for _ in $(seq $((${3:-10} * 5))); do
    [ -s "$top/$1/exit" ] && break
    sleep 0.2
  done
  [ "$(cat "$top/$1/exit" 2>/dev/null)" = "$2" ] ||
    fail "pane $1: exit code $(cat "$top/$1/exit" 2>/dev/null), not $2"
  # Given back as it was: the normal screen, the cursor shown.
  [ "$(t "$1" display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
    fail "pane $1: the terminal is left in the program's state"
}
title() { t "$1" display -p '#{pane_title}'; }
seconds_since_start() { awk -v at="$2" -v start="$(cat "$top/$1/start")" 'BEGIN { print at - start }'; }

start main 80 60
start break 80 60
start small 80 24 "PS1='$ ' bash --norc --noprofile -i"
t small send-keys "'$run_dir/plamen-terminal'" Enter

# Ctrl+C as soon as the intro shows.
for _ in $(seq 100); do [ -n "$(pane break)" ] && break; sleep 0.2; done
t break send-keys C-c

# The intro takes its 79 s of real time.
expect_screen main "" 150
menu_after=$(seconds_since_start main "$(now)")
t main send-keys i
expect_screen main "i" 10
t main send-keys 0 k
expect_screen main "i0k" 10
t main send-keys x
# The farewell stays after the end, and the title says so.
expect_screen main "i0kx" 5
[ "$(title main)" = "Plamen 2: the magazine has ended" ] || fail "the title is '$(title main)'"
[ ! -s "$top/main/exit" ] || fail "the end did not wait for a key"
t main send-keys Space
expect_exit main 0

# Ctrl+C ended the program at its first key read, after the intro, and the terminal host with
# it.
expect_exit break 255 60
ended_after=$(seconds_since_start break "$(cat "$top/break/end")")
awk -v e="$ended_after" -v m="$menu_after" 'BEGIN { exit !(e >= 0.9 * m) }' ||
  fail "Ctrl+C ended the program at $ended_after s, before the intro's end ($menu_after s)"

# At 80 x 24: Informace's prompt is on screen, with the rows around it.
expect_line small "Rows 37-59 of 60.*" 60
t small send-keys i
expect_line small ".*Stisknete klávesu 0 pro návrat do hlavního menu.*" 10
expect_view small i 37
t small send-keys C-Up
expect_view small i 26
t small resize-window -x 80 -y 60
expect_screen small i 10
# Ctrl+Z gives the shell its terminal back; fg takes it again, draws it whole, and keys are
# read as typed.
t small send-keys C-z
expect_line small ".*Stopped.*" 10
[ "$(t small display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
  fail "the stopped program keeps the terminal"
t small send-keys fg Enter
expect_screen small i 10
t small send-keys 0
expect_screen small i0 10

# A damaged settings file: its report on the text screen, kept after the terminal is given
# back; the exit code is the report's.
printf 'x1\r\n' >"$top/main/Plamen.cfg"
start main 80 60
expect_line main "Runtime error 106 at 0000:00B4\." 10
[ "$(pane main)" = "Runtime error 106 at 0000:00B4." ] || fail "the report is not shown: $(pane main)"
t main send-keys Space
expect_exit main 106
pane main | grep -q "^Runtime error 106 at 0000:00B4.$" || fail "the report is gone from the terminal"

# A request to end the process ends the program as closing its window does.
printf '0\r\n' >"$top/main/Plamen.cfg"
start main 80 60
for _ in $(seq 100); do [ -n "$(pane main)" ] && break; sleep 0.2; done
# The program is the one child of the pane's shell.
kill -TERM "$(pgrep -P "$(t main display -p '#{pane_pid}')")"
expect_exit main 255
echo "PASS"
