#!/usr/bin/env bash
# The layers of the game: the runtime and the game parts know no SDL, no curl and no files;
# only the platform folders do. Run by CTest; prints the offending lines and fails.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
pattern='#include[[:space:]]*[<"](SDL2?/|SDL[_.]|curl/|fstream|filesystem|cstdio|stdio\.h|unistd\.h|sys/)'
hits=$(grep -rnE "$pattern" \
  "$root/src/runtime" "$root/src/board" "$root/src/shell" "$root/src/screens" "$root/src/art" \
  "$root/src/assets" $(for d in popups achievements utils ads lots solver; do [ -d "$root/src/$d" ] && echo "$root/src/$d"; done) \
  --include='*.h' --include='*.cpp' 2>/dev/null)
status=0
if [ -n "$hits" ]; then
  echo "These game or runtime files reach past the platform layer:"
  echo "$hits"
  status=1
fi

# Inside the game, includes point down only. A folder's rank; a file may include its own folder
# and those of a lower rank (screens and popups share one).
rank() {
  case "$1" in
    runtime) echo 0 ;; art) echo 1 ;; assets) echo 2 ;; board) echo 3 ;; solver) echo 4 ;;
    lots) echo 5 ;; screens|popups) echo 6 ;; shell|achievements|utils|ads) echo 7 ;;
    platform) echo 8 ;; app) echo 9 ;; *) echo -1 ;;
  esac
}
upward=""
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}; rest=${rest#*:}
  from=${file#"$root/src/"}; from=${from%%/*}
  to=$(sed -nE 's@^[[:space:]]*#include[[:space:]]*"([a-z_]+)/.*@\1@p' <<<"$rest")
  [ -z "$to" ] && continue
  rf=$(rank "$from"); rt=$(rank "$to")
  [ "$rt" -lt 0 ] && continue
  # The platforms implement the runtime's interfaces and never reach into the game.
  if [ "$from" = platform ] && [ "$to" != platform ] && [ "$to" != runtime ]; then
    upward+="$line"$'\n'; continue
  fi
  if [ "$rt" -gt "$rf" ]; then upward+="$line"$'\n'; fi
done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*"[a-z_]+/' "$root/src" --include='*.h' --include='*.cpp')
if [ -n "$upward" ]; then
  echo "These includes point up the layers (runtime <- art <- assets <- board <- solver <- lots <- screens/popups <- shell <- platform, app):"
  printf '%s' "$upward"
  status=1
fi
# Screens and popups see the board only through BoardControls, never its view class.
view=$(grep -rnE '^[[:space:]]*#include[[:space:]]*"board/(GridMC|GridCore)\.h"' "$root/src/screens" "$root/src/popups" \
  --include='*.h' --include='*.cpp' 2>/dev/null)
if [ -n "$view" ]; then
  echo "These screens or popups reach the board's view; take what they need through BoardControls:"
  echo "$view"
  status=1
fi
[ $status -eq 0 ] && echo "layers clean"
exit $status
