#!/usr/bin/env bash
# The installed game, as a player gets it: `cmake --install BUILD` to a fresh prefix puts every
# file where a Debian system keeps it, the desktop entry and the AppStream metadata pass their
# validators, and the game run from the prefix reads its level file from there (with that copy
# gone it cannot start a level, so it is not quietly reading the source tree), prints nothing
# but its one network line (offline, or an edition without servers), and plays a script headless; the zembra command works on its own. Run by
# CTest with the build folder.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "install: $*"; fail=1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; say "cmake --install failed"; exit 1; }

exe=$prefix/games/zembra
for f in games/zembra lib/games/zembra/zembra-game share/games/zembra/levelDataJSON_NEW.js share/applications/com.zembra.game.desktop \
         share/metainfo/com.zembra.game.metainfo.xml share/icons/hicolor/48x48/apps/com.zembra.game.png \
         share/icons/hicolor/256x256/apps/com.zembra.game.png share/man/man6/zembra.6.gz share/doc/zembra/copyright; do
  [ -e "$prefix/$f" ] || say "missing $f"
done

desktop-file-validate "$prefix/share/applications/com.zembra.game.desktop" || say "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.zembra.game.metainfo.xml" > "$work/as.log" 2>&1 \
  || { cat "$work/as.log"; say "the AppStream metadata does not validate"; }
file "$prefix/share/icons/hicolor/256x256/apps/com.zembra.game.png" | grep -q "256 x 256" || say "the 256 icon is not 256 x 256"

"$exe" --version | grep -qx "zembra [0-9][0-9.]*" || say "--version"

run() {   # run NAME ARGS...: a launch with its own home folders
  local home=$work/$1; shift
  mkdir -p "$home"
  XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER= \
    SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0 "$exe" "$@" > "$home/out" 2> "$home/err"
}

run first --level 1 --after 1500 --screenshot "$work/first.png"; code=$?
[ $code -eq 0 ] || say "the installed game exited $code"
[ -s "$work/first.png" ] || say "no screenshot from the installed game"
[ -f "$work/first/data/zembra/Zembra.json" ] || say "no saved state: the level file was not read from the prefix"
grep -v -e "^zembra: no network; playing offline" -e "^zembra: this edition has no servers;" "$work/first/err" | grep . \
  && say "standard error says more than the network line"
grep -q "solutions" "$work/first/err" && say "the move record reached standard error"

printf 'advance 500\ncells 4 5 4 4 4 3 4 2 3 2 2 2\nadvance 3000\nexpect /shell/screens/levelWin true\n' > "$work/win.zs"
run headless --headless --level 1 --script "$work/win.zs" || { cat "$work/headless/err"; say "the installed game's headless run failed"; }

# The command on its own answers --help, --version and bad options without the game (so without
# SDL), passes a run's exit code through, and says clearly when the game is not beside it.
printf 'expect /nowhere true\n' > "$work/fails.zs"
run verdict --headless --script "$work/fails.zs"; code=$?
[ $code -eq 1 ] || say "a failing script exited $code through the command, not 1"
mkdir -p "$work/alone"
cp "$exe" "$work/alone/zembra"
alone=$work/alone/zembra
"$alone" --help 2>&1 | grep -q -- "--level N" || say "--help alone printed no options"
"$alone" --version | grep -qx "zembra [0-9][0-9.]*" || say "--version alone"
"$alone" --level > "$work/bad" 2>&1; code=$?
{ [ $code -eq 2 ] && grep -q "^usage: zembra" "$work/bad"; } || say "a bad option exited $code without the usage"
"$alone" --level 1 > "$work/missing" 2>&1; code=$?
{ [ $code -eq 127 ] && grep -q "the game is not installed" "$work/missing"; } || say "a start without the game: $code, $(cat "$work/missing")"

rm "$prefix/share/games/zembra/levelDataJSON_NEW.js"
run nodata --level 1 --after 500
[ -f "$work/nodata/data/zembra/Zembra.json" ] && say "a level was read without the installed level file"

[ $fail -eq 0 ] && echo "install: all good"
exit $fail
