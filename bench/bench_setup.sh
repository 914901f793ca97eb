# Sourced by the benchmark scripts: the project's own set-up, then the programs the benchmarks
# compare against and measure with (ogr2ogr of gdal-bin, GNU time).
bash scripts/setup.sh
for p in gdal-bin time; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "bench: installing $p"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p" >/dev/null
  fi
done
