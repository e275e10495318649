#!/usr/bin/env bash
# Makes and checks the licence notices of the packages from packaging/bundled-licences.dep5, the
# list of what they carry. ARCHIVES is a file the build writes (carried-archives in the build
# folder): the static archives linked into the programs, one a line.
#
#   scripts/bundled-licences.sh copyright ARCHIVES
#       prints the Debian copyright file: the header, the paragraphs of our files and of each
#       archive carried, and the text of every licence they name
#   scripts/bundled-licences.sh check ARCHIVES [PACKAGE.deb]
#       fails, naming what is wrong, when a carried archive has no paragraph or a licence no text,
#       and with a package, when it installs a file that no paragraph names or its copyright file
#       is not the one made here
set -euo pipefail

mode=${1:-}
archives=${2:-}
package=${3:-}
if [[ ! "$mode" =~ ^(copyright|check)$ ]] || [ ! -f "$archives" ]; then
  echo "usage: $0 copyright|check ARCHIVES [PACKAGE.deb]" >&2
  exit 2
fi
archives=$(realpath "$archives")
[ -z "$package" ] || package=$(realpath "$package")
cd "$(dirname "$0")/.."
list=packaging/bundled-licences.dep5

# The copyright file; problems go to standard error and make the status 1.
make_copyright() {
  awk -v archives_file="$archives" '
    function flush(    i, n, items, keep) {
      if (lines == 0) return
      if (kind == "files") {
        keep = 0
        n = split(carried, items, " ")
        for (i = 1; i <= n; i++)
          if (items[i] ~ /\// || (items[i] in linked)) { keep = 1; covered[items[i]] = 1 }
        if (keep) { body = body "\n" text; used[licence] = 1 }
      } else if (kind == "licence") {
        texts[licence] = text_file
        order[++licences] = licence
      } else {
        header = text
      }
      lines = 0; kind = ""; text = ""; carried = ""; licence = ""; text_file = ""; field = ""
    }
    # A licence text as a DEP-5 field continuation, without the title and copyright lines that
    # lead LICENSE: those belong to our files, not to everyone under the same licence.
    function licence_text(file,    line, out, leading, status) {
      out = ""; leading = 1
      while ((status = (getline line < file)) > 0) {
        if (leading && line ~ /^([A-Za-z0-9 .-]* License|Copyright .*)?$/) continue
        leading = 0
        out = out (line == "" ? " ." : " " line) "\n"
      }
      close(file)
      if (status < 0 || out == "") return ""
      return out
    }
    BEGIN {
      while ((getline line < archives_file) > 0) if (line != "") linked[line] = 1
      problems = 0
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    {
      lines++
      if ($0 ~ /^[^ \t]/) {
        field = $0; sub(/:.*/, "", field)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (lines == 1) kind = field == "Files" ? "files" : field == "License" ? "licence" : "header"
        if (field == "License") licence = value
        if (field == "X-Text") text_file = value
      } else {
        value = $0
      }
      if (field == "X-Carried-As") carried = carried " " value
      else if (field !~ /^X-/) text = text $0 "\n"
    }
    END {
      flush()
      printf "%s%s", header, body
      for (name in used) if (!(name in texts)) {
        print "no licence paragraph for " name > "/dev/stderr"; problems++
      }
      # In the order of the list, so that the same build always makes the same file.
      for (i = 1; i <= licences; i++) {
        name = order[i]
        if (!(name in used)) continue
        words = licence_text(texts[name])
        if (words == "") {
          print "no licence text in " texts[name] " for " name > "/dev/stderr"; problems++
          continue
        }
        printf "\nLicense: %s\n%s", name, words
      }
      for (archive in linked) if (!(archive in covered)) {
        print "carried but not in " FILENAME ": " archive > "/dev/stderr"; problems++
      }
      exit problems > 0
    }' "$list"
}

# The package paths (shell patterns) that the list names.
listed_paths() {
  awk '/^X-Carried-As:/ { carried = 1; sub(/^X-Carried-As:/, ""); }
       /^[^ \t]/ && !/^X-Carried-As:/ { carried = 0 }
       carried { for (i = 1; i <= NF; i++) if ($i ~ /\//) print $i }' "$list"
}

if [ "$mode" = copyright ]; then
  make_copyright
  exit
fi

expected=$(mktemp)
trap 'rm -f "$expected"' EXIT
status=0
make_copyright >"$expected" || status=1
if [ -n "$package" ]; then
  mapfile -t patterns < <(listed_paths)
  # Every file and link the package installs (directories carry nothing).
  while read -r path; do
    named=0
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053 # the pattern is a glob on purpose
      if [[ "$path" == $pattern ]]; then named=1; break; fi
    done
    [ "$named" -eq 1 ] || { echo "$(basename "$package") carries $path, which $list does not name" >&2; status=1; }
  done < <(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }')
  copyright=usr/share/doc/orvane-screen-tool/copyright
  if ! dpkg-deb --fsys-tarfile "$package" | tar -xO "./$copyright" | cmp -s - "$expected"; then
    echo "$(basename "$package"): $copyright is not the one made from $list" >&2
    status=1
  fi
fi
[ "$status" -eq 0 ] && echo "every carried file and archive has its licence in $list"
exit "$status"
