#!/usr/bin/env bash
# Makes the npm packages and packs each with `npm pack` into OUT: orvane-screen-tool (the typed
# calls, packages/node) and one package per platform that carries the tool as `cmake --install`
# stages it, bin/OrvaneScreenTool and the whole lib/OrvaneScreenTool folder, which the main
# package names as optional dependencies. Nothing is fetched when they are installed.
#
#   scripts/npm-packages.sh [OUT]      (OUT: build-npm; prints the tarballs' paths)
#
# BUILD_DIR    a configured build folder to take the Linux tool from (default: a Release build
#              in OUT/build-linux-x64)
# MACOS_SDK    a MacOSX*.sdk folder: the macOS package too, its universal binary made by
#              scripts/cross-build-macos.sh in OUT/build-macos
# WINDOWS_STAGE  a folder that `cmake --install` of the Windows build filled
#              (bin/OrvaneScreenTool.exe and lib/OrvaneScreenTool): the Windows package too
#
# Linux arm64 is not made: it needs an arm64 tree of the build's libraries to link against.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

out=$(mkdir -p "${1:-build-npm}" && cd "${1:-build-npm}" && pwd)
version=$(node -p 'require("./packages/node/package.json").version')
stage=$out/stage
rm -rf "$stage" "$out"/*.tgz
mkdir -p "$stage"
export NPM_CONFIG_UPDATE_NOTIFIER=false NPM_CONFIG_FUND=false NPM_CONFIG_AUDIT=false

pack() {
  (cd "$1" && npm pack --silent --pack-destination "$out" >/dev/null)
}

# A platform package from an install tree: NAME OS CPU(comma-separated) TREE [copyright file]
pack_platform() {
  local name=$1 os=$2 cpus=$3 tree=$4 copyright=${5:-}
  local folder=$stage/$name
  mkdir -p "$folder/bin" "$folder/lib"
  cp -a "$tree"/bin/OrvaneScreenTool* "$folder/bin/"
  [ ! -d "$tree/lib/OrvaneScreenTool" ] || cp -a "$tree/lib/OrvaneScreenTool" "$folder/lib/"
  cp LICENSE "$folder/"
  [ -z "$copyright" ] || cp "$copyright" "$folder/copyright"
  NAME=$name OS=$os CPUS=$cpus VERSION=$version node -e '
    const { NAME, OS, CPUS, VERSION } = process.env;
    const manifest = {
      name: NAME,
      version: VERSION,
      description: `OrvaneScreenTool for ${OS} (${CPUS}), used by the package orvane-screen-tool`,
      license: "MIT",
      os: [OS],
      cpu: CPUS.split(","),
      preferUnplugged: true,
    };
    require("fs").writeFileSync(`${process.argv[1]}/package.json`, JSON.stringify(manifest, null, 2) + "\n");
  ' "$folder"
  printf '# %s\n\nThe OrvaneScreenTool binary for %s (%s), installed by the package\n`orvane-screen-tool` as an optional dependency. Use that package.\n' \
    "$name" "$os" "$cpus" >"$folder/README.md"
  pack "$folder"
}

# The main package: its own files, the project's licence.
mkdir -p "$stage/main"
cp packages/node/package.json packages/node/README.md packages/node/index.* LICENSE "$stage/main/"
pack "$stage/main"

# Linux x64, from the build folder given or a Release build of the two targets it carries.
build=${BUILD_DIR:-$out/build-linux-x64}
if [ -z "${BUILD_DIR:-}" ]; then
  compiler_cache=()
  if command -v ccache >/dev/null; then
    compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_LIBDIR=lib "${compiler_cache[@]}" >/dev/null
fi
# The tool finds its module relative to itself only through a relative library folder, which a
# prefix of /usr would make lib/<multiarch>.
if ! grep -qx 'CMAKE_INSTALL_LIBDIR:PATH=lib' "$build/CMakeCache.txt"; then
  echo "$build installs its libraries elsewhere than lib/; configure it with -DCMAKE_INSTALL_LIBDIR=lib" >&2
  exit 1
fi
cmake --build "$build" --target OrvaneScreenTool >/dev/null
cmake --install "$build" --prefix "$stage/linux-x64-tree" >/dev/null
pack_platform orvane-screen-tool-linux-x64 linux x64 "$stage/linux-x64-tree" \
  "$stage/linux-x64-tree/share/doc/orvane-screen-tool/copyright"

if [ -n "${MACOS_SDK:-}" ]; then
  scripts/cross-build-macos.sh "$MACOS_SDK" "$out/build-macos" >&2
  # The arm64 build's install tree, with the universal binary in place of its own.
  cmake --install "$out/build-macos/arm64" --prefix "$stage/darwin-tree" >/dev/null
  cp "$out/build-macos/OrvaneScreenTool" "$stage/darwin-tree/bin/OrvaneScreenTool"
  pack_platform orvane-screen-tool-darwin-universal darwin arm64,x64 "$stage/darwin-tree" \
    "$stage/darwin-tree/share/doc/orvane-screen-tool/copyright"
fi

if [ -n "${WINDOWS_STAGE:-}" ]; then
  pack_platform orvane-screen-tool-win32-x64 win32 x64 "$WINDOWS_STAGE"
fi

cd "$project"
ls "$out"/*.tgz
