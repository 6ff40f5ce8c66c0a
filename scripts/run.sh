#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in data service on loopback and the program pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh
exec build/src/quorvel "$@"
