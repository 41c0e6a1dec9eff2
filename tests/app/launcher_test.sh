#!/usr/bin/env bash
# The zembra command on its own: it answers --help, --version and bad options without the game
# (so without SDL), passes everything else to the game beside it with the exit code intact, and
# says clearly when the game is missing.
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "launcher: $*"; fail=1; }

# Alone in a folder: no game, no SDL next to it.
cp "$launcher" "$work/zembra"
alone=$work/zembra
"$alone" --help > "$work/help" 2>&1 || say "--help failed alone"
grep -q "^usage: zembra" "$work/help" || say "--help printed no usage"
grep -q -- "--level N" "$work/help" || say "--help printed no options"
"$alone" --version | grep -qx "zembra [0-9][0-9.]*" || say "--version"
"$alone" --level > "$work/bad" 2>&1; code=$?
[ $code -eq 2 ] || say "a bad option exited $code, not 2"
grep -q "^usage: zembra" "$work/bad" || say "a bad option printed no usage"
"$alone" --level 1 > "$work/missing" 2>&1; code=$?
[ $code -eq 127 ] || say "a start without the game exited $code, not 127"
grep -q "the game is not installed" "$work/missing" || say "a start without the game said: $(cat "$work/missing")"

# Beside the game: a script's verdict comes back as the game gave it.
printf 'expect /nowhere true\n' > "$work/fails.zs"
XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state ASAN_OPTIONS=detect_leaks=0 \
  "$launcher" --headless --script "$work/fails.zs" > /dev/null 2>&1; code=$?
[ $code -eq 1 ] || say "a failing script exited $code through the command, not 1"

[ $fail -eq 0 ] && echo "launcher: all good"
exit $fail
