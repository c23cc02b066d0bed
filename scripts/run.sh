#!/usr/bin/env bash
# Sets everything up, builds, and starts Cofferly with the supplied data file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/bin/cofferly
