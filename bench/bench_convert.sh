#!/usr/bin/env bash
# Conversion benchmark: exchange convert (import + export through the loader on worker threads)
# against ogr2ogr on the same shapefile sets, several runs each; medians of wall time, user CPU
# time and peak resident memory, import alone per million objects, and how the cost per object
# grows from 10k to 1M points.
#
# Every point figure is taken on two inputs so that none depends on one writer: the p* sets that
# gen_shapes writes (PointZ, columns C10 C20 N10.0 N12.3 L1) and the q* sets that ogr2ogr writes
# from them (PointZ records that carry M values, columns C80 C80 N18.0 N24.15 C80).
#
# With EXCHCORE_BENCH_REFERENCE set to the build folder of the same commit without the change
# under test (configured and built like this one: targets exchange and shapeplug), every file
# each measured convert writes is compared byte for byte with what the reference writes from the
# same input, and the benchmark fails on any difference, missing or extra file.
# Then info --json --objects on the 1M points against their import alone (the info table).
# The last line is the P1 ratio (exchange / ogr2ogr wall time), for machines to read.
#
#   bench/bench_convert.sh [RUNS]      (default 5 runs; sets are kept in $BENCH_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
BENCH_DIR=${BENCH_DIR:-/tmp/exchcore-bench}
BUILD=${BUILD:-build-rel}
REFERENCE=${EXCHCORE_BENCH_REFERENCE:-}

source bench/bench_setup.sh

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j 2 --target exchange shapeplug gen_shapes >/dev/null
EXCHANGE="$BUILD/bin/exchange"
if [ -n "$REFERENCE" ]; then
  # Comparing a build with itself would pass whatever the change does.
  if [ ! -x "$REFERENCE/bin/exchange" ] || [ "$(realpath "$REFERENCE")" = "$(realpath "$BUILD")" ]; then
    echo "bench: EXCHCORE_BENCH_REFERENCE must be another build folder with bin/exchange" >&2
    exit 1
  fi
fi
mkdir -p "$BENCH_DIR/out"

make_set() {  # kind count name
  [ -f "$BENCH_DIR/$3.shp" ] || "$BUILD/bin/gen_shapes" "$1" "$2" "$BENCH_DIR/$3"
}
# The same points rewritten by ogr2ogr: M (ten times the depth) added to every PointZ record and
# every column at the writer's own widths.
make_other_set() {  # source name
  [ -f "$BENCH_DIR/$2.shp" ] || ogr2ogr -f "ESRI Shapefile" "$BENCH_DIR/$2.shp" "$BENCH_DIR/$1.shp" \
    -nln "$2" -nlt POINTZM -lco ENCODING=UTF-8 -dialect SQLite -sql \
    "SELECT MakePointZM(ST_X(geometry), ST_Y(geometry), ST_Z(geometry), DEPTH * 10) AS geometry,
       OBJNAME, TYPE, DIAM, DEPTH, OK FROM $1"
}
POINT_SETS=()
for size in 10k 100k 1m; do
  n=${size/k/000}; n=${n/m/000000}
  make_set points "$n" "p$size"
  make_other_set "p$size" "q$size"
  POINT_SETS+=("p$size" "q$size")
done
make_set lines 100000 l100k

# Runs a command RUNS times; prints the medians "wall-seconds user-seconds cpu-seconds peak-kib"
# (cpu is user + system: page faults of a growing model are system time).
# The output of the last run stays in $BENCH_DIR/out.
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
measure() {
  local walls=() users=() cpus=() mems=() wall user sys mem
  for ((i = 0; i < RUNS; i++)); do
    rm -rf "$BENCH_DIR/out" && mkdir -p "$BENCH_DIR/out"
    /usr/bin/time -f '%e %U %S %M' -o "$BENCH_DIR/time.txt" "$@" >/dev/null 2>"$BENCH_DIR/stderr.txt" || {
      echo "bench: failed: $* ($(cat "$BENCH_DIR/stderr.txt"))" >&2
      exit 1
    }
    read -r wall user sys mem < <(tail -n 1 "$BENCH_DIR/time.txt")
    walls+=("$wall") users+=("$user") cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.2f", u + s}')")
    mems+=("$mem")
  done
  local m
  for m in walls users cpus mems; do
    local -n values=$m
    printf '%s ' "$(printf '%s\n' "${values[@]}" | median)"
  done
  echo
}

