#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan) and runs every one of them
# for SECONDS (default 60), all at once, each on its own corpus under build/fuzz/corpus/
# (seeded from fuzz/seeds/). Fails when any target finds a crash, a leak or a timeout; the
# input that did it is left as build/fuzz/findings/<target>/crash-* (or leak-*, timeout-*).
#   bash scripts/fuzz.sh 600        # ten minutes per target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake --preset fuzz >/dev/null
targets=(layout scenario room profile wav image sealed selfpromo)
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  ( ./build/fuzz/fuzz/fuzz_$t "$corpus" fuzz/seeds/$t -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 > "build/fuzz/$t.log" 2>&1 ) &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -E '^stat::number_of_executed_units' build/fuzz/$t.log | awk '{print $2}') runs, no finding"
  else
    echo "fuzz $t: FOUND A FAULT (build/fuzz/$t.log, build/fuzz/findings/$t/)"
    grep -E "ERROR|SUMMARY|Test unit written" "build/fuzz/$t.log" | head -5
    failed=1
  fi
done
exit $failed
