#!/usr/bin/env bash
# Runs the browser test (tests/web/browser_test.mjs) with node's built-in WebSocket: node 20
# needs --experimental-websocket for it, later ones have it anyway.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
command -v node > /dev/null || { echo "web-test: node not found (package nodejs)" >&2; exit 1; }
flags=()
if ! node -e 'process.exit(typeof WebSocket === "undefined" ? 1 : 0)' 2> /dev/null; then
  flags=(--experimental-websocket)
fi
exec node "${flags[@]}" "$ROOT/tests/web/browser_test.mjs" "${1:-$ROOT/build/web}"
