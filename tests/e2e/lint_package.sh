#!/usr/bin/env bash
# What Debian's tools say of a package: lintian with no error and no
# warning, and its AppStream metadata valid (checked without the network,
# which the builders do not have).
#
# usage: lint_package.sh DEB WORK_FOLDER
set -euo pipefail
deb=$1
work=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in lintian appstreamcli dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/deps.sh test)"
done

echo "== lintian $(basename "$deb")"
lintian --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2) ||
  fail "lintian finds errors or warnings in $(basename "$deb")"

rm -rf "$work/contents"
dpkg-deb -x "$deb" "$work/contents"
metainfo="$work/contents/usr/share/metainfo/skyfall.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metadata in $(basename "$deb")"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata is not valid"
