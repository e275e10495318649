#!/usr/bin/env bash
# Installs what the tests need, builds the tool and its tests, and runs every test:
#   1. unit, process and end-to-end tests (the end-to-end tests start their own X servers), then
#      the npm package's tests with the packages packed from that build (scripts/npm-packages.sh),
#      and the Windows tool, cross-built with mingw-w64, end to end under Wine;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. a short run of every fuzz target;
#   4. installing the tool with cmake --install and as a Debian package;
#   5. the README's first command, scripts/run.sh, on fresh minimal roots of Debian 12 and 13,
#      and on the release this machine is not, the first stage's tests too.
# Warnings are errors in every build here. Set QUICK=1 to run only the first stage, or
# SKIP_FRESH_ROOT=1 to leave out the last one; CI runs every stage whatever they say.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${CI:-}" = true ]; then
  QUICK=0 SKIP_FRESH_ROOT=0
fi

echo "==> installing packages"
scripts/install-deps.sh test

# One locale with a comma decimal separator, so the coordinate test can show that the
# process locale does not change what the tool accepts.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "==> generating the de_DE.UTF-8 locale"
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  locale-gen >/dev/null
fi

# The Wayland tests run compositors and clients as an ordinary user, who must be able to reach
# the system's files. A root folder made with mktemp for a chroot is closed to everyone else.
if [ "$(id -u)" -eq 0 ] && [ $((0$(stat -c %a /) & 1)) -eq 0 ]; then
  echo "==> opening / to every user, as on an installed system"
  chmod o+rx /
fi

# Compositors and clients share buffers through /dev/shm, which a chroot that binds only /dev
# shows as root's own folder; an installed system has it open to everyone, with the sticky bit.
if [ "$(id -u)" -eq 0 ] && [ "$(stat -c %a /dev/shm)" != 1777 ]; then
  echo "==> opening /dev/shm to every user, as on an installed system"
  chmod 1777 /dev/shm
fi

# XWayland puts its socket in /tmp/.X11-unix, which a booted system makes writable by all at start;
# a root folder for a chroot has none, and the first X server run as a user would make it its own.
if [ "$(id -u)" -eq 0 ] && [ "$(stat -c %a:%u /tmp/.X11-unix 2>/dev/null)" != 1777:0 ]; then
  echo "==> making /tmp/.X11-unix as a booted system does"
  install -d -m 1777 -o root -g root /tmp/.X11-unix
fi

# Wayland compositors refuse to run as root; the end-to-end tests run them as this user.
if [ "$(id -u)" -eq 0 ] && ! id orvane-wayland >/dev/null 2>&1; then
  echo "==> creating the user orvane-wayland for the Wayland tests"
  useradd --system --no-create-home --shell /usr/sbin/nologin orvane-wayland
fi

