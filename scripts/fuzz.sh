#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang's libFuzzer (in build/fuzz) and runs
# each for the given seconds (default 60), starting from its seed corpus in
# tests/fuzz/<name>. Inputs found along the way are kept in
# build/fuzz/corpus/<name>; an input that crashes, leaks or hangs is saved in
# build/fuzz/artifacts/<name> and the script fails at the end.
#   scripts/fuzz.sh [seconds] [name...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build/fuzz -DVORDANA_FUZZ=ON -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j"$(nproc)"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=()
  for d in tests/fuzz/*/; do names+=("$(basename "$d")"); done
fi

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for name in "${names[@]}"; do
  corpus="build/fuzz/corpus/$name" artifacts="build/fuzz/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  echo "== $name (${seconds} s)"
  rm -rf "build/fuzz/tmp/$name" && mkdir -p "build/fuzz/tmp/$name"
  rc=0
  TMPDIR="$PWD/build/fuzz/tmp/$name" build/fuzz/bin/"fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "tests/fuzz/$name" >"build/fuzz/$name.log" 2>&1 || rc=$?
  grep -E '^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' "build/fuzz/$name.log" || true
  if [ "$rc" -ne 0 ]; then failed+=("$name"); fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in build/fuzz/artifacts, logs in build/fuzz/<name>.log)"
  exit 1
fi
echo "Fuzzing found nothing."
