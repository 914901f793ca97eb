#!/usr/bin/env bash
# Drawing benchmark: exchange convert of a generated drawing to shapefiles against ogr2ogr on the
# same file, side by side in one run; medians of wall time, processor time (user and system) and
# peak resident memory over several runs, memory per delivered object, and how the cost per object grows from 10 % to 100 % of the
# drawing (gen_drawing: 100,000 polylines of 10 vertices, a third with bulges, 100,000 points,
# 20,000 3-D faces and a block inserted 10,000 times).
#
# ogr2ogr writes one shapefile per run and stops at the first feature of another geometry type
# unless told to skip it: it runs with -skipfailures (its lines, the other kinds skipped), and once
# per geometry type (points, then lines, summed), the closest to what exchange writes.
#
#   bench/bench_drawing.sh [RUNS]      (default 3 runs; drawings are kept in $BENCH_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
BENCH_DIR=${BENCH_DIR:-/tmp/exchcore-bench-drawing}
BUILD=${BUILD:-build-rel}

source bench/bench_setup.sh

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j 2 --target exchange shapeplug drawingplug drawingengine gen_drawing >/dev/null
EXCHANGE="$BUILD/bin/exchange"
mkdir -p "$BENCH_DIR"
for percent in 10 25 50 100; do
  [ -f "$BENCH_DIR/d$percent.dxf" ] || "$BUILD/bin/gen_drawing" "$BENCH_DIR/d$percent.dxf" "$percent"
done

# The median of the numbers on standard input.
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

# Runs a command RUNS times; prints the median wall seconds, processor seconds and peak KiB.
measure() {
  local walls=() cpus=() peaks=()
  for _ in $(seq "$RUNS"); do
    rm -rf "$BENCH_DIR/out" && mkdir -p "$BENCH_DIR/out"
    /usr/bin/time -f "%e %U %S %M" -o "$BENCH_DIR/time" "$@" >/dev/null 2>&1 || true
    read -r wall user system peak <"$BENCH_DIR/time"
    walls+=("$wall") cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN {print u + s}')") peaks+=("$peak")
  done
  echo "$(printf '%s\n' "${walls[@]}" | median) $(printf '%s\n' "${cpus[@]}" | median)" \
    "$(printf '%s\n' "${peaks[@]}" | median)"
}

# Runs the two ogr2ogr passes of a drawing one after the other and reports their total.
ogr_by_type() {
  local file=$1 total=0 peak=0
  for type in POINT LINESTRING; do
    /usr/bin/time -f "%e %M" -o "$BENCH_DIR/time-ogr" ogr2ogr -q -f "ESRI Shapefile" -skipfailures \
      -where "OGR_GEOMETRY='$type'" "$BENCH_DIR/out/$type.shp" "$file" >/dev/null 2>&1 || true
    read -r wall kib <"$BENCH_DIR/time-ogr"
    total=$(awk -v a="$total" -v b="$wall" 'BEGIN {print a + b}')
    peak=$((kib > peak ? kib : peak))
  done
  echo "$total 0 0 $peak" >"$BENCH_DIR/time"
}
export -f ogr_by_type
export BENCH_DIR

echo "runs per figure: $RUNS (medians); machine load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-5s %9s %8s %7s %9s %7s %7s %7s %9s %8s %9s %8s %7s\n' size objects wall_s cpu_s peak_MiB B/obj \
  ogr_s ogr_cpu ogr_MiB ratio ogr2_s ratio2 us/obj
declare -A per_object cpu_per_object
for percent in 10 25 50 100; do
  file="$BENCH_DIR/d$percent.dxf"
  objects=$("$EXCHANGE" info "$file" --from DWG --json 2>/dev/null | jq '[.counts[]] | add')
  read -r et ec em < <(measure "$EXCHANGE" convert "$file" "$BENCH_DIR/out" --from DWG --to SHP --overwrite -q)
  read -r ot oc om < <(measure ogr2ogr -q -f "ESRI Shapefile" -skipfailures "$BENCH_DIR/out" "$file")
  walls=()
  for _ in $(seq "$RUNS"); do
    rm -rf "$BENCH_DIR/out" && mkdir -p "$BENCH_DIR/out"
    bash -c "ogr_by_type '$file'"
    read -r wall _ _ <"$BENCH_DIR/time"
    walls+=("$wall")
  done
  o2=$(printf '%s\n' "${walls[@]}" | median)
  per_object[$percent]=$(awk -v t="$et" -v n="$objects" 'BEGIN {print t / n * 1e6}')
  cpu_per_object[$percent]=$(awk -v t="$ec" -v n="$objects" 'BEGIN {print t / n * 1e6}')
  awk -v s="$percent%" -v n="$objects" -v et="$et" -v ec="$ec" -v em="$em" -v ot="$ot" -v oc="$oc" -v om="$om" \
    -v o2="$o2" -v u="${per_object[$percent]}" 'BEGIN {printf "%-5s %9d %8.2f %7.2f %9.1f %7.0f %7.2f %7.2f %8.1f %9.3f %8.2f %7.3f %7.2f\n",
      s, n, et, ec, em / 1024, em * 1024 / n, ot, oc, om / 1024, (ot > 0 ? et / ot : 0), o2, (o2 > 0 ? et / o2 : 0), u}'
done
awk -v a="${per_object[100]}" -v b="${per_object[10]}" \
  'BEGIN {printf "linearity (time per object at 100 %% / at 10 %%): %.2f\n", (b > 0 ? a / b : 0)}'
# Processor time is the steadier figure on a machine shared with other work.
awk -v a="${cpu_per_object[100]}" -v b="${cpu_per_object[10]}" \
  'BEGIN {printf "linearity of processor time per object (100 %% / 10 %%): %.2f\n", (b > 0 ? a / b : 0)}'
