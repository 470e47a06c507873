#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: offscreen, on a private D-Bus session bus.
# SANITIZE=1 builds into its own folder (build-sanitize) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests there; any finding fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
SANITIZE=${SANITIZE:-0}
CONFIG=()
TARGETS=()
if [ "$SANITIZE" = 1 ]; then
  BUILD=${BUILD_DIR:-build-sanitize}
  # The test folders to build and run (SANITIZE_TESTS="core link" for others); the default is in
  # CMakeLists.txt.
  CONFIG=(-DMERVANE32_SANITIZE=ON)
  if [ -n "${SANITIZE_TESTS:-}" ]; then CONFIG+=("-DMERVANE32_SANITIZE_TESTS=${SANITIZE_TESTS// /;}"); fi
  # Every finding (a memory error, a leak, undefined behaviour) stops the program with a report.
  export ASAN_OPTIONS=abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  BUILD=${BUILD_DIR:-build}
fi
# ccache, where the machine has it, makes rebuilds of other checkouts of the tree cheap.
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Debug} "${LAUNCHER[@]}" "${CONFIG[@]}" >/dev/null
if [ "$SANITIZE" = 1 ]; then
  # Only the chosen test programs and what they need, not the whole program.
  for f in $(sed -n 's/^MERVANE32_SANITIZE_TESTS:STRING=//p' "$BUILD/CMakeCache.txt" | tr ';' ' '); do
    [ -d "tests/$f" ] && TARGETS+=("tests_$f")
  done
  cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"
else
  cmake --build "$BUILD" -j"$(nproc)"
fi
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "$@"
