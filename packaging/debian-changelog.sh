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

# Every release's day, newest first.
mapfile -t days < <(sed -nE 's/^## [^ ]+ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$/\1/p' "$changelog")

# The signature of the release at this index, in the form a Debian changelog
# is signed with: at midnight of its day, an hour later for each older
# release of the same day, since each entry must be later than the last.
signature() {
  local hour=0 older
  for older in "${days[@]:$(($1 + 1))}"; do [ "$older" != "${days[$1]}" ] || hour=$((hour + 1)); done
  printf '\n -- %s  %s\n' "$maintainer" \
    "$(LC_ALL=C date -u -R -d "${days[$1]} $(printf '%02d' "$hour"):00 UTC")"
}

convert() {
  local line day="" entries=0
  while IFS= read -r line; do
    if [[ $line =~ ^##\ ([^ ]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]]; then
      [ -z "$day" ] || { signature $((entries - 1)) && echo; }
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
  signature $((entries - 1))
}

trap 'rm -f "$output.part"' EXIT
convert | gzip -9n >"$output.part"
mv "$output.part" "$output"
