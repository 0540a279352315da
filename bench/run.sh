#!/usr/bin/env bash
# Builds the benchmarks and prints the performance table: each measure of
# the program beside its floor, both measured in this same run (the machine
# may be busy, so only the ratios compare across runs). Medians throughout.
# Usage: bash bench/run.sh [start-up runs] [--lab-scale N]      (start-up runs default 15)
#        bash bench/run.sh speech [times]      only the speech rows, measured that many times in a row
#        bash bench/run.sh lab [--lab-scale N] only the lab rows
#   --lab-scale divides the lab's answers and the moved installation's students
#   by N (the full move of 1,000 students takes minutes), and the table says so.
set -euo pipefail
only=
if [ "${1:-}" = speech ] || [ "${1:-}" = lab ]; then
  only=$1
  shift
fi
runs=15
lab_scale=1
while [ $# -gt 0 ]; do
  case $1 in
    --lab-scale) lab_scale=$2; shift 2 ;;
    *) runs=$1; shift ;;
  esac
done
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench

missing=()
for tool in Xvfb:xvfb xdotool:xdotool /usr/bin/time:time sqlite3:sqlite3 /usr/lib/postgresql/*/bin/initdb:postgresql; do
  # shellcheck disable=SC2086
  command -v ${tool%%:*} >/dev/null 2>&1 || missing+=("${tool##*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench/run.sh needs: apt-get install ${missing[*]}" >&2
  exit 1
fi

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
echo "Building the benchmarks in $build ..." >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
if [ "$only" = speech ]; then
  cmake --build "$build" -j"$(nproc)" --target assistant_speak_bench bench_espeak_floor >/dev/null
elif [ "$only" = lab ]; then
  cmake --build "$build" -j"$(nproc)" --target bench_lab >/dev/null
else
  cmake --build "$build" -j"$(nproc)" --target vordana vordana-install bench_minimal_window \
    bench_answer bench_sqlite_floor assistant_speak_bench bench_espeak_floor bench_session_closing \
    bench_tree bench_roster_import bench_lab >/dev/null
fi
bin=$build/bin

work=$(mktemp -d)
xvfb=
pgdata=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "$pgdata" ] && as_server "$pgbin/pg_ctl" -D "$pgdata" -m immediate stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" TMPDIR="$work"

# Google Benchmark's median of one benchmark, in milliseconds.
median_ms() {
  local program=$1 name=$2
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" --benchmark_filter="^$name/" \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="$name/" 'index($1, n) && $1 ~ /_median"?$/ {
      f = ($5 ~ /ns/) ? 1e-6 : ($5 ~ /us/) ? 1e-3 : ($5 ~ /ms/) ? 1 : 1000
      printf "%.3f", $3 * f }'
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "| what | Vordana | floor, same run | ratio | goal |"
echo "|---|---|---|---|---|"
row() { printf '| %s | %s | %s | %s | %s |\n' "$@"; }

speech_rows() {
  local speak synth first spanish spanish_synth
  speak=$(median_ms "$bin/assistant_speak_bench" SpeakToFirstSample)
  synth=$(median_ms "$bin/bench_espeak_floor" WholeSentence)
  first=$(median_ms "$bin/bench_espeak_floor" FirstSamples)
  row "SpeakText to the first sample handed to the output" "$speak ms" \
    "espeak-ng whole sentence: $synth ms (first samples $first ms)" "$(ratio "$speak" "$synth")" "<= 1.2"
  spanish=$(median_ms "$bin/assistant_speak_bench" SpeakToFirstSampleSpanish)
  spanish_synth=$(median_ms "$bin/bench_espeak_floor" WholeSentenceSpanish)
  row "the same for a Spanish sentence, in Merlin's voice on the Spanish one" "$spanish ms" \
    "espeak-ng whole sentence in that voice: $spanish_synth ms" "$(ratio "$spanish" "$spanish_synth")" "<= 1.2"
}

if [ "$only" = speech ]; then
  echo "Measuring speech $runs times in a row (load before: $(cut -d' ' -f1-3 /proc/loadavg)) ..." >&2
  for _ in $(seq "$runs"); do speech_rows; done
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
  exit 0
fi

# --- a lab of 30 workstations against one server --------------------------
# The server runs on a private socket in the work folder; PostgreSQL refuses
# to run as root, so as root its programs run as nobody.
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
lab_rows() {
  chmod 0711 "$work"
  pgdata=$work/pg; mkdir -p "$pgdata" "$work/pgsock"
  [ "$(id -u)" -eq 0 ] && chown nobody "$pgdata" "$work/pgsock"
  echo "Starting a database server for the lab ..." >&2
  as_server "$pgbin/initdb" -D "$pgdata" -U vordana -A trust -E UTF8 --locale=C >/dev/null
  as_server "$pgbin/pg_ctl" -D "$pgdata" -w -l "$pgdata/log" \
    -o "-k $work/pgsock -c listen_addresses= -c max_connections=200" start >/dev/null
  lab_server() { echo "host=$work/pgsock dbname=$1 user=vordana"; }
  as_server "$pgbin/psql" -h "$work/pgsock" -U vordana -d postgres -qc "CREATE DATABASE moved" >/dev/null

  workers=30; answers=$(( 400 / lab_scale )); words=200
  percentile() { sort -n | awk -v p="$1" '{a[NR]=$1} END {i = int(NR * p / 100 + 0.999); if (i < 1) i = 1; print a[i]}'; }
  echo "Measuring one answer on one computer, tables in files ..." >&2
  mkdir -p "$work/alone"
  "$bin/bench_lab" setup "$work/alone" "" 1 "$words"
  "$bin/bench_lab" worker "$work/alone" "" 1 "$answers" "$work/alone.times"
  alone=$(median < "$work/alone.times")
  # Pupils type: each answers after half to one and a half seconds, so the
  # lab's answers come as a class's do. Then the same lab flat out, every
  # answer straight after the last, for the server's capacity on this one
  # machine (which also runs all 30 workstations).
  scale_note=""; [ "$lab_scale" -ne 1 ] && scale_note=" (scaled down by $lab_scale)"
  for pace in 1000 0; do
    db=lab$pace; n=$answers; [ "$pace" -gt 0 ] && n=$(( 60 / lab_scale ))
    as_server "$pgbin/psql" -h "$work/pgsock" -U vordana -d postgres -qc "CREATE DATABASE $db" >/dev/null
    echo "Measuring $workers workstations answering at once against the server (pace $pace ms) ..." >&2
    mkdir -p "$work/$db"
    "$bin/bench_lab" setup "$work/$db" "$(lab_server $db)" "$workers" "$words"
    pids=()
    started=$(date +%s%N)
    for i in $(seq "$workers"); do
      "$bin/bench_lab" worker "$work/$db" "$(lab_server $db)" "$i" "$n" "$work/$db.$i.times" "$pace" &
      pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p"; done
    seconds=$(awk -v a="$started" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }')
    cat "$work/$db".*.times > "$work/$db.times"
    lab_median=$(median < "$work/$db.times"); lab_p99=$(percentile 99 < "$work/$db.times")
    read -r lost doubled < <("$bin/bench_lab" check "$work/$db" "$(lab_server $db)" "$workers" "$n")
    if [ "$pace" -gt 0 ]; then
      what="one answer, $workers pupils practising at once on one server (an answer every 0.5-1.5 s each)"
      row "$what, median$scale_note" "$lab_median ms" "one computer, tables in files: $alone ms" \
        "$(ratio "$lab_median" "$alone")" "<= 2"
      row "$what, 99th percentile" "$lab_p99 ms" "one computer, tables in files (median): $alone ms" \
        "$(ratio "$lab_p99" "$alone")" "<= 5"
    else
      row "one answer, $workers workstations flat out on one server and this one machine, median / 99th percentile$scale_note" \
        "$lab_median / $lab_p99 ms" "$(( workers * n )) answers in $seconds s" "-" "-"
    fi
    row "answers lost / counted twice ($workers x $n answers, pace $pace ms, read back from the server)" \
      "$lost / $doubled" "-" "-" "0 / 0"
  done
  students=$(( 1000 / lab_scale ))
  echo "Moving an installation of $students students x 200 lessons of results to the server ..." >&2
  read -r tables records seconds < <("$bin/bench_lab" move "$work/big" "$(lab_server moved)" "$students" 200)
  row "move to the server: $students students x 200 lessons of results$scale_note" "$seconds s" \
    "$tables tables, $records records, each checked" "-" "-"
}

if [ "$only" = lab ]; then
  lab_rows
  exit 0
fi

# --- answers, speech, the tree: Google Benchmark programs -------------------
echo "Measuring one answer ..." >&2
answer=$(median_ms "$bin/bench_answer" SubmitAnswer)
update=$(median_ms "$bin/bench_sqlite_floor" RawDurableUpdate)
row "one answer (10,000-word result table)" "$answer ms" "durable SQLite UPDATE by word: $update ms" \
  "$(ratio "$answer" "$update")" "<= 1.5"

lab_rows

echo "Measuring speech ..." >&2
speech_rows

echo "Measuring the lesson tree (slow while it reads record by record) ..." >&2
tree=$(median_ms "$bin/bench_tree" TreeRead)
raw=$(median_ms "$bin/bench_tree" TreeRawSql)
row "lesson tree, 1,000 courses of 10 lessons" "$tree ms" "the same rows read with SQL: $raw ms" \
  "$(ratio "$tree" "$raw")" "< 500 ms and <= 3"

# --- start-up and memory: whole processes under Xvfb --------------------------
# No reset when the last client goes: a program started during a reset
# could not connect.
exec 3<> "$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

"$bin/vordana-install" "$work/school" >/dev/null
cp "$bin/vordana" "$work/school/vordana"
# An installation in use: started before, with a teacher who can run it, so
# the program goes straight to its login window.
rm -f "$work/school/firststart.txt"
sqlite3 "$work/school/TEACHER.DB" "INSERT INTO data(_position, Last_Name) VALUES(1, 'Bench')"

# Starts a program under /usr/bin/time, waits for a window with the title,
# lets it settle, ends it; prints "milliseconds-to-window peak-KiB".
window_run() {
  local title=$1; shift
  local start shown pid child
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/output" 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    sleep 0.005
    if [ $(( $(date +%s%N) - start )) -gt 60000000000 ]; then
      echo "No window \"$title\" within a minute: $*" >&2
      cat "$work/output" >&2
      kill "$(ps -o pid= --ppid "$pid" | tr -d ' ')" 2>/dev/null
      exit 1
    fi
  done
  shown=$(date +%s%N)
  sleep 0.3
  child=$(ps -o pid= --ppid "$pid" | tr -d ' ')
  kill "$child"
  wait "$pid" 2>/dev/null || true
  echo "$(( (shown - start) / 1000000 )) $(tail -n1 "$work/time")"
}

echo "Measuring start-up and memory under Xvfb ($runs runs each) ..." >&2
: > "$work/vordana"; : > "$work/minimal"
for _ in $(seq "$runs"); do
  window_run "Please Login" "$work/school/vordana" >> "$work/vordana"
  window_run "Minimal Window" "$bin/bench_minimal_window" >> "$work/minimal"
done
v_ms=$(cut -d' ' -f1 "$work/vordana" | median); m_ms=$(cut -d' ' -f1 "$work/minimal" | median)
v_kib=$(cut -d' ' -f2 "$work/vordana" | median); m_kib=$(cut -d' ' -f2 "$work/minimal" | median)
row "start to the login window (whole process)" "$v_ms ms" "a minimal Qt Widgets window: $m_ms ms" \
  "$(ratio "$v_ms" "$m_ms")" "<= 1.2"

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f MiB", (a - b) / 1024 }'; }
row "peak memory at the login window" "$(mib "$v_kib") MiB" "the minimal window: $(mib "$m_kib") MiB" \
  "$(plus "$v_kib" "$m_kib")" "<= +15 MiB"

echo "Measuring a speaking narrator's leaving and memory ..." >&2
QT_QPA_PLATFORM=xcb /usr/bin/time -f "%M" -o "$work/time" "$bin/bench_session_closing" \
  --benchmark_format=csv > "$work/closing" 2>/dev/null
closing=$(awk -F, '$1 ~ /_median"?$/ { printf "%.1f", $3 }' "$work/closing")
spoken_kib=$(tail -n1 "$work/time")
row "session window gone after the final OK (speech queued)" "$closing ms" "nothing pending" "-" "<= 500 ms"
row "peak memory, narrator speaking a session's sentences" "$(mib "$spoken_kib") MiB" \
  "the minimal window: $(mib "$m_kib") MiB" "$(plus "$spoken_kib" "$m_kib")" "<= +40 MiB"

echo "Measuring a 5,000-row roster import under Xvfb ..." >&2
QT_QPA_PLATFORM=xcb "$bin/bench_roster_import" --benchmark_format=csv > "$work/roster" 2>/dev/null
# Median real time of a benchmark, and its longest repaint gap (a counter).
roster_col() {
  awk -F, -v n="$1" -v c="$2" 'NR == 1 { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == c) col = i }; next }
    index($1, n) && $1 ~ /_median"?$/ { printf "%.1f", $col }' "$work/roster"
}
r_ms=$(roster_col RosterImport real_time); f_ms=$(roster_col RawInsertFloor real_time)
gap=$(roster_col RosterImport longest_repaint_gap_ms)
row "roster import, 5,000 students (plan and add, off the window's thread)" "$r_ms ms" \
  "raw SQLite, the same rows in one transaction: $f_ms ms" "$(ratio "$r_ms" "$f_ms")" "-"
row "longest gap between repaints while the roster is imported" "$gap ms" "-" "-" "< 100 ms"
