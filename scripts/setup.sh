#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its tools need (Debian 12).
set -euo pipefail
packages=(build-essential cmake pkgconf qt6-base-dev qt6-multimedia-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev
          fonts-urw-base35 fonts-dejavu-core xvfb xdotool imagemagick
          clang libclang-rt-14-dev  # clang and its libFuzzer runtime, for scripts/fuzz.sh
          libgcrypt20-dev  # SHA-256, HMAC and secure random bytes of network play
          libmosquitto-dev mosquitto openssl  # network play through a broker: the client; the broker and a certificate for the tests
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n  # the translations: lupdate, lrelease, Qt's own
          man-db lintian desktop-file-utils appstream)  # the manual page and the package's checks
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
