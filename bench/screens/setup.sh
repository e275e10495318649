#!/usr/bin/env bash
# Installs what making and scoring the generated OCR screens (web pages, and the applications and
# terminals of make-app-screens.py) needs: the Debian packages of
# scripts/install-deps.sh's bench set, Node and npm from Debian where no Node is installed, and
# the npm packages of package-lock.json (checked against the lock's checksums, no install
# scripts run) into bench/screens/node_modules. Without its install script onnxruntime-node still
# has its CPU library (bin/napi-v6/linux/x64 in its tarball; the script only fetches CUDA's), and
# sharp its prebuilt libvips from the @img packages.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/install-deps.sh" bench

as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || as_root=(sudo "${as_root[@]}")
if ! command -v npm >/dev/null; then
  echo "==> installing: nodejs npm"
  "${as_root[@]}" apt-get install -y -qq nodejs npm
fi

cd "$here"
npm ci --ignore-scripts --no-audit --no-fund
