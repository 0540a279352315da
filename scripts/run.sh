#!/usr/bin/env bash
# Sets up, builds, lays out a fresh installation in ./installation (once)
# and starts the program from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ ! -e installation/config.DB ]; then
  build/bin/vordana-install installation
fi
if [ ! -x build/bin/vordana ]; then
  echo "The installation is ready in $(pwd)/installation."
  echo "The program window is not built yet: it comes with the application shell."
  exit 0
fi
# The program's root directory is the directory of its executable.
cp build/bin/vordana installation/vordana
exec installation/vordana
