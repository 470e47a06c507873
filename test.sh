#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: offscreen, on a private D-Bus session bus.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
# ccache, where the machine has it, makes rebuilds of other checkouts of the tree cheap.
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Debug} "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "$@"
