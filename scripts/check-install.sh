#!/usr/bin/env bash
# Checks that the tool installs like one: `cmake --install` into a scratch prefix gives a tool
# that works from any folder (scripts/installed-tool.sh), with its manual page, licence notices
# and GNOME Shell extension; then the Debian package, built, installed with apt, used and checked
# by scripts/check-package.sh, which removes it again. Needs root for the package step.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/installed-tool.sh

build=${BUILD_DIR:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

echo "==> cmake --install into a scratch prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
check_installed_tool "$prefix/bin/OrvaneScreenTool"
for file in man/man1/OrvaneScreenTool.1.gz doc/orvane-screen-tool/copyright \
  doc/orvane-screen-tool/changelog.gz gnome-shell/extensions/orvane-screen-tool@orvane/extension.js \
  gnome-shell/extensions/orvane-screen-tool@orvane/metadata.json; do
  test -f "$prefix/share/$file" || { echo "cmake --install left out share/$file" >&2; exit 1; }
done
echo "installed tool works"

echo "==> the Debian package"
PACKAGE_BUILD_DIR="$build-deb" scripts/check-package.sh
