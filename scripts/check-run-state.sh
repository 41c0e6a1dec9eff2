#!/usr/bin/env bash
# The game keeps no run's state in class-wide or namespace-level variables: every such value
# belongs to an object a session owns (RunState, the shell, the board), so two sessions in one
# process never meet. Flags a static data member or a namespace-scope variable that is not a
# constant, in the runtime and every game folder. Run by CTest; prints the lines and fails.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
dirs=()
for d in runtime art assets board screens popups ads achievements shell utils; do
  [ -d "$root/src/$d" ] && dirs+=("$root/src/$d")
done

# Values that stay process-wide on purpose, as "path:name" with the reason beside them.
allowed=(
  # The builders of the art classes: code, filled once, holding nothing of a run.
  src/art/ArtLibrary.cpp:table
  # Where the display tree reports refused calls: also from objects no session holds yet (an
  # art builder's clip before it is placed), so it cannot be a session's. Nothing reads it.
  src/runtime/display/DisplayObject.cpp:sink
  # The platform's fonts, installed once before any session; text is measured off any stage.
  src/runtime/display/TextField.cpp:metrics
  # The grid's geometry and the search map of the board being set up: until the board keeps them.
  src/board/GridCore.h:baseW src/board/GridCore.h:baseH src/board/GridCore.h:baseGridW
  src/board/GridCore.h:baseGridH src/board/GridCore.h:mapW src/board/GridCore.h:mapH
  src/board/GridCore.h:gridW src/board/GridCore.h:gridH src/board/GridCore.h:gridScaleRatio
  src/board/GridObject.h:searchMap_
)

# A declaration of data: a name followed by "=", "{" or ";" with no "(" before it (functions and
# calls have one). Constants (const, constexpr) and type names are not data.
decl='[A-Za-z_][A-Za-z0-9_:<>,*& ]*[[:space:]*&]+([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(=[^=]|\{|;)'
hits=$(
  # Static data members and function-local statics, anywhere in a file.
  grep -rnE "^[[:space:]]*static[[:space:]]+(inline[[:space:]]+|thread_local[[:space:]]+)*$decl" \
    "${dirs[@]}" --include='*.h' --include='*.cpp' |
    grep -vE ':[[:space:]]*static[[:space:]]+(inline[[:space:]]+)?(constexpr|const)[[:space:]]' |
    grep -vE ':[[:space:]]*static_assert'
  # Variables at namespace scope: unindented lines (the code is not indented inside namespaces).
  grep -rnE "^(inline[[:space:]]+|thread_local[[:space:]]+)*$decl" "${dirs[@]}" --include='*.h' --include='*.cpp' |
    grep -vE ':(const|constexpr|inline[[:space:]]+constexpr|using|namespace|template|class|struct|enum|typedef|return|friend|extern "C")[[:space:]]' |
    grep -vE ':[^:]*\('
)
status=0
found=""
while IFS= read -r line; do
  [ -z "$line" ] && continue
  file=${line%%:*}; rel=${file#"$root/"}
  text=${line#*:}; text=${text#*:}
  name=$(sed -nE "s/^[[:space:]]*(static[[:space:]]+)?(inline[[:space:]]+|thread_local[[:space:]]+)*$decl.*/\3/p" <<<"$text")
  skip=0
  for a in "${allowed[@]}"; do [ "$a" = "$rel:$name" ] && skip=1; done
  [ $skip -eq 0 ] && found+="$rel: $text"$'\n'
done <<<"$hits"
if [ -n "$found" ]; then
  echo "Mutable class-wide or namespace-level values (make them members of what a session owns):"
  printf '%s' "$found"
  status=1
fi
[ $status -eq 0 ] && echo "no class-wide run state"
exit $status
