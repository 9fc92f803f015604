#!/usr/bin/env bash
# Every test on two cores, as a small machine runs them: bash bench/tests/run.sh [BUILD_DIR]
# Prints the whole run's wall time, the fuzz step's (it runs alone, on both cores) and the rest
# beside it, and the slowest tests. Run it once after a change first: the fuzz and odr tests
# build in folders of their own, and the figures are those of a run with those builds made.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" -j8 >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s.%N)
(cd "$build" && taskset -c 0,1 ctest -j2 >"$log" 2>&1) || { tail -30 "$log"; exit 1; }
end=$(date +%s.%N)
python3 - "$log" "$start" "$end" <<'PY'
import re, sys
log, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
times = {}
for line in open(log):
    found = re.search(r'Test +#\d+: (\S+) .*?(\d+\.\d+) sec', line)
    if found:
        times[found.group(1)] = float(found.group(2))
whole = end - start
fuzz = times.get('fuzz', 0.0)
rest = whole - fuzz
print(f"all tests on 2 cores     {whole:7.1f} s   (aim: at most 90)")
print(f"  the fuzz step          {fuzz:7.1f} s")
print(f"  the other tests        {rest:7.1f} s   (aim: at most 45; {rest / whole:.2f} of the whole)")
print(f"  summed over the tests  {sum(times.values()):7.1f} s")
print("slowest:")
for name, seconds in sorted(times.items(), key=lambda item: -item[1])[:8]:
    print(f"  {seconds:7.2f} s  {name}")
PY
