#!/usr/bin/env bash
# Cross-builds the Windows tool (x86-64) on Linux with Debian's mingw-w64 (cmake/mingw-w64-x86_64.cmake),
# warnings fatal, together with the Wine suite's test windows; puts the tool into one folder and a
# zip, and lists the DLLs it imports with objdump. Fails unless each is a system DLL or travels in
# that folder.
#
#   scripts/cross-build-windows.sh [OUT]     (OUT: build-windows)
#
# Needs cmake, ninja and g++-mingw-w64-x86-64-posix (scripts/install-deps.sh test installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build-windows}
compiler_cache=()
if command -v ccache >/dev/null; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$out" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DORVANE_WERROR=ON "${compiler_cache[@]}" >/dev/null
nice -n 10 cmake --build "$out" -j2 --target OrvaneScreenTool orvane_win32_testwin

version=$(sed -n 's/^project(OrvaneScreenTool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="OrvaneScreenTool-$version-windows-x86_64"
folder="$out/$name"
rm -rf "$folder" "$folder.zip"
mkdir -p "$folder"
cp "$out/src/OrvaneScreenTool.exe" LICENSE CHANGELOG.md "$folder/"
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")

# Windows' own DLLs that the tool may import; anything else must be in its folder.
system_dlls="kernel32.dll user32.dll msvcrt.dll dwmapi.dll shell32.dll version.dll advapi32.dll
  ole32.dll oleaut32.dll propsys.dll windowscodecs.dll"
status=0
for exe in "$folder"/*.exe; do
  while read -r dll; do
    lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    if ! grep -qw "$lower" <<<"$system_dlls" && [ ! -e "$folder/$dll" ]; then
      echo "$exe imports $dll, neither a system DLL nor in its folder" >&2
      status=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
[ "$status" -eq 0 ] && echo "$folder.zip: imports only system DLLs"
exit "$status"
