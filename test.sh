#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: offscreen, on a private D-Bus session bus.
#   ./test.sh               the Release build users run (run.sh's build, with the tests), in build/
#   SANITIZE=1 ./test.sh    every test program built with AddressSanitizer (leaks included) and
#                           UndefinedBehaviorSanitizer, in build-sanitize/
# Arguments go to ctest (for example -R LoggingPage). SANITIZE_TESTS="core link" narrows the sanitizer
# build to those test folders while working on them; CI always runs them all.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
SANITIZE=${SANITIZE:-0}
CONFIG=()
if [ "$SANITIZE" = 1 ]; then
  BUILD=${BUILD_DIR:-build-sanitize}
  # The sanitizer build is compiled with -O1 whatever the type (see CMakeLists.txt); Debug keeps the
  # assertions on.
  TYPE=${BUILD_TYPE:-Debug}
  FOLDERS=${SANITIZE_TESTS:-}
  CONFIG=(-DMERVANE32_SANITIZE=ON "-DMERVANE32_SANITIZE_TESTS=${FOLDERS// /;}")
else
  BUILD=${BUILD_DIR:-build}
  TYPE=${BUILD_TYPE:-Release}
fi
# ccache, where the machine has it, makes rebuilds of other checkouts of the tree cheap.
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" "${LAUNCHER[@]}" "${CONFIG[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# The tests that hold wall time to an upper bound (label "timing", named in each folder's
# timing_tests.txt) run after the others, beside nothing but each other, so that no busy test
# stretches what they measure; each phase on a private session bus of its own.
run_tests() {
  local status=0
  dbus-run-session -- ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" -LE timing "$@" || status=$?
  dbus-run-session -- ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" -L timing "$@" || status=$?
  return "$status"
}

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
if [ "$SANITIZE" = 1 ]; then
  # Every finding (a memory error, a leak at exit, undefined behaviour) ends the program that made it,
  # test program or a program a test starts (the simulators, mervane32, ovelin), so its test fails.
  # Every report also lands in REPORTS, one file per program and process (log_exe_name), and any
  # report there fails the run, even one from a started program whose test passed: the run lists
  # them at its end. AddressSanitizer (memory errors, leaks) and UndefinedBehaviorSanitizer are
  # separate runtimes with options of their own, so each is given the folder (the second's log_path
  # takes effect through tests/support/sanitizers/UbsanReportFile.cpp, linked into every program).
  REPORTS=$XDG_RUNTIME_DIR/sanitizer-reports
  mkdir "$REPORTS"
  SUPP=$PWD/tests/support/sanitizers
  # Options already set are kept after these and win: ASAN_OPTIONS=fast_unwind_on_malloc=0 gives a
  # leak's whole allocation stack through Qt's frames (slower).
  export ASAN_OPTIONS=abort_on_error=1:strict_string_checks=1:detect_leaks=1:log_path=$REPORTS/asan:log_exe_name=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
  export LSAN_OPTIONS=suppressions=$SUPP/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$SUPP/ubsan.supp:log_path=$REPORTS/ubsan:log_exe_name=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
  status=0
  run_tests "$@" || status=$?
  if [ -n "$(ls -A "$REPORTS")" ]; then
    for f in "$REPORTS"/*; do
      echo "=== sanitizer report ${f##*/}"
      cat "$f"
    done
    echo "The sanitizers found $(ls "$REPORTS" | wc -l) fault(s): the reports are above."
    status=1
  fi
  exit "$status"
fi
run_tests "$@"
