#!/usr/bin/env bash
# Builds one libFuzzer target of targets.txt with clang and runs it over its
# committed seed corpus. Exit 77 (skipped) when clang or libFuzzer is missing.
#   run_fuzz.sh <source root> <work dir> <target> [libFuzzer options...]
# e.g. run_fuzz.sh . build-fuzz table_line -max_total_time=5
#      run_fuzz.sh . build-fuzz table_line -runs=10000000
# New inputs go to <work dir>/<target>/new_units; the committed corpus is
# only read. A crash leaves its input as <work dir>/<target>/crash-*.
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$2"
name="$3"
shift 3
line="$(grep -E "^$name[[:space:]]" "$src/tests/fuzz/targets.txt" || true)"
if [[ -z "$line" ]]; then
  echo "no fuzz target '$name' in tests/fuzz/targets.txt" >&2
  exit 2
fi
read -r -a parts <<<"$line"
inputs=()
libs=()
for p in "${parts[@]:1}"; do
  if [[ "$p" == -l* ]]; then libs+=("$p"); else inputs+=("$src/$p"); fi
done
cxx="${DRESSUP_FUZZ_CXX:-}"
if [[ -z "$cxx" ]]; then
  for c in clang++ clang++-16 clang++-15 clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
  done
fi
if [[ -z "$cxx" ]]; then
  echo "SKIPPED: no clang++ found; install clang and libclang-rt-dev to run the fuzz targets"
  exit 77
fi
dir="$work/$name"
mkdir -p "$dir/new_units"
bin="$dir/fuzz_$name"
# Rebuilt when any input (or a header of the source tree) is newer.
stale=1
if [[ -x "$bin" ]]; then
  stale=0
  for f in "${inputs[@]}" "$src/tests/fuzz/targets.txt"; do
    if [[ "$f" -nt "$bin" ]]; then stale=1; break; fi
  done
  if [[ $stale == 0 ]] && [[ -n "$(find "$src/engine" "$src/game" -name '*.h' -newer "$bin" -print -quit)" ]]; then stale=1; fi
fi
if [[ $stale == 1 ]]; then
  if ! "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      -I"$src" "${inputs[@]}" "${libs[@]}" -o "$bin.new" 2>"$dir/build.log"; then
    if grep -q -- "-lclang_rt.fuzzer\|libclang_rt.fuzzer\|cannot find.*fuzzer" "$dir/build.log"; then
      echo "SKIPPED: $cxx has no libFuzzer runtime (install libclang-rt-dev)"
      cat "$dir/build.log"
      exit 77
    fi
    cat "$dir/build.log"
    exit 1
  fi
  mv "$bin.new" "$bin"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1"
exec "$bin" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=5 -print_final_stats=1 \
  -artifact_prefix="$dir/" "$@" "$dir/new_units" "$src/tests/fuzz/corpus/$name"
