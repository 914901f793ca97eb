#!/bin/sh
# Adds the example's catalogue row to a formats settings file and switches the file on, so that
# `exchange --settings FILE` offers the GeoJSON format. A missing file is first made from the
# default catalogue by the host itself.
#   add-format.sh EXCHANGE SETTINGS
set -eu
exchange=$1
settings=$2
row=$(dirname "$0")/geojson-format.xml
[ -f "$settings" ] || "$exchange" formats --settings "$settings" >/dev/null
iconv -f UTF-16 -t UTF-8 "$settings" |
  sed 's/useDataFromFile="false"/useDataFromFile="true"/' |
  awk -v row="$row" '/<\/IEFormats>/ { while ((getline line < row) > 0) print line } { print }' >"$settings.new"
iconv -f UTF-8 -t UTF-16 "$settings.new" >"$settings"
rm "$settings.new"
