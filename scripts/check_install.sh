#!/usr/bin/env bash
# Checks the installed SDK and the Debian package as their users meet them:
# 1. installs the build into a temporary prefix, builds the example plug-in against that prefix
#    only, and runs the installed host with it on the sample data; the output must be GeoJSON;
# 2. builds the Debian package, unpacks it into a temporary folder and runs its host from there.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset EXCHCORE_PLUGIN_PATH

prefix=$work/prefix
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
cmake -S examples/plugin -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/example" >/dev/null
sh examples/plugin/add-format.sh "$prefix/bin/exchange" "$work/formats.xml"
EXCHCORE_PLUGIN_PATH="$work/example" "$prefix/bin/exchange" convert data/sample/site_POINTS.shp \
  "$work/points.geojson" --to GeoJSON --settings "$work/formats.xml" --quiet
jq -e '.type == "FeatureCollection" and (.features | length > 0)
       and all(.features[]; .type == "Feature" and .geometry.type == "Point"
               and (.geometry.coordinates | length >= 2 and all(type == "number")))' \
  "$work/points.geojson" >/dev/null
echo "install: the example plug-in wrote $(jq '.features | length' "$work/points.geojson") points as GeoJSON"
"$prefix/bin/exchange" info data/sample/site_POINTS.shp >"$work/info.txt"
echo "install: the installed host read the sample with its own plug-in and Geo data"

make --no-print-directory package BUILD="$BUILD" >/dev/null
deb=$(ls "$BUILD"/package/*.deb | head -1)
echo "package: $(basename "$deb") depends on: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/deb"
"$work/deb/usr/bin/exchange" convert data/sample/site_POINTS.shp "$work/deb-out" --to SHP --quiet
"$work/deb/usr/bin/exchange" info "$work/deb-out/site.shp" >/dev/null
echo "package: the unpacked host converted the sample and read it back"
