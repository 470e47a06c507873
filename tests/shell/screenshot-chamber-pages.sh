#!/usr/bin/env bash
# Saves pictures of a chamber window connected to a simulated controller: its Graph page after a few
# seconds of readings and its Logging page, drawn offscreen by the shell's test program.
# Usage: tests/shell/screenshot-chamber-pages.sh [build folder] [picture folder] [seconds of readings]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/screenshots}")
[ -x "$BUILD/bin/tests_shell" ] || { echo "build $BUILD/bin/tests_shell first" >&2; exit 1; }
MERVANE32_SCREENSHOT_DIR=$OUT MERVANE32_SCREENSHOT_WAIT_S=${3:-10} QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/tests_shell" --gtest_also_run_disabled_tests \
  --gtest_filter='ChamberLogging.DISABLED_screenshotsOfTheChartAndLoggingPages'
echo "saved $OUT/chamber-graph.png, chamber-logging.png"