convert() { measure "$EXCHANGE" convert "$BENCH_DIR/$1.shp" "$BENCH_DIR/out" --to SHP --overwrite --quiet; }
ogr() { measure ogr2ogr -f "ESRI Shapefile" "$BENCH_DIR/out/$1.shp" "$BENCH_DIR/$1.shp"; }
info() { measure "$EXCHANGE" info "$BENCH_DIR/$1.shp"; }
json() { measure "$EXCHANGE" info "$BENCH_DIR/$1.shp" --json --objects; }
count() { local n=${1#?}; n=${n/k/000}; echo "${n/m/000000}"; }

# Compares the files of the last measured convert of a set with what the reference writes.
identical=0
check_identical() {  # set
  [ -n "$REFERENCE" ] || return 0
  local ref="$BENCH_DIR/out-ref"
  rm -rf "$ref" && mkdir -p "$ref"
  "$REFERENCE/bin/exchange" convert "$BENCH_DIR/$1.shp" "$ref" --to SHP --overwrite --quiet \
    >/dev/null 2>&1 || {
    echo "bench: reference convert of $1 failed" >&2
    exit 1
  }
  if [ -z "$(ls -A "$BENCH_DIR/out")" ] || ! diff -r -q "$ref" "$BENCH_DIR/out" >&2; then
    echo "bench: output of $1 differs from the reference build's" >&2
    exit 1
  fi
  identical=$((identical + $(find "$ref" -type f | wc -l)))
}

# Seconds of wall, user and cpu (user + system) time; peak resident MiB and bytes per object of
# the set. ratio and c_ratio: exchange / ogr2ogr in wall and in cpu time.
echo "runs per figure: $RUNS (medians); machine load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "convert:"
printf '%-6s %7s %7s %7s %8s %6s %8s %8s %8s %6s %6s\n' set wall_s user_s cpu_s peak_MiB B/obj \
  ogr_wall ogr_cpu ogr_MiB ratio c_ratio
declare -A conv_wall conv_cpu info_wall info_cpu ratio_of
for set in "${POINT_SETS[@]}" l100k; do
  read -r et eu ec em < <(convert "$set")
  check_identical "$set"
  read -r ot _ oc om < <(ogr "$set")
  n=$(count "$set")
  conv_wall[$set]=$et conv_cpu[$set]=$ec
  ratio_of[$set]=$(awk -v a="$et" -v b="$ot" 'BEGIN {printf "%.3f", (b > 0 ? a / b : 0)}')
  awk -v s="$set" -v et="$et" -v eu="$eu" -v ec="$ec" -v em="$em" -v ot="$ot" -v oc="$oc" -v om="$om" \
    -v n="$n" -v r="${ratio_of[$set]}" 'BEGIN {printf "%-6s %7s %7s %7s %8.1f %6.0f %8s %8s %8.1f %6s %6.3f\n",
      s, et, eu, ec, em / 1024, em * 1024 / n, ot, oc, om / 1024, r, (oc > 0 ? ec / oc : 0)}'
done

echo "import only (exchange info):"
printf '%-6s %7s %7s %7s %10s %10s %8s %6s\n' set wall_s user_s cpu_s wall_s/1M cpu_s/1M peak_MiB B/obj
for set in "${POINT_SETS[@]}"; do
  read -r it iu ic im < <(info "$set")
  n=$(count "$set")
  info_wall[$set]=$it info_cpu[$set]=$ic
  awk -v s="$set" -v t="$it" -v u="$iu" -v c="$ic" -v m="$im" -v n="$n" \
    'BEGIN {printf "%-6s %7s %7s %7s %10.3f %10.3f %8.1f %6.0f\n", s, t, u, c, t / n * 1e6, c / n * 1e6,
      m / 1024, m * 1024 / n}'
done

# Time per point at 1M over time per point at the smaller set: 1.00 is linear. Wall time from
# 10k; cpu time from 100k too, since 10k takes a few hundredths of a second of cpu, the
# resolution of the clock, and a start-up of the program that does not grow with the set.
echo "linearity (time per point at 1M / at the smaller set):"
printf '%-6s %14s %14s %14s %14s\n' writer convert_wall convert_cpu import_wall import_cpu
for w in p q; do
  awk -v w="$w" -v cw1="${conv_wall[${w}1m]}" -v cw0="${conv_wall[${w}10k]}" \
    -v cc1="${conv_cpu[${w}1m]}" -v cc0="${conv_cpu[${w}100k]}" -v iw1="${info_wall[${w}1m]}" \
    -v iw0="${info_wall[${w}10k]}" -v ic1="${info_cpu[${w}1m]}" -v ic0="${info_cpu[${w}100k]}" \
    'function r(a, b, n) {return b > 0 ? sprintf("%.2f", a / 1e6 / (b / n)) : "n/a"}
    BEGIN {printf "%-6s %9s (10k) %8s (100k) %7s (10k) %8s (100k)\n", w, r(cw1, cw0, 1e4),
      r(cc1, cc0, 1e5), r(iw1, iw0, 1e4), r(ic1, ic0, 1e5)}'
done
read -r jt ju jc jm < <(json p1m)
awk -v jt="$jt" -v jc="$jc" -v jm="$jm" -v it="${info_wall[p1m]}" -v ic="${info_cpu[p1m]}" \
  'BEGIN {printf "info --json --objects p1m: wall %s s (%.2f x import), cpu %s s (%.2f x import), peak %.1f MiB\n",
    jt, (it > 0 ? jt / it : 0), jc, (ic > 0 ? jc / ic : 0), jm / 1024}'
[ -z "$REFERENCE" ] || echo "identical to $REFERENCE: $identical files"
echo "P1 ratio (other writer): ${ratio_of[q1m]}"
echo "P1 ratio: ${ratio_of[p1m]}"
