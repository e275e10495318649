# Sourced by the install checks (check-install.sh, check-package.sh). `check_installed_tool TOOL`
# runs an installed tool as a host would, from an unrelated folder: without a display `list` is
# empty and `frontmost` gives the error object, `ocr` reads an image drawn here, and on a private
# desktop `list` and `window-at-point` find its terminal. It fails, saying what, at the first
# difference. Needs the run set of scripts/install-deps.sh.
source "$(dirname "${BASH_SOURCE[0]}")/private-desktop.sh"

# Runs the tool from / as in a plain X11 session, whatever session runs the check.
run_installed_tool() {
  (cd / && env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP -u SWAYSOCK "$@")
}

check_installed_tool() {
  local tool=$1 image error status=0
  image=$(mktemp --suffix=.png)
  convert -size 480x80 xc:white -font DejaVu-Sans -pointsize 30 -fill black \
    -annotate +12+52 "Installed and reading" "$image"
  if ! run_installed_tool "$tool" ocr "$image" | grep -q '"text":"Installed and reading"'; then
    echo "$tool did not read the drawn image" >&2
    status=1
  fi
  rm -f "$image"
  if ! run_installed_tool env -u DISPLAY "$tool" list | grep -qx '\[\]'; then
    echo "$tool list without a display is not empty" >&2
    status=1
  fi
  error=$(run_installed_tool env -u DISPLAY "$tool" frontmost 2>&1 >/dev/null) && status=1
  if [ "$error" != '{"success":false,"error":"target window not found"}' ]; then
    echo "$tool frontmost without a display gave: $error" >&2
    status=1
  fi
  # In a subshell, which stops the desktop when it ends.
  if ! (
    start_private_desktop >/dev/null
    run_installed_tool "$tool" list | grep -q '"title":"Orvane demo terminal"' &&
      run_installed_tool "$tool" window-at-point 120 120 | grep -q '"title":"Orvane demo terminal"'
  ); then
    echo "$tool did not find the private desktop's terminal" >&2
    status=1
  fi
  return "$status"
}
