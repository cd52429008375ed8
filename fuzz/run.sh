#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset and runs each for SECONDS (default 20)
# on a scratch copy of its seed corpus, so the repository's seeds stay as they are.
set -euo pipefail
seconds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
targets=(quarn_frame_fuzzer quarn_value_fuzzer partition_fuzzer batwara_project_fuzzer remote_document_fuzzer
         saved_map_project_fuzzer)
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${targets[@]}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for t in "${targets[@]}"; do
  seeds="fuzz/corpus/${t%_fuzzer}"
  mkdir -p "$scratch/$t"
  cp -r "$seeds/." "$scratch/$t/" 2>/dev/null || true
  echo "== $t for ${seconds}s"
  if ! "build/fuzz/fuzz/$t" "$scratch/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$scratch/$t-" 2>"$scratch/$t.log"; then
    status=1
    tail -n 60 "$scratch/$t.log"
    mkdir -p build/fuzz/artifacts
    cp "$scratch/$t"-* build/fuzz/artifacts/ 2>/dev/null || true
    echo "$t found a failure; its input is in build/fuzz/artifacts/"
  else
    grep -E "stat::number_of_executed_units|Done" "$scratch/$t.log" | tail -n 2 || true
  fi
  # The frame fuzzer must get most inputs past the checksums and some over several slices.
  reach="$(grep -E "^frame fuzzer reach:" "$scratch/$t.log" || true)"
  if [[ -n "$reach" ]]; then
    echo "$reach"
    read -r inputs past several <<<"$(echo "$reach" | grep -oE "[0-9]+" | tr '\n' ' ')"
    if (( past * 2 < inputs || several == 0 )); then
      echo "$t: too few inputs get past the checksums or span several slices"
      status=1
    fi
  elif [[ "$t" == quarn_frame_fuzzer ]]; then
    echo "$t printed no reach"
    status=1
  fi
done
exit $status
