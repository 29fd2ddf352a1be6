#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks it as Debian and the desktop
# would: lintian (no error, no warning; the overrides it ships are listed with their reasons),
# appstreamcli on its AppStream metadata and desktop-file-validate on its desktop entry, each of
# them without a single complaint.
#
#   bash scripts/package_check.sh [build folder]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(readlink -f "${1:-build}")
for tool in cpack lintian appstreamcli desktop-file-validate dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "package check skipped: $tool is missing (scripts/setup.sh installs it)"
    exit 0
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && nice -n 19 cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  echo "package check: cpack failed"
  exit 1
}
debs=("$work"/out/quillmoor_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { cat "$work/cpack.log"; echo "package check: cpack made no package"; exit 1; }
echo "package check: $(basename "$deb")"

failed=0
# Errors and warnings are all lintian shows by default: any line of it is a finding. (As root
# it also says so on its error stream, which is no finding.) The overrides the package ships
# are listed by a second run, as --show-overrides would make the first one fail on them.
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>"$work/lintian.err" ||
   [ -s "$work/lintian.log" ]; then
  echo "lintian:"; cat "$work/lintian.log" "$work/lintian.err"; failed=1
fi
{ lintian --show-overrides "$deb" 2>/dev/null || true; } | sed -n 's/^O: /lintian override: /p'

dpkg-deb -x "$deb" "$work/root"
for metainfo in "$work"/root/usr/share/metainfo/*.metainfo.xml; do
  # --strict: an info or a warning fails it as an error does.
  if ! appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.log" 2>&1; then
    echo "appstreamcli validate $(basename "$metainfo"):"; cat "$work/appstream.log"; failed=1
  fi
done
for desktop in "$work"/root/usr/share/applications/*.desktop; do
  if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || [ -s "$work/desktop.log" ]; then
    echo "desktop-file-validate $(basename "$desktop"):"; cat "$work/desktop.log"; failed=1
  fi
done
[ -e "$work/root/usr/share/metainfo" ] && [ -e "$work/root/usr/share/applications" ] || {
  echo "package check: the package has no AppStream metadata or no desktop entry"; failed=1
}

if ((failed)); then
  echo "package check: FAILED"
  exit 1
fi
echo "package check: lintian, appstreamcli and desktop-file-validate have nothing to say"
