#!/usr/bin/env bash
# Installs the build into a scratch prefix, builds the consumer's C and C++ hosts against it
# twice (the CMake package, then pkg-config with the compilers alone) and runs each against a
# separate lx36sim process, in ASCII and in binary coding.
# Then the README's snippets and the examples against the same install (snippets_check.sh).
#   consumer_test.sh BUILD_DIR SCRATCH_DIR C_COMPILER CXX_COMPILER SOURCE_DIR
set -euo pipefail
build=$1 scratch=$2 cc=$3 cxx=$4 source=$5
here="$(cd "$(dirname "$0")" && pwd)"
consumer="$here/consumer"

rm -rf "$scratch"
mkdir -p "$scratch/pkg-config"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== through the CMake package"
cmake -S "$consumer" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$scratch/cmake" >/dev/null

echo "== through pkg-config"
PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name lx36ether.pc)")"
export PKG_CONFIG_PATH
read -r -a libs <<<"$(pkg-config --libs lx36ether)"
# The package offers the driver alone: a host that linked a module would bind Open to the module's.
[[ ${#libs[@]} -eq 2 && "${libs[0]}" == -L* && "${libs[1]}" == -llx36ether ]] || {
  echo "pkg-config --libs offers more than the driver: ${libs[*]}"
  exit 1
}
read -r -a cflags <<<"$(pkg-config --cflags lx36ether)"
folder="-DLX36_MODULE_FOLDER=\"$(pkg-config --variable=moduledir lx36ether)\""
rpath="-Wl,-rpath,$(pkg-config --variable=libdir lx36ether)"
"$cc" -std=c11 -Wall -Wextra -Werror "${cflags[@]}" "$folder" "$consumer/read_devices.c" "${libs[@]}" -ldl "$rpath" \
  -o "$scratch/pkg-config/read_devices_c"
"$cxx" -std=c++17 -Wall -Wextra -Werror "${cflags[@]}" "$folder" "$consumer/read_devices.cpp" "${libs[@]}" -ldl \
  "$rpath" -o "$scratch/pkg-config/read_devices_cpp"

programs=("$scratch"/cmake/read_devices_c "$scratch"/cmake/read_devices_cpp
  "$scratch"/pkg-config/read_devices_c "$scratch"/pkg-config/read_devices_cpp)
for program in "${programs[@]}"; do
  needed="$(readelf -d "$program" | grep NEEDED)"
  if grep -q lx36port <<<"$needed" || grep -q lx36cpu <<<"$needed" || ! grep -q liblx36ether <<<"$needed"; then
    echo "$program: links other than the driver:"
    echo "$needed"
    exit 1
  fi
done

. "$here/sim.sh"
for coding in ascii binary; do
  start_sim "$prefix/bin/lx36sim" "$scratch/sim-$coding.out" "$coding"
  for program in "${programs[@]}"; do
    echo "== ${program#"$scratch"/} $coding: $("$program" "$port" "$coding")"
  done
done
echo "== the installed driver serves C and C++ hosts both ways"
bash "$here/snippets_check.sh" "$prefix" "$scratch/snippets" "$cc" "$cxx" "$source"