passed=0
failed=0
# Runs ctest on a build folder and adds its counts to the totals.
run_ctest() {
  local log
  log=$(mktemp)
  local status=0
  ctest --test-dir "$1" --output-on-failure -j2 | tee "$log" || status=$?
  local total bad
  total=$(grep -o 'tests failed out of [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  bad=$(grep -o '[0-9]* tests failed out of' "$log" | grep -o '^[0-9]*' || echo 0)
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  rm -f "$log"
  if [ "$status" -ne 0 ]; then
    echo "$passed passed, $failed failed"
    exit "$status"
  fi
}

# Packs the npm packages with the tool of a build folder and runs the package's tests (Node's test
# runner, which reports its counts as TAP comments), adding their counts to the totals.
run_node_tests() {
  local log
  log=$(mktemp)
  local status=0
  { BUILD_DIR="$1" scripts/npm-packages.sh "$1-npm" >/dev/null &&
    ORVANE_TOOL="$1/src/OrvaneScreenTool" ORVANE_NPM_PACKAGES="$1-npm" \
      node --test packages/node/test/*.test.js; } | tee "$log" || status=$?
  local good bad
  good=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log" | tail -n 1)
  bad=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log" | tail -n 1)
  rm -f "$log"
  passed=$((passed + ${good:-0}))
  # Packing that failed, before any test ran, counts as one failure.
  failed=$((failed + ${bad:-$((status == 0 ? 0 : 1))}))
  if [ "$status" -ne 0 ]; then
    echo "$passed passed, $failed failed"
    exit "$status"
  fi
}

# Compiler caching, where ccache is installed (the test set installs it): the fresh-root stages
# keep a cache per release, so CI's builds after the first compile only what changed.
compiler_cache=()
if command -v ccache >/dev/null; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

build=${BUILD_DIR:-build}
echo "==> building in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DORVANE_WERROR=ON "${compiler_cache[@]}" >/dev/null
cmake --build "$build"
echo "==> running the tests"
run_ctest "$build"
echo "==> packing the npm packages and running their tests"
run_node_tests "$build"

echo "==> cross-building the Windows tool and running it under Wine"
wine_log=$(mktemp)
wine_status=0
{ scripts/cross-build-windows.sh "$build-windows" &&
  python3 tests/win32/wine_suite.py "$build-windows" "$build"; } 2>&1 | tee "$wine_log" || wine_status=$?
wine_passed=$(grep -c '\.\.\. ok$' "$wine_log" || true)
wine_failed=$(grep -cE '\.\.\. (FAIL|ERROR)$' "$wine_log" || true)
rm -f "$wine_log"
# A stage that stopped before its tests ran (the build failed) counts as one failure.
[ "$wine_status" -eq 0 ] || [ "$wine_failed" -gt 0 ] || wine_failed=1
passed=$((passed + wine_passed))
failed=$((failed + wine_failed))
if [ "$wine_status" -ne 0 ]; then
  echo "$passed passed, $failed failed"
  exit "$wine_status"
fi

if [ "${QUICK:-0}" = 1 ]; then
  echo "$passed passed, $failed failed"
  exit 0
fi

echo "==> building with sanitizers in $build-sanitize"
cmake -S . -B "$build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON \
  -DBUILD_TESTING=ON -DORVANE_WERROR=ON "${compiler_cache[@]}" >/dev/null
cmake --build "$build-sanitize"
echo "==> running the tests with sanitizers"
# The tool points descriptor 2 at /dev/null and keeps standard error for its error object, so the
# sanitizers write their reports to files, shown if the stage fails.
reports="$PWD/$build-sanitize/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
trap 'tail -n +1 "$reports"/* 2>/dev/null || true' EXIT
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:log_path="$reports/asan" \
  LSAN_OPTIONS=suppressions="$PWD/tests/fuzz/system-library-leaks.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path="$reports/ubsan" \
  run_ctest "$build-sanitize"
trap - EXIT

echo "==> checking the installed tool and the Debian package"
if BUILD_DIR="$build" scripts/check-install.sh; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

echo "==> fuzzing each target briefly"
fuzz_log=$(mktemp)
fuzz_status=0
FUZZ_SECONDS=${FUZZ_SECONDS:-5} FUZZ_BUILD_DIR="$build-fuzz" scripts/fuzz.sh | tee "$fuzz_log" ||
  fuzz_status=$?
passed=$((passed + $(grep -c 'no failure$' "$fuzz_log" || true)))
failed=$((failed + $(grep -c ': FAILED$' "$fuzz_log" || true)))
rm -f "$fuzz_log"

if [ "${SKIP_FRESH_ROOT:-0}" = 1 ]; then
  echo "==> skipping the fresh-root stages (SKIP_FRESH_ROOT=1)"
else
  # Both supported releases: the README's first command on a fresh root of each, and on the
  # release this machine is not, every test of the first stage as well.
  this_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  for release in bookworm trixie; do
    echo "==> the README's first command on a fresh $release root"
    options=("$release")
    [ "$release" = "$this_release" ] || options+=(--tests)
    stage_log=$(mktemp)
    stage_status=0
    scripts/fresh-root-check.sh "${options[@]}" | tee "$stage_log" || stage_status=$?
    counts=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$stage_log" | tail -n 1 || true)
    rm -f "$stage_log"
    # A stage that stopped before counting (no root could be made) counts as one failure.
    [ -n "$counts" ] || counts="0 passed, $((stage_status == 0 ? 0 : 1)) failed"
    passed=$((passed + ${counts%% passed*}))
    counts=${counts#*, }
    failed=$((failed + ${counts%% failed}))
    [ "$stage_status" -eq 0 ] || [ "${counts%% failed}" -gt 0 ] || failed=$((failed + 1))
  done
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && exit "$fuzz_status"
exit 1
