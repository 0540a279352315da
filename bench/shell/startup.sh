#!/usr/bin/env bash
# Whole-process start of vordana up to its login window, against a minimal
# Qt Widgets program showing one window, under the same X server in one run.
# Usage: bash bench/shell/startup.sh [runs]   (from the repository root)
set -euo pipefail
runs=${1:-15}
cd "$(dirname "$0")/../.."
for p in xvfb xauth xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { apt-get update -qq && apt-get install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null; break; }
done
cmake --build build -j"$(nproc)" --target vordana vordana-install bench_minimal_window >/dev/null

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
build/bin/vordana-install "$work/school" >/dev/null
cp build/bin/vordana "$work/school/vordana"
rm -f "$work/school/firststart.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
Xvfb :87 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:87 QT_QPA_PLATFORM=xcb
sleep 1

# Milliseconds from start until a window with the title appears.
time_to_window() {
  local title=$1; shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  kill $pid; wait $pid 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

vordana_times=(); minimal_times=()
for _ in $(seq "$runs"); do
  vordana_times+=("$(time_to_window "Please Login" "$work/school/vordana")")
  minimal_times+=("$(time_to_window "Minimal Window" build/bin/bench_minimal_window)")
done
v=$(printf '%s\n' "${vordana_times[@]}" | median)
m=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "vordana to login window: median ${v} ms over $runs runs"
echo "minimal Qt window:       median ${m} ms over $runs runs"
awk -v v="$v" -v m="$m" 'BEGIN { printf "ratio: %.2f\n", v / m }'
