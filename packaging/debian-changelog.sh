#!/usr/bin/env bash
# Writes CHANGELOG.md as the Debian changelog the package carries,
# compressed as policy asks (gzip -9n): each "## VERSION (YYYY-MM-DD)"
# heading becomes an entry, its "-" items the entry's "*" items, signed by
# the maintainer.
#
# usage: debian-changelog.sh CHANGELOG.md PACKAGE "NAME <ADDRESS>" OUTPUT.gz
set -euo pipefail
[ $# -eq 4 ] ||
  { echo "usage: debian-changelog.sh CHANGELOG.md PACKAGE MAINTAINER OUTPUT.gz" >&2; exit 2; }
changelog=$1 package=$2 maintainer=$3 output=$4

# A heading's date in the form a Debian changelog is signed with.
signature() { printf '\n -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$1")"; }

convert() {
  local line day="" entries=0
  while IFS= read -r line; do
    if [[ $line =~ ^##\ ([^ ]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]]; then
      [ -z "$day" ] || { signature "$day" && echo; }
      printf '%s (%s) unstable; urgency=medium\n\n' "$package" "${BASH_REMATCH[1]}"
      day=${BASH_REMATCH[2]}
      entries=$((entries + 1))
    elif [ -n "$day" ] && [[ $line =~ ^-\ (.*)$ ]]; then
      echo "  * ${BASH_REMATCH[1]}"
    elif [ -n "$day" ] && [[ $line =~ ^\ \ (.*)$ ]]; then
      echo "    ${BASH_REMATCH[1]}"
    elif [ -n "$day" ] && [ -n "$line" ]; then
      echo "debian-changelog.sh: $changelog: not an item: $line" >&2
      return 1
    fi
  done <"$changelog"
  [ "$entries" -gt 0 ] || { echo "debian-changelog.sh: $changelog has no release heading" >&2; return 1; }
  signature "$day"
}

trap 'rm -f "$output.part"' EXIT
convert | gzip -9n >"$output.part"
mv "$output.part" "$output"
