#!/usr/bin/env bash
# Saves pictures of Ovelin's set-up pages (Recipients, Comm Setup, Alarm Setup, Alarm Priority) and of
# the panels laid over them, drawn offscreen by the alert server's own test program.
# Usage: tests/alertserver/screenshot-setup.sh [build folder] [picture folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/screenshots}")
[ -x "$BUILD/bin/tests_alertserver" ] || { echo "build $BUILD/bin/tests_alertserver first" >&2; exit 1; }
MERVANE32_SCREENSHOT_DIR=$OUT QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/tests_alertserver" --gtest_also_run_disabled_tests \
  --gtest_filter='SetupFixture.DISABLED_screenshotsOfTheSetupPages'
echo "saved $OUT/setup-*.png and $OUT/panel-*.png"
