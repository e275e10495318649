#!/usr/bin/env bash
# Checks that everything that names the tool's version agrees with the CMake project's VERSION,
# the one place it is set: the newest release in the changelog, the manual page, the Debian
# changelog and the package version, either as a build folder made them or as a package carries
# them; and the npm package (packages/node), whose platform packages it names take its version.
#
#   scripts/check-version.sh VERSION BUILD-FOLDER
#   scripts/check-version.sh VERSION PACKAGE.deb
set -euo pipefail

version=${1:-}
made=${2:-}
if [ -z "$version" ] || [ ! -e "$made" ]; then
  echo "usage: $0 VERSION BUILD-FOLDER|PACKAGE.deb" >&2
  exit 2
fi
project=$(dirname "$(realpath "$0")")/..

if [ -d "$made" ]; then
  changelog=$(cat "$project/CHANGELOG.md")
  manual_page=$(cat "$made/OrvaneScreenTool.1")
  debian_changelog=$(cat "$made/notices/changelog.Debian")
  package_version=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_VERSION "\(.*\)")$/\1/p' \
    "$made/CPackConfig.cmake")
else
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x "$made" "$unpacked"
  doc=$unpacked/usr/share/doc/orvane-screen-tool
  changelog=$(zcat "$doc/changelog.gz")
  manual_page=$(zcat "$unpacked/usr/share/man/man1/OrvaneScreenTool.1.gz")
  debian_changelog=$(zcat "$doc/changelog.Debian.gz")
  package_version=$(dpkg-deb -f "$made" Version)
  package_version=${package_version%-*} # the Debian revision is the package's own
fi

# What each names: "where: version".
named=(
  "newest release in the changelog: $(sed -n 's/^## \[\([^]]*\)\] - .*/\1/p' <<<"$changelog" | head -n 1)"
  "manual page: $(sed -n 's/^\.TH .* "OrvaneScreenTool \([^"]*\)".*/\1/p' <<<"$manual_page")"
  "Debian changelog: $(sed -n '1s/^[^ ]* (\([^-)]*\).*/\1/p' <<<"$debian_changelog")"
  "package version: $package_version"
  "npm package: $(sed -n 's/^  "version": "\(.*\)",$/\1/p' "$project/packages/node/package.json")"
)
# Each platform package the npm package depends on, at the version it names.
while read -r dependency; do
  named+=("npm package's dependency ${dependency%%\"*}: ${dependency##*\"}")
done < <(sed -n 's/^    "\(orvane-screen-tool-[^"]*": "[^"]*\)",\{0,1\}$/\1/p' "$project/packages/node/package.json")
status=0
for entry in "${named[@]}"; do
  if [ "${entry##*: }" != "$version" ]; then
    echo "version $version from CMake, but the $entry" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "changelog, manual page, packages and npm packages all say $version"
exit "$status"
