#!/usr/bin/env bash
# Sets up, builds, lays out a fresh installation in ./installation (once)
# and starts the program from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ ! -e installation/config.DB ]; then
  build/bin/vordana-install installation
fi
# The program's root directory is the directory of its executable; its
# modules (sound, speech, zip, curl) lie beside it.
cp build/bin/vordana build/bin/libvordana_*.so installation/
exec installation/vordana
