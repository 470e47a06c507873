#!/usr/bin/env bash
# Saves pictures of the profile editor (edit view, graph view, set-up page), of a question in the
# message dialog and of the Save dialog, drawn offscreen by the editor's own test program.
# Usage: tests/profiles/screenshot-editor.sh [build folder] [picture folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/screenshots}")
[ -x "$BUILD/bin/tests_profiles" ] || { echo "build $BUILD/bin/tests_profiles first" >&2; exit 1; }
MERVANE32_SCREENSHOT_DIR=$OUT QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/tests_profiles" --gtest_also_run_disabled_tests \
  --gtest_filter='EditorFixture.DISABLED_screenshotsOfTheEditorViews'
echo "saved $OUT/editor-edit.png, editor-graph.png, editor-setup.png, msgbox.png, editor-save.png"
