#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
# The tests may reach nothing but the loopback: as root, where a network namespace can be made, they run in
# one of their own with only the loopback up, so a test that reaches out fails instead of passing by luck.
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null && command -v ip >/dev/null; then
    unshare -n sh -c 'ip link set lo up && exec ctest --preset default -j "$(nproc)"'
else
    ctest --preset default -j "$(nproc)"
fi
