#!/usr/bin/env bash
# Sets up the machine, builds, and runs the app on the headless device.
# Arguments go to build/vorsel (for example a device script, or --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build
exec build/vorsel "$@"
