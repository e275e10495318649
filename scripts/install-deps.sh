#!/usr/bin/env bash
# Installs the Debian packages that building, running, packaging and testing the tool need.
# Usage: scripts/install-deps.sh [build|run|package|test|bench]   (default: test, which is everything
# but bench)
set -euo pipefail

what=${1:-test}

# Building the tool.
build_packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev file curl ca-certificates
  libxcb1-dev libxcb-res0-dev
  libtesseract-dev libleptonica-dev
  libutf8proc-dev
  libsystemd-dev
  # Python's onnx package, with which the build simplifies the text recogniser's models.
  python3-onnx
)

# Running it: the recogniser's language data, sd-bus for KDE Plasma's window list, and a private
# desktop for the main job.
run_packages=(
  tesseract-ocr-chi-sim tesseract-ocr-eng libsystemd0
  xvfb openbox xterm x11-apps x11-utils imagemagick fonts-dejavu-core fonts-noto-cjk
)

# Making and scoring the generated OCR screens (bench/screens), on top of the run set: the browser
# that renders them and the fonts they are set in (bench/screens/setup.sh adds Node where missing);
# for the screens of applications and terminals, GTK 3 and Qt 5 from Python and xterm's bitmap
# fonts (Xvfb, openbox, xterm and ImageMagick are in the run set).
bench_packages=(
  chromium
  fonts-dejavu-core fonts-noto-core fonts-liberation fonts-noto-cjk fonts-noto-color-emoji
  python3-gi gir1.2-gtk-3.0 python3-pyqt5 xfonts-base
)

# Checking the Debian package once installed (scripts/check-package.sh), on top of the run set.
package_packages=(lintian man-db)

# Testing it: everything above too.
test_packages=(
  googletest libgtest-dev clang libclang-rt-dev ccache
  wmctrl xdotool locales debootstrap
  xfonts-base fonts-noto-mono
  # The window managers the end-to-end window tests run under (openbox is in the run set).
  fluxbox icewm xfwm4 kwin-x11 i3-wm
  sway foot xwayland weston xauth
  # KDE Plasma's compositor, run headless on a session bus of its own, with Breeze, a Plasma
  # session's window decoration (Debian 13 installs KWin without it).
  kwin-wayland kwin-style-breeze dbus-daemon dbus-bin
  # The npm package's tests: Node's test runner, npm to pack and install it, tsc for its
  # declarations (npm itself is installed below).
  nodejs node-typescript
  # The Windows tool, cross-built and run under Wine (64-bit only, without i386).
  g++-mingw-w64-x86-64-posix wine wine64
)
# GNOME Shell, run headless with the tool's extension; it ends at start without a login manager
# on the system bus, which a mock stands in for. Without the packages it recommends, which would
# bring much of a GNOME desktop that the tests never start.
test_packages_without_recommends=(gnome-shell python3-dbusmock)
# Desktops that only some releases have (labwc came with Debian 13); their tests skip elsewhere.
test_packages_where_available=(labwc)

packages=("${build_packages[@]}")
lean_packages=()
case "$what" in
  build) ;;
  run) packages+=("${run_packages[@]}") ;;
  package) packages+=("${run_packages[@]}" "${package_packages[@]}") ;;
  bench) packages+=("${run_packages[@]}" "${bench_packages[@]}") ;;
  test)
    packages+=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}")
    lean_packages=("${test_packages_without_recommends[@]}")
    ;;
  *) echo "usage: $0 [build|run|package|test|bench]" >&2; exit 2 ;;
esac

# The packages of the list given that are not installed yet.
missing_of() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      echo "$package"
  done
}
# Through env, so that sudo, which clears the environment, still passes the frontend on.
as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || as_root=(sudo "${as_root[@]}")

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_lean < <(missing_of "${lean_packages[@]}")
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_lean[@]} -gt 0 ]; then
  echo "==> installing: ${missing[*]} ${missing_lean[*]}"
  "${as_root[@]}" apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
  [ ${#missing_lean[@]} -eq 0 ] ||
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing_lean[@]}"
else
  echo "==> all $((${#packages[@]} + ${#lean_packages[@]})) packages present"
fi

# After the lists were brought up to date above, if anything was missing: a release without the
# package has no candidate for it.
if [ "$what" = test ]; then
  # Debian's npm, unless the nodejs installed brings its own (NodeSource's does, and conflicts
  # with Debian's).
  if ! command -v npm >/dev/null; then
    echo "==> installing: npm"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq npm
  fi
  for package in $(missing_of "${test_packages_where_available[@]}"); do
    if apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [0-9]'; then
      echo "==> installing: $package"
      "${as_root[@]}" apt-get install -y -qq "$package"
    else
      echo "==> $package is not in this release; its tests will be skipped"
    fi
  done
fi

# The learned text recogniser's runtime and models: not Debian packages (Debian 12 has no ONNX
# Runtime), so fetched once, pinned by checksum, into the folder the build looks in.
"${as_root[@]}" "$(dirname "$0")/ocr-engine.sh"
