#!/usr/bin/env bash
# Starts the real program on a virtual X display (1024 x 768) with a few ports and chambers, two of
# them opened by auto-load, and saves a picture of the screen showing the main window at its size.
# Then saves one picture per controller model of its chamber window, connected to the simulator with
# live readings, drawn offscreen by the shell's test program: chamber-<model tag>.png beside the first
# picture (SHOT_WAIT_S: seconds of readings before the pictures, default 5).
# Usage: tests/shell/screenshot-main-window.sh [build folder] [picture file]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/screenshots/main-window.png}")
for prog in mervane32 mervane32-initdb mervane32-screengrab mervane32-sim tests_shell; do
  [ -x "$BUILD/bin/$prog" ] || { echo "build $BUILD/bin/$prog first" >&2; exit 1; }
done

HOME_DIR=$(mktemp -d)
trap 'rm -rf "$HOME_DIR"' EXIT
"$BUILD/bin/mervane32-initdb" "$HOME_DIR" >/dev/null
sqlite3 "$HOME_DIR/AppSysDBA.mde" <<'SQL'
UPDATE tblSSysOptions SET ShowSplashScreen = 0, AutoLoad = -1 WHERE APPID = 1;
INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName) VALUES (2, '1;9600,N,8,1;0;0', 'Bench 1');
INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName) VALUES (1, '5000;192.168.1.20', 'Lab North');
INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, StationID, CModeID,
                             LogSetup, AlarmSetup, Notes, AutoLoad)
SELECT 'OVEN A', 'Temperature oven', 4, 2, 1, 1, CModeID, '', '', '', -1
FROM tblSControllerModes WHERE ControllerID = 4 LIMIT 1;
INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, StationID, CModeID,
                             LogSetup, AlarmSetup, Notes, AutoLoad)
SELECT 'HUMIDITY 2', 'Humidity chamber', 4, 2, 1, 2, CModeID, '', '', '', -1
FROM tblSControllerModes WHERE ControllerID = 4 LIMIT 1;
INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, StationID, CModeID,
                             LogSetup, AlarmSetup, Notes, AutoLoad)
SELECT 'ALTITUDE 3', 'Altitude chamber', 4, 2, 1, 3, CModeID, '', '', '', 0
FROM tblSControllerModes WHERE ControllerID = 4 LIMIT 1;
SQL
mkdir -p "$(dirname "$OUT")"

export BUILD OUT HOME_DIR
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  log=$HOME_DIR/run.log
  MERVANE32_HOME=$HOME_DIR MERVANE32_AUTOANSWER=OK QT_QPA_PLATFORM=xcb \
    QT_LOGGING_RULES="mervane32.startup.debug=true" "$BUILD/bin/mervane32" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    grep -q "main window shown" "$log" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  grep -q "main window shown" "$log" || { echo "the main window did not come up:" >&2; cat "$log" >&2; kill $pid 2>/dev/null; exit 1; }
  # Let auto-load finish and the windows paint.
  sleep 2
  QT_QPA_PLATFORM=xcb "$BUILD/bin/mervane32-screengrab" "$OUT"
  rc=$?
  kill -TERM $pid 2>/dev/null
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -KILL $pid 2>/dev/null || true
  exit $rc
'
echo "saved $OUT"

SHOTS=$(dirname "$OUT")
MERVANE32_SCREENSHOT_DIR=$SHOTS MERVANE32_SCREENSHOT_WAIT_S=${SHOT_WAIT_S:-5} QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/tests_shell" --gtest_also_run_disabled_tests \
  --gtest_filter='ChamberDay.DISABLED_screenshotsOfEveryModelsWindow' >"$HOME_DIR/chambers.log" 2>&1 \
  || { echo "the chamber window pictures failed:" >&2; cat "$HOME_DIR/chambers.log" >&2; exit 1; }
echo "saved $SHOTS/chamber-<model>.png"
