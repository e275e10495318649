#!/usr/bin/env bash
# Checks every relative link of README.md, doc/*.md and packages/node/README.md: the file it names
# must exist and, where the link has a #anchor into a Markdown file, one of that file's headings
# must make the anchor
# (as GitHub makes them: lower case, punctuation dropped, spaces as hyphens, a repeated heading
# numbered -1, -2, ...). Links with a scheme (https:, mailto:) are not followed. Fenced code
# blocks are neither searched for links nor read for headings.
# Usage: scripts/check-doc-links.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# So that [:alnum:] keeps letters beyond ASCII, as GitHub does.
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
  export LC_ALL=C.UTF-8
fi

outside_fences() {
  awk '/^[[:space:]]*```/ { fenced = !fenced; next } !fenced' "$1"
}

anchors_of() {
  outside_fences "$1" | sed -nE 's/^#{1,6}[[:space:]]+//p' |
    sed -E 's/[[:space:]]+#*[[:space:]]*$//' | tr '[:upper:]' '[:lower:]' |
    sed -E 's/[^[:alnum:] _-]//g; s/ /-/g' |
    awk '{ n = seen[$0]++; print (n ? $0 "-" n : $0) }'
}

checked=0
failed=0
for file in README.md doc/*.md packages/node/README.md; do
  folder=$(dirname "$file")
  while IFS= read -r target; do
    case "$target" in
      [a-zA-Z]*:*) continue ;;
    esac
    checked=$((checked + 1))
    path=${target%%#*}
    anchor=
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    resolved=$file
    [ -n "$path" ] && resolved=$folder/$path
    if [ ! -e "$resolved" ]; then
      echo "$file: link to $target: no file $resolved" >&2
      failed=$((failed + 1))
    elif [ -n "$anchor" ] && [[ "$resolved" == *.md ]] &&
      ! anchors_of "$resolved" | grep -qxF -- "$anchor"; then
      echo "$file: link to $target: no heading of $resolved makes #$anchor" >&2
      failed=$((failed + 1))
    fi
  done < <(outside_fences "$file" | grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\((.*)\)$/\1/')
done

echo "$((checked - failed)) links resolve, $failed do not"
[ "$failed" -eq 0 ]
