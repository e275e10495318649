#!/usr/bin/env bash
# Cross-builds the Windows tool (x86-64) on Linux with Debian's mingw-w64 (cmake/mingw-w64-x86_64.cmake),
# warnings fatal, together with the Wine suite's test windows; puts the tool into one folder and a
# zip, with the text recognition module (orvane_ocr.dll), ONNX Runtime's DLL, the models and their
# licences where scripts/ocr-engine.sh has put ONNX Runtime's Windows DLL. Lists the DLLs that every
# program and DLL in the folder imports, with objdump, and fails unless each is Windows' own or
# travels in the folder; ONNX Runtime's DLL may also import the Visual C++ 2015-2022 runtime, which
# Windows users install as Microsoft's redistributable (doc/windows.md).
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
if [ -e "$out/src/orvane_ocr.dll" ]; then
  engine=$(sed -n 's/^ORVANE_OCR_ENGINE_DIR:PATH=//p' "$out/CMakeCache.txt")
  cp -r "$out/src/orvane_ocr.dll" "$out/src/onnxruntime.dll" "$out/src/ocr-models" "$folder/"
  mkdir "$folder/licences"
  cp "$engine/licences/onnxruntime.copyright" "$folder/licences/onnxruntime.dll.copyright"
  cp packaging/licences/Apache-2.0.txt "$folder/licences/ocr-models.Apache-2.0.txt"
else
  echo "==> no text recognition module: ONNX Runtime's Windows DLL is not where the build looks" \
    "(scripts/ocr-engine.sh puts it there); \`ocr\` will say the module is missing" >&2
fi
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")

# Windows' own DLLs (the Universal C runtime's api-ms-win-crt-* among them, part of Windows 10 and
# later); anything else must be in the folder.
system_dlls="kernel32.dll user32.dll msvcrt.dll dwmapi.dll shell32.dll version.dll advapi32.dll
  ole32.dll oleaut32.dll propsys.dll windowscodecs.dll"
# The Visual C++ 2015-2022 x64 runtime, which only ONNX Runtime's DLL (built with MSVC) imports.
visual_cxx_runtime="msvcp140.dll msvcp140_1.dll vcruntime140.dll vcruntime140_1.dll"
status=0
for binary in "$folder"/*.exe "$folder"/*.dll; do
  [ -e "$binary" ] || continue
  while read -r dll; do
    lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    if grep -qw "$lower" <<<"$system_dlls" || [ -e "$folder/$dll" ] ||
      [[ "$lower" == api-ms-win-crt-*.dll || "$lower" == api-ms-win-core-*.dll ]]; then
      continue
    fi
    if [ "$(basename "$binary")" = onnxruntime.dll ] && grep -qw "$lower" <<<"$visual_cxx_runtime"; then
      needs_visual_cxx=1
      continue
    fi
    echo "$binary imports $dll, neither a system DLL nor in its folder" >&2
    status=1
  done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
if [ "$status" -eq 0 ]; then
  echo "$folder.zip ($(du -k "$folder.zip" | cut -f1) KiB): imports only system DLLs"
  if [ -n "${needs_visual_cxx:-}" ]; then
    echo "    and, for onnxruntime.dll, the Microsoft Visual C++ 2015-2022 x64 runtime: a documented" \
      "requirement (doc/windows.md)"
  fi
fi
exit "$status"
