#!/usr/bin/env bash
# Runs the README's first command, scripts/run.sh, on a fresh minimal Debian root, as on a new
# user's machine, and checks that it shows the demo desktop: list, frontmost, window-at-point and
# the text of the screenshot. A package that the run set forgets fails here. With --tests it then
# runs the first stage of the test command in the same root: every unit, process and end-to-end
# test, against that release's own libraries, compiler and desktops. Last, it builds the Debian
# package there, installs it with apt and uses the installed tool (scripts/check-package.sh).
#
#   scripts/fresh-root-check.sh [SUITE] [--tests]     SUITE: bookworm (default) or trixie
#
# The committed HEAD is cloned into the root, so uncommitted changes are not part of the check.
# The pristine root is made once with debootstrap and kept as a tarball; downloaded packages are
# kept too, one folder per release, so later runs install every package again but download none
# that they already have, and so is the compiler cache of the builds there. The last line
# counts the checks as "N passed, N failed". Needs root (debootstrap, chroot, mounts).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

suite=bookworm
with_tests=0
for argument in "$@"; do
  case "$argument" in
    --tests) with_tests=1 ;;
    bookworm | trixie) suite=$argument ;;
    *) echo "usage: $0 [bookworm|trixie] [--tests]" >&2; exit 2 ;;
  esac
done

cache=${FRESH_ROOT_CACHE:-/var/cache/orvane-fresh-root}
pristine="$cache/$suite.tar"
archives="$cache/$suite-archives"
compiler_cache="$cache/$suite-ccache"
root=$(mktemp -d /tmp/orvane-fresh-root.XXXXXX)
log="$root.log"
mounts=(proc sys dev dev/pts var/cache/apt/archives var/cache/ccache var/cache/orvane-ocr-engine)

cleanup() {
  local index
  # Servers and clients that outlived their tests would keep the mounts busy.
  local link
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
    link=${link#/proc/}
    kill -9 "${link%/root}" 2>/dev/null || true
  done
  for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
    umount -l "$root/${mounts[index]}" 2>/dev/null || true
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

if [ ! -s "$pristine" ]; then
  echo "==> making a pristine $suite root with debootstrap (once, kept in $cache)"
  mkdir -p "$cache"
  base=$(mktemp -d /tmp/orvane-fresh-base.XXXXXX)
  if ! debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$base" \
    >"$base.log" 2>&1; then
    tail -n 20 "$base.log"
    rm -rf --one-file-system "$base"
    exit 1
  fi
  tar -C "$base" -cf "$pristine.part" . && mv "$pristine.part" "$pristine"
  rm -rf --one-file-system "$base" "$base.log"
fi

tar -C "$root" -xf "$pristine"
chmod 755 "$root" # as an installed system's /, not mktemp's private folder
# The text recogniser's downloads are the same for both releases.
ocr_engine="$cache/ocr-engine"
mkdir -p "$archives/partial" "$compiler_cache" "$ocr_engine" "$root/var/cache/ccache" \
  "$root/var/cache/orvane-ocr-engine"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --bind "$archives" "$root/var/cache/apt/archives"
mount --bind "$compiler_cache" "$root/var/cache/ccache"
mount --bind "$ocr_engine" "$root/var/cache/orvane-ocr-engine"
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone -q . "$root/root/project"

# Runs a command in the project's clone inside the root, with a clean environment.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CCACHE_DIR=/var/cache/ccache \
    bash -c 'cd /root/project && "$@"' in-root "$@"
}

echo "==> scripts/run.sh at $(git rev-parse --short HEAD) on a fresh $suite root (log: $log)"
status=0
in_root scripts/run.sh >"$log" 2>&1 || status=$?

# Each command's document follows its "$ OrvaneScreenTool ..." line.
answer_to() { grep -A1 -F "\$ OrvaneScreenTool $1" "$log" | tail -n 1; }
problems=()
[ "$status" -eq 0 ] || problems+=("scripts/run.sh exited with status $status")
answer_to list | grep -q '"title":"Orvane demo terminal"' || problems+=("list lacks the demo terminal")
answer_to frontmost | grep -q '^{"' || problems+=("frontmost printed no document")
answer_to window-at-point | grep -q '"title":"Orvane demo terminal"' ||
  problems+=("window-at-point did not find the demo terminal")
for line in "Hello from OrvaneScreenTool" "Screens hold text worth reading"; do
  answer_to ocr | grep -qF "\"text\":\"$line\"" || problems+=("ocr did not read \"$line\"")
done

if [ ${#problems[@]} -gt 0 ]; then
  tail -n 40 "$log"
  printf 'fresh root: %s\n' "${problems[@]}"
  echo "fresh root: FAILED"
  echo "0 passed, 1 failed"
  exit 1
fi
rm -f "$log"
echo "fresh root: scripts/run.sh works on a fresh $suite"

# Lines of a log worth showing: without the thousands of package installation's.
worth_showing() {
  grep -v -E '^(Selecting|Preparing|Unpacking|Setting up|Processing|\(Reading)' "$1" | tail -n "$2"
}

passed=1 # the run above
failed=0
if [ "$with_tests" -eq 1 ]; then
  echo "==> the test command's first stage on the same $suite root"
  tests_log="$root.tests.log"
  status=0
  in_root env QUICK=1 scripts/test.sh >"$tests_log" 2>&1 || status=$?
  counts=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$tests_log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    rm -f "$tests_log"
    echo "fresh root: the tests pass on a fresh $suite ($counts)"
  else
    worth_showing "$tests_log" 150
    echo "fresh root: the tests failed on $suite (log: $tests_log)"
    [ -n "$counts" ] || counts="0 passed, 1 failed"
  fi
  passed=$((passed + ${counts%% passed*}))
  counts=${counts#*, }
  failed=$((failed + ${counts%% failed}))
fi

echo "==> the Debian package built, installed with apt and used on the same $suite root"
package_log="$root.package.log"
if in_root scripts/check-package.sh >"$package_log" 2>&1; then
  tail -n 1 "$package_log"
  rm -f "$package_log"
  passed=$((passed + 1))
else
  worth_showing "$package_log" 40
  echo "fresh root: the package check failed on $suite (log: $package_log)"
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
