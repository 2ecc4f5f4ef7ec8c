#!/usr/bin/env bash
# Makes the .deb with CPack, unpacks it into a scratch root and runs lx36ctl from there: the
# version, then a read through the packaged driver and modules against lx36ctl's embedded
# simulator; then the README's snippets and the examples built against the unpacked package
# where it lies (its pkg-config files and CMake package find their own place).
#   check_deb.sh BUILD_DIR SCRATCH_DIR VERSION LIBDIR MODULEDIR C_COMPILER CXX_COMPILER SOURCE_DIR
set -euo pipefail
build=$1 scratch=$2 version=$3 libdir=$4 moduledir=$5 cc=$6 cxx=$7 source=$8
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

# The programs' shared libraries from other packages are named as dependencies.
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in libc6 libstdc++6 libcpp-httplib libmosquitto1; do
  [[ "$depends" == *"$needed"* ]] || {
    echo "Depends lacks $needed: $depends"
    exit 1
  }
done

contents="$(dpkg-deb --contents "$deb" | awk '{print $6}')"
lib=./usr/$libdir
for file in ./usr/bin/lx36ctl ./usr/bin/lx36sim ./usr/bin/lx36web "$lib/liblx36ether.so.0" "$lib/liblx36ether.so" \
  "$lib/liblx36client.so.0" "$lib/liblx36client.so" "./usr/$moduledir/lx36port.so" "./usr/$moduledir/lx36cpu.so" \
  ./usr/include/lx36ether/lx36ether.h ./usr/include/lx36ether/device_codes.h ./usr/include/lx36client/lx36client.h \
  ./usr/include/lx36client/lx36client.hpp \
  "$lib/pkgconfig/lx36ether.pc" "$lib/pkgconfig/lx36client.pc" "$lib/cmake/lx36ether/lx36etherConfig.cmake" \
  ./usr/share/doc/lx36ether/LICENSE ./usr/share/doc/lx36ether/copyright ./usr/share/doc/lx36ether/docs/loading.md \
  ./usr/share/doc/lx36ether/docs/operations/ClockDataRead.md ./usr/share/man/man1/lx36ctl.1 \
  ./usr/share/man/man1/lx36sim.1 ./usr/share/man/man1/lx36web.1 ./usr/share/lx36ether/wireshark/lx36.lua \
  ./usr/share/lx36ether/wireshark/lx36_tables.lua; do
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
"$scratch/root/usr/bin/lx36web" --help >/dev/null
echo "== the package's lx36ctl and lx36web run"
bash "$source/tests/install/snippets_check.sh" "$scratch/root/usr" "$scratch/snippets" "$cc" "$cxx" "$source"
