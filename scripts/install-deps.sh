#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: packages already present are left alone, and the package lists
# are refreshed only when something is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6
  libzip-dev libzip4 libcurl4-openssl-dev libcurl4 libsqlite3-dev libespeak-ng-dev libespeak-ng1 espeak-ng-data
  libsodium-dev libpq-dev libpq5 postgresql libgtest-dev libbenchmark-dev curl zip unzip
  poppler-utils python3-pyftpdlib python3-nacl python3-openssl openssl fonts-dejavu-core fonts-liberation2 sqlite3
  xvfb dbus-daemon at-spi2-core python3-pyatspi bindfs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
