#!/usr/bin/env bash
# Installs what is missing, builds (Release), creates the databases beside the program when absent,
# and starts Mervane32. With --demo it starts the demonstration instead: one chamber of each
# controller model against the controller simulator, in a program folder of its own (scripts/demo.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build-release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERVANE32_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
if [ "${1:-}" = "--demo" ]; then
  shift
  BUILD=$BUILD exec scripts/demo.sh "$@"
fi
HOME_DIR=${MERVANE32_HOME:-$PWD/$BUILD/bin}
"$BUILD/bin/mervane32-initdb" "$HOME_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<TXT
Mervane32 is built in $BUILD/bin and its databases are in $HOME_DIR,
but there is no display to show its windows on. Run it from a desktop session:
    MERVANE32_HOME=$HOME_DIR $BUILD/bin/mervane32
or on a virtual display:
    MERVANE32_HOME=$HOME_DIR xvfb-run -a $BUILD/bin/mervane32
TXT
  exit 0
fi
MERVANE32_HOME=$HOME_DIR exec "$BUILD/bin/mervane32" "$@"
