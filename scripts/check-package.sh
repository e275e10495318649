#!/usr/bin/env bash
# Builds the Debian package for this machine's release (scripts/package.sh), installs it with apt
# as a host's own package would pull it in, and checks it: the tool at /usr/bin works from any
# folder (scripts/installed-tool.sh), its manual page and GNOME Shell extension are installed,
# the package carries its copyright file, changelogs and compressed manual page, and lintian
# reports neither error nor warning. The package is removed again at the end.
# Needs root. PACKAGE_BUILD_DIR as for scripts/package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/installed-tool.sh

scripts/install-deps.sh package >/dev/null
package=$(realpath "$(scripts/package.sh | tail -n 1)")
name=orvane-screen-tool
trap 'apt-get remove -y -qq "$name" >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
check_installed_tool /usr/bin/OrvaneScreenTool

problems=()
[ "$(man -w OrvaneScreenTool)" = /usr/share/man/man1/OrvaneScreenTool.1.gz ] ||
  problems+=("the manual page is not /usr/share/man/man1/OrvaneScreenTool.1.gz")
man OrvaneScreenTool 2>/dev/null | grep -q "window-at-point" ||
  problems+=("the manual page does not read")
grep -q '"uuid": "orvane-screen-tool@orvane"' \
  "/usr/share/gnome-shell/extensions/$name@orvane/metadata.json" ||
  problems+=("the GNOME Shell extension is missing")
doc=/usr/share/doc/$name
[ "$(head -n 1 "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] &&
  grep -q '^License: MIT$' "$doc/copyright" ||
  problems+=("$doc/copyright is not a machine-readable copyright file naming MIT")
zcat "$doc/changelog.gz" | cmp -s - CHANGELOG.md || problems+=("changelog.gz is not CHANGELOG.md")
zcat "$doc/changelog.Debian.gz" | head -n 1 |
  grep -qF "$name ($(dpkg-query -W -f='${Version}' "$name"))" ||
  problems+=("changelog.Debian.gz does not start with the package's version")

# package.sh checked the licence list and the version against the package file; lintian last,
# as the slowest.
lintian_log=$(mktemp)
lintian --info --fail-on error,warning "$package" >"$lintian_log" 2>&1 ||
  problems+=("lintian reports errors or warnings: $(grep -E '^[EW]: ' "$lintian_log" | tr '\n' ' ')")
rm -f "$lintian_log"

if [ ${#problems[@]} -gt 0 ]; then
  printf '%s: %s\n' "$(basename "$package")" "${problems[@]}" >&2
  exit 1
fi
echo "package $(basename "$package") installs and works; lintian finds nothing to fix"
