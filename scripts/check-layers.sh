#!/usr/bin/env bash
# The layers of the game: the runtime and the game parts know no SDL, no curl and no files;
# only the platform folders do. Run by CTest; prints the offending lines and fails.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
pattern='#include[[:space:]]*[<"](SDL2?/|SDL[_.]|curl/|fstream|filesystem|cstdio|stdio\.h|unistd\.h|sys/)'
hits=$(grep -rnE "$pattern" \
  "$root/src/runtime" "$root/src/board" "$root/src/shell" "$root/src/screens" "$root/src/art" \
  "$root/src/assets" $(for d in popups achievements utils; do [ -d "$root/src/$d" ] && echo "$root/src/$d"; done) \
  --include='*.h' --include='*.cpp' 2>/dev/null)
if [ -n "$hits" ]; then
  echo "These game or runtime files reach past the platform layer:"
  echo "$hits"
  exit 1
fi
echo "layers clean"
