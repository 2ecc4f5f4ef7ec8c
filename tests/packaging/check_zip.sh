#!/usr/bin/env bash
# Makes the Windows zip with CPack and checks what it holds: the DLL's machine type, its export
# list against the shipped .def, the programs running from the unpacked folder under Wine, and
# the consumer hosts built against the unpacked zip alone (its pkg-config file, headers and
# import library) reading devices from its lx36sim.exe; the client beside it (header, MinGW and
# MSVC import libraries, .def) and the README's snippets built against it the same way.
#   check_zip.sh BUILD_DIR SCRATCH_DIR VERSION SYSTEM(win32|win64) OBJDUMP EMULATOR CC CXX CONSUMER_DIR
#                SOURCE_DIR
set -euo pipefail
build=$1 scratch=$2 version=$3 system=$4 objdump=$5 emulator=$6 cc=$7 cxx=$8 consumer=$9 source=${10}
rm -rf "$scratch"
mkdir -p "$scratch/unpacked"
cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$scratch" >/dev/null
zip="$scratch/lx36ether-$version-$system.zip"
echo "== $(basename "$zip")"
(cd "$scratch/unpacked" && cmake -E tar xf "$zip")
top="$scratch/unpacked/lx36ether-$version-$system"

for file in bin/lx36ether.dll bin/lx36port.dll bin/lx36cpu.dll bin/lx36ctl.exe bin/lx36sim.exe \
  lib/liblx36ether.dll.a lib/lx36ether.def include/lx36ether/lx36ether.h include/lx36ether/cstring.h \
  include/lx36port/port_tcp.h lib/cmake/lx36ether/lx36etherConfig.cmake lib/pkgconfig/lx36ether.pc \
  bin/lx36client.dll lib/liblx36client.dll.a lib/lx36client.def lib/lx36client.lib include/lx36client/lx36client.h \
  include/lx36client/lx36client.hpp lib/pkgconfig/lx36client.pc; do
  [[ -f "$top/$file" ]] || {
    echo "the zip lacks $file"
    exit 1
  }
done
# Hosts never link the modules, so they come without import libraries.
if ls "$top"/lib/*lx36port* "$top"/lib/*lx36cpu* >/dev/null 2>&1; then
  echo "the zip holds an import library of a module"
  exit 1
fi

case "$system" in
  win32) machine="pei-i386" ;;
  win64) machine="pei-x86-64" ;;
esac
for dll in lx36ether lx36port lx36cpu; do
  grep -q "file format $machine" <<<"$("$objdump" -f "$top/bin/$dll.dll")" || {
    echo "$dll.dll is not $machine"
    exit 1
  }
done

# The export table of each DLL is exactly its .def's EXPORTS.
for dll in lx36ether lx36client; do
  sed -n '/^EXPORTS/,$p' "$top/lib/$dll.def" | tail -n +2 | awk '{print $1}' | grep -v '^;' |
    sort >"$scratch/def-exports"
  "$objdump" -p "$top/bin/$dll.dll" |
    sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep '\]' | grep -v Ordinal | awk '{print $NF}' |
    sort >"$scratch/dll-exports"
  [[ -s "$scratch/dll-exports" ]] || {
    echo "no export table read from $dll.dll"
    exit 1
  }
  diff -u "$scratch/def-exports" "$scratch/dll-exports" || {
    echo "$dll.dll exports other names than $dll.def"
    exit 1
  }
  echo "== $dll.dll: $(wc -l <"$scratch/dll-exports") exports as listed"
done
# The MSVC import library imports the client's entries (32-bit C names carry a leading "_").
grep -qE "__imp__?Lx36Open$" <<<"$("${objdump%objdump}nm" "$top/lib/lx36client.lib")" || {
  echo "lx36client.lib imports no Lx36Open"
  exit 1
}

[[ "$("$emulator" "$top/bin/lx36ctl.exe" --version | tr -d '\r')" == "lx36ctl $version" ]] || {
  echo "lx36ctl.exe --version failed"
  exit 1
}
env -u LX36_MODULE_DIR "$emulator" "$top/bin/lx36ctl.exe" --json read D100 2
echo "== the zip's lx36ctl runs"

export PKG_CONFIG_PATH="$top/lib/pkgconfig" PKG_CONFIG_LIBDIR="$top/lib/pkgconfig"
read -r -a cflags <<<"$(pkg-config --cflags lx36ether)"
read -r -a libs <<<"$(pkg-config --libs lx36ether)"
# Run from bin, where Windows finds the DLL beside the program and the modules in the folder.
"$cc" -std=c11 -Wall -Wextra -Werror "${cflags[@]}" -DLX36_MODULE_FOLDER='"."' "$consumer/read_devices.c" \
  "${libs[@]}" -o "$top/bin/read_devices_c.exe"
# The C++ runtime goes in statically, as in the project's own programs; -static would make the
# linker pass over the driver's import library, so the driver is linked between -Bdynamic and
# -Bstatic.
"$cxx" -std=c++17 -Wall -Wextra -Werror "${cflags[@]}" -DLX36_MODULE_FOLDER='"."' "$consumer/read_devices.cpp" \
  -static -Wl,-Bdynamic "${libs[@]}" -Wl,-Bstatic -o "$top/bin/read_devices_cpp.exe"
mkdir -p "$scratch/snippets"
python3 "$source/tests/install/snippet_programs.py" "$source" "$scratch/snippets"
read -r -a client <<<"$(pkg-config --cflags --libs lx36client)"
"$cc" -std=c11 -Wall -Wextra -Werror "$scratch/snippets/readme.c" "${client[@]}" -o "$top/bin/readme_c.exe"
"$cxx" -std=c++17 -Wall -Wextra -Werror "$scratch/snippets/readme.cpp" -static -Wl,-Bdynamic "${client[@]}" \
  -Wl,-Bstatic -o "$top/bin/readme_cpp.exe"
cd "$top/bin"
: >"$scratch/sim.out" # there before the background process opens it
"$emulator" ./lx36sim.exe --port 0 --binary >"$scratch/sim.out" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
port=""
# Waited for as long as it runs, up to two minutes: Wine starts it slowly on a loaded machine.
deadline=$((SECONDS + 120))
while ((SECONDS < deadline)) && kill -0 "$sim" 2>/dev/null; do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$scratch/sim.out")"
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || {
  echo "lx36sim.exe did not report its port"
  cat "$scratch/sim.out"
  exit 1
}
for program in read_devices_c read_devices_cpp; do
  echo "== $program.exe binary: $("$emulator" "./$program.exe" "$port" binary | tr -d '\r')"
done
for program in readme_c readme_cpp; do
  out="$("$emulator" "./$program.exe" "tcp://127.0.0.1:$port?coding=binary" | tr -d '\r' | tr '\n' ' ')"
  [[ "$out" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ ?$ ]] || {
    echo "$program.exe: '$out', not the three words of D100"
    exit 1
  }
  echo "== $program.exe: $out"
done
