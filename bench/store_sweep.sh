#!/usr/bin/env bash
# Start-up on hostile store files and level files: for each variant, whether the game crashed,
# hung (no exit within 60 s) or started, its wall time as a ratio to a start on a normal store
# (median of 3 runs), the size of the store it saved and how many of the 30 won levels that
# store still holds (and its last good copy, Zembra.bak, in the result column).
#   bench/store_sweep.sh [build/release/zembra]
set -uo pipefail
exe=$(realpath "${1:-build/release/zembra}")
work=$(mktemp -d /tmp/zembra-sweep-XXXXXX)
trap 'rm -rf "$work"' EXIT
levels=$(dirname "$exe")/data/levelDataJSON_NEW.js

python3 - "$work" <<'PY'
import json, os, sys
w = sys.argv[1]
rec = lambda l, m, b, s: {"locked": l, "moves": m, "best_moves": b, "stars": s}
lot = [rec(False, 2, 3, 3)] * 30 + [rec(False, 1, 1, 0)] + [rec(True, 1, 1, 0)] * 109
full = {"previouslyViewed": True, "levelsCompleted": {"starting": lot}, "askValetCount": 9,
        "carNumberStatus": False, "userRated": False, "showHelp": False, "firstTimeUser": False,
        "currentLevelNum": 31, "specialValet1PopUpShown": True, "specialValet2PopUpShown": False,
        "valetUsedCount": 6, "versionNum": "1.4"}
def store(name, text):
    os.makedirs(f"{w}/{name}", exist_ok=True)
    open(f"{w}/{name}/Zembra.json", "w", encoding="latin1").write(text)
body = json.dumps(full)[1:]
store("normal", json.dumps(full))
store("nested_1m", '{"junk": ' + "[" * 1000000 + "]" * 1000000 + ", " + body)
store("nested_100k", '{"junk": ' + "[" * 100000 + "]" * 100000 + ", " + body)
store("nested_35k_depth_10k", '{"junk": ' + "[0," * 5000 + "[" * 5000 + "]" * 10000 + ", " + body)
store("nested_35k_within_limit", '{"junk": [' + ",".join(["[" * 60 + "0" + "]" * 60] * 280) + "], " + body)
nulls = dict(full)
nulls["levelsCompleted"] = {"starting": [None] * 320000}
store("nulls_320k", json.dumps(nulls, separators=(",", ":")))
nulls["levelsCompleted"] = {"starting": [None] * 640000}
store("nulls_640k", json.dumps(nulls, separators=(",", ":")))
keyed = dict(full)
keyed["levelsCompleted"] = {"starting": {str(i): r for i, r in enumerate(lot)}}
store("lot_keyed_by_index", json.dumps(keyed))
text = dict(full)
text["levelsCompleted"] = json.dumps(full["levelsCompleted"])
store("progress_as_text", json.dumps(text))
store("bad_utf8", json.dumps(full)[:-1] + ', "x": "\xff"}')
store("bare_nan", json.dumps(full)[:-1] + ', "x": NaN}')
store("huge_number", json.dumps(full)[:-1] + ', "x": 1e999}')
# Stores that parse but say nothing of the progress, or say it twice.
store("empty_object", "{}")
store("settings_only", json.dumps({"previouslyViewed": True, "askValetCount": 9, "versionNum": "1.4"}))
store("progress_twice_empty_last", json.dumps(full)[:-1] + ', "levelsCompleted": {"starting": []}}')
PY
# A good run before each damaged one leaves the backup a player's device would have.
for d in "$work"/*/; do
  case $(basename "$d") in normal) ;; *) cp "$work/normal/Zembra.json" "$d/Zembra.bak" ;; esac
done
mkdir -p "$work/fifo" "$work/symlink" "$work/symlink_target"
mkfifo "$work/fifo/Zembra.json"
cp "$work/normal/Zembra.json" "$work/symlink_target/Zembra.json"
# A file beside the link's target that the game did not make: it must still be there after.
echo "not the game's" > "$work/symlink_target/Zembra.json.tmp"
ln -s ../symlink_target/Zembra.json "$work/symlink/Zembra.json"

script="$work/start.zs"
printf 'frames 2\nexpect /shell/savedStateRead true\n' > "$script"

run() {   # run NAME DIR [LEVELS]: prints "rc ms"
  local start end rc
  start=$(date +%s%N)
  timeout 60 "$exe" --headless --script "$script" --data-dir "$2" --levels "${3:-$levels}" > "$work/$1.out" 2>&1
  rc=$?
  end=$(date +%s%N)
  echo "$rc $(( (end - start) / 1000000 ))"
}

median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

won() {   # won FILE: levels with stars in a saved store (a FIFO left in place would block a read)
  [ -f "$1" ] || { echo -; return; }
  python3 -c 'import json,sys
try:
    t = json.load(open(sys.argv[1])).get("levelsCompleted", {})
    print(sum(1 for r in t.get("starting", []) if isinstance(r, dict) and r.get("stars", 0)))
except Exception:
    print("-")' "$1" 2>/dev/null || echo -
}

base_runs=()
for i in 1 2 3; do
  rm -rf "$work/normal_copy"; cp -r "$work/normal" "$work/normal_copy"
  read -r rc ms < <(run normal "$work/normal_copy"); base_runs+=("$ms")
done
base=$(median3 "${base_runs[@]}")
printf '%-26s %5s %8s %7s %12s %4s  %s\n' variant exit ms ratio saved_bytes won result
printf '%-26s %5s %8s %7s %12s %4s\n' normal 0 "$base" 1.00 "$(stat -c %s "$work/normal_copy/Zembra.json")" \
  "$(won "$work/normal_copy/Zembra.json")"

for d in "$work"/*/; do
  name=$(basename "$d")
  case $name in normal|normal_copy|symlink_target) continue ;; esac
  times=()
  for i in 1 2 3; do
    rm -rf "$work/run"; cp -a "$d" "$work/run"
    [ "$name" = symlink ] && { rm -rf "$work/symlink_target_run"; cp -r "$work/symlink_target" "$work/symlink_target_run";
                               ln -sfn ../symlink_target_run/Zembra.json "$work/run/Zembra.json"; }
    read -r rc ms < <(run "$name" "$work/run"); times+=("$ms")
  done
  t=$(median3 "${times[@]}")
  size=$(stat -L -c %s "$work/run/Zembra.json" 2>/dev/null || echo -)
  case $rc in 0) result=started ;; 124) result=HUNG ;; 1) result="started, expect failed" ;; *) result="CRASHED ($rc)" ;; esac
  [ "$name" = symlink ] && [ -L "$work/run/Zembra.json" ] && result="$result, still a link"
  [ "$name" = symlink ] && { [ -f "$work/symlink_target_run/Zembra.json.tmp" ] && result="$result, file beside it kept" \
                                                                            || result="$result, FILE BESIDE IT REMOVED"; }
  [ -f "$work/run/Zembra.bak" ] && result="$result, bak $(won "$work/run/Zembra.bak")"
  printf '%-26s %5s %8s %7s %12s %4s  %s\n' "$name" "$rc" "$t" "$(echo "scale=2; $t / $base" | bc)" "$size" \
    "$(won "$work/run/Zembra.json")" "$result"
