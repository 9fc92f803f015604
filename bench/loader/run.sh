#!/usr/bin/env bash
# Times WDPL0 on a full-screen picture: bash bench/loader/run.sh [BUILD_DIR] [RUNS]
# PICTURE=FILE names the picture; else the build's picture 19 or 1, else a random one.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-201}
cmake --build "$build" --target WDPL0 loader-bench >/dev/null

# A full-screen picture of the build, else a random one (noise: the hardest case for the decoder).
picture=${PICTURE:-}
for candidate in "$build/pictures/WDPLB19.EXE" "$build/pictures/WDPLB1.EXE"; do
  if [ -z "$picture" ] && [ -f "$candidate" ]; then picture=$candidate; fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "$picture" ]; then
  python3 - "$scratch/random.ppm" <<'PY'
import random, sys
palette = [(0,0,0),(0,0,170),(0,170,0),(0,170,170),(170,0,0),(170,0,170),(170,170,0),
           (170,170,170),(85,85,85),(85,85,255),(85,255,85),(85,255,255),(255,85,85),
           (255,85,255),(255,255,85),(255,255,255)]
generator = random.Random(1)
pixels = bytearray()
for _ in range(640 * 350):
    pixels += bytes(palette[generator.randrange(16)])
with open(sys.argv[1], "wb") as out:
    out.write(b"P6\n640 350\n255\n" + bytes(pixels))
PY
  ppmtopcx -stdpalette -planes=4 "$scratch/random.ppm" >"$scratch/RANDOM.EXE" 2>/dev/null
  picture=$scratch/RANDOM.EXE
fi
echo "picture: $picture"
"$build/bin/loader-bench" "$build/bin" "$picture" "$(command -v pcxtoppm)" "$runs"
