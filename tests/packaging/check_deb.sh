#!/usr/bin/env bash
# Makes the .deb with CPack, unpacks it into a scratch root and runs lx36ctl from there: the
# version, then a read through the packaged driver and modules against lx36ctl's embedded
# simulator.
#   check_deb.sh BUILD_DIR SCRATCH_DIR VERSION
set -euo pipefail
build=$1 scratch=$2 version=$3
rm -rf "$scratch"
mkdir -p "$scratch/root"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >/dev/null
deb="$(ls "$scratch"/lx36ether_"$version"_*.deb)"
echo "== $(basename "$deb")"

fields="$(dpkg-deb --field "$deb" Package Version Architecture)"
for expected in "Package: lx36ether" "Version: $version" "Architecture: amd64"; do
  grep -qx "$expected" <<<"$fields" || {
    echo "control fields lack '$expected':"
    echo "$fields"
    exit 1
  }
done

contents="$(dpkg-deb --contents "$deb" | awk '{print $6}')"
for file in ./usr/bin/lx36ctl ./usr/bin/lx36sim ./usr/lib/liblx36ether.so.0 ./usr/lib/lx36ether/lx36port.so \
  ./usr/lib/lx36ether/lx36cpu.so ./usr/include/lx36ether/lx36ether.h ./usr/lib/pkgconfig/lx36ether.pc \
  ./usr/lib/cmake/lx36ether/lx36etherConfig.cmake ./usr/share/doc/lx36ether/LICENSE; do
  grep -q "^$file" <<<"$contents" || {
    echo "the package lacks $file"
    exit 1
  }
done

dpkg-deb --extract "$deb" "$scratch/root"
ctl="$scratch/root/usr/bin/lx36ctl"
[[ "$("$ctl" --version)" == "lx36ctl $version" ]] || {
  echo "lx36ctl --version: $("$ctl" --version)"
  exit 1
}
# Nothing points it at a folder: it finds the driver and the modules where the package put them.
env -u LX36_MODULE_DIR "$ctl" --json read D100 2
echo "== the package's lx36ctl runs"
