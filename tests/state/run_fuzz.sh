#!/usr/bin/env bash
# Builds the object-file fuzz target with clang's libFuzzer and runs it
# briefly over the committed corpus. Exit 77 (skipped) when clang or
# libFuzzer is not available.
#   run_fuzz.sh <source root> <work dir> [seconds]
set -euo pipefail
src="$1"
work="$2"
seconds="${3:-10}"
cxx="${DRESSUP_FUZZ_CXX:-}"
if [[ -z "$cxx" ]]; then
  for c in clang++ clang++-16 clang++-15 clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
  done
fi
if [[ -z "$cxx" ]]; then
  echo "SKIPPED: no clang++ found; install clang and libclang-rt-dev to run the fuzz target"
  exit 77
fi
mkdir -p "$work/new_units"
bin="$work/fuzz_object_file"
if ! "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" "$src/tests/state/fuzz_object_file.cpp" "$src/game/state/local_data_codec.cpp" \
    -o "$bin" 2>"$work/build.log"; then
  if grep -q -- "-lclang_rt.fuzzer\|libclang_rt.fuzzer\|cannot find.*fuzzer" "$work/build.log"; then
    echo "SKIPPED: $cxx has no libFuzzer runtime (install libclang-rt-dev)"
    cat "$work/build.log"
    exit 77
  fi
  cat "$work/build.log"
  exit 1
fi
# New inputs go to the work folder; the committed corpus is only read.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1"
"$bin" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=5 \
  -artifact_prefix="$work/" "$work/new_units" "$src/tests/state/fuzz_corpus"
