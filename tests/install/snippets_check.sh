#!/usr/bin/env bash
# Builds the README's C and C++ snippets against an installed tree (its CMake package, then
# pkg-config with the compilers alone), the session of docs/loading.md (pkg-config, the driver
# linked), and the examples through the CMake package, then runs them against the tree's own
# lx36sim. The C snippet prints the error text, and no values, when nothing listens.
#   snippets_check.sh PREFIX SCRATCH_DIR C_COMPILER CXX_COMPILER SOURCE_DIR
set -euo pipefail
prefix=$1 scratch=$2 cc=$3 cxx=$4 source=$5
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$scratch"
mkdir -p "$scratch/snippets" "$scratch/pkg-config"
python3 "$here/snippet_programs.py" "$source" "$scratch/snippets"

echo "== the README's snippets through the CMake package"
cmake -S "$here/snippets" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DSNIPPETS="$scratch/snippets" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
echo "== the examples through the CMake package"
cmake -S "$source/examples" -B "$scratch/examples" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$scratch/examples" >/dev/null

echo "== the README's snippets through pkg-config"
PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name lx36client.pc)")"
export PKG_CONFIG_PATH
read -r -a flags <<<"$(pkg-config --cflags --libs lx36client)"
rpath="-Wl,-rpath,$(pkg-config --variable=libdir lx36client)"
"$cc" -std=c11 -Wall -Wextra -Werror "$scratch/snippets/readme.c" "${flags[@]}" "$rpath" -o "$scratch/pkg-config/readme_c"
"$cxx" -std=c++17 -Wall -Wextra -Werror "$scratch/snippets/readme.cpp" "${flags[@]}" "$rpath" \
  -o "$scratch/pkg-config/readme_cpp"
echo "== the session of docs/loading.md through pkg-config"
read -r -a flags <<<"$(pkg-config --cflags --libs lx36ether)"
"$cc" -Wall -Wextra -Werror "$scratch/snippets/loading.c" "${flags[@]}" -ldl \
  "-Wl,-rpath,$(pkg-config --variable=libdir lx36ether)" \
  -DMODULE_DIR="\"$(pkg-config --variable=moduledir lx36ether)\"" -o "$scratch/pkg-config/loading"

# Nothing points the programs at a folder: the client finds the driver and the modules installed
# beside it.
unset LX36_MODULE_DIR LX36_CLIENT_LIBRARY
. "$here/sim.sh"
start_sim "$prefix/bin/lx36sim" "$scratch/sim-ascii.out" ascii
"$scratch/pkg-config/loading" 127.0.0.1 "$port" | grep -qx "session done" || {
  echo "the session of docs/loading.md failed against lx36sim"
  exit 1
}
echo "== the session of docs/loading.md runs"
start_sim "$prefix/bin/lx36sim" "$scratch/sim-binary.out" binary
url="tcp://127.0.0.1:$port?coding=binary"
for program in cmake/readme_c cmake/readme_cpp pkg-config/readme_c pkg-config/readme_cpp; do
  out="$("$scratch/$program" "$url")"
  [[ "$(tr '\n' ' ' <<<"$out")" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ ?$ ]] || {
    echo "$program: '$out', not the three words of D100"
    exit 1
  }
  echo "== $program: $(tr '\n' ' ' <<<"$out")"
done
"$scratch/examples/read_write" "$url" | grep -q "D100..D102 = 100 200 300" || {
  echo "the example read_write built against the install failed"
  exit 1
}
"$scratch/examples/read_write_cpp" "$url" | grep -q "D100..D102 = 100 200 300" || {
  echo "the example read_write_cpp built against the install failed"
  exit 1
}
echo "== the examples built against the install run"

hold_closed_port
set +e
closed="$("$scratch/cmake/readme_c" "tcp://127.0.0.1:$closed_port?coding=binary")"
rc=$?
set -e
release_closed_port
[[ $rc -ne 0 && "$closed" == PortConnect* && ! "$closed" =~ [0-9]+\ [0-9]+\ [0-9]+$ ]] || {
  echo "the C snippet against a closed port printed '$closed' (exit $rc): values, or no error text"
  exit 1
}
echo "== the C snippet against a closed port: $closed"