done

# Level files: a deep value in a quoted field, a speed too small to finish a drive, and files
# that are no files (a FIFO with no writer, an endless device, a file whose read fails).
python3 - "$work" "$levels" <<'PY'
import json, sys
w, shipped = sys.argv[1], json.load(open(sys.argv[2]))
deep = "[" * 1000000 + "1" + "]" * 1000000
open(f"{w}/deep_speed.js", "w").write('{"speeds": {"RED": ' + deep + '}, "levels": {}}')
lv = shipped["levels"]; first = sorted(lv)[0]
open(f"{w}/deep_grid.js", "w").write('{"levels": {"' + first + '": {"config": {"gridXY": ' + deep + '}}}}')
slow = dict(shipped); slow["speeds"] = {c: 1e-9 for c in shipped["speeds"]}
open(f"{w}/tiny_speed.js", "w").write(json.dumps(slow))
PY
mkfifo "$work/fifo_levels.js"
ln -s /dev/zero "$work/dev_zero.js"
ln -s /proc/self/mem "$work/proc_self_mem.js"
for f in deep_speed deep_grid tiny_speed fifo_levels dev_zero proc_self_mem; do
  rm -rf "$work/run"; mkdir -p "$work/run"
  read -r rc ms < <(run "$f" "$work/run" "$work/$f.js")
  case $rc in 0|1) result=started ;; 124) result=HUNG ;; *) result="CRASHED ($rc)" ;; esac
  printf '%-26s %5s %8s %7s %12s %4s  %s\n' "levels:$f" "$rc" "$ms" "$(echo "scale=2; $ms / $base" | bc)" - - "$result"
done

# The window game on the same level files: it must draw and end when asked, not block or grow.
if [ -z "${SWEEP_NO_WINDOW:-}" ]; then
  for f in fifo_levels dev_zero proc_self_mem; do
    rm -rf "$work/run" "$work/state"; mkdir -p "$work/run"
    start=$(date +%s%N)
    SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" \
      timeout 60 "$exe" --data-dir "$work/run" --levels "$work/$f.js" --after 500 > "$work/$f.window.out" 2>&1
    rc=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    case $rc in 0) result=ended ;; 124) result=HUNG ;; *) result="CRASHED ($rc)" ;; esac
    printf '%-26s %5s %8s %7s %12s %4s  %s\n' "window:$f" "$rc" "$ms" - - - "$result (asked to end after 500 ms)"
  done
fi
