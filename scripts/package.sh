#!/usr/bin/env bash
# Builds the Debian package of the tool for the Debian release this machine runs, with that
# release's dependencies: build-deb/orvane-screen-tool_VERSION-1~debNN_ARCH.deb (NN from
# /etc/os-release, see cmake/Packaging.cmake). Checks that the package carries the licence of
# everything in it and names one version throughout, then prints its path.
# Install it with: apt-get install ./build-deb/orvane-screen-tool_*.deb
# PACKAGE_BUILD_DIR names another build folder: use one per release where they share a tree.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
build=${PACKAGE_BUILD_DIR:-build-deb}
# The installed tool looks for its recognition module under this prefix.
compiler_cache=()
if command -v ccache >/dev/null; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF "${compiler_cache[@]}" >/dev/null
cmake --build "$build" --target OrvaneScreenTool
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/*.deb)
scripts/bundled-licences.sh check "$build/carried-archives" "$package" >/dev/null
scripts/check-version.sh "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" \
  "$package" >/dev/null
echo "$package"
