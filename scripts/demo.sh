#!/usr/bin/env bash
# The demonstration: a program folder with one chamber of each controller model, each talking over
# TCP/IP to a simulated controller of its model, and Mervane32 started on that folder. The chambers
# open at start (auto-load); press Connect in a chamber window to see its readings live.
#
#   scripts/demo.sh            (run.sh --demo builds first, then runs this)
#
# BUILD names the build folder (default build-release); MERVANE32_DEMO_HOME the program folder
# (default <build>/demo). Its configuration database is made afresh on every run, because the
# simulators listen on new ports each time; the data log and the support database are kept.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-release}
BIN=$PWD/$BUILD/bin
DEMO=${MERVANE32_DEMO_HOME:-$PWD/$BUILD/demo}
for p in mervane32 mervane32-initdb mervane32-sim; do
  [ -x "$BIN/$p" ] || { echo "demo: $BIN/$p is missing; run ./run.sh --demo to build it" >&2; exit 1; }
done
mkdir -p "$DEMO/sim"
rm -f "$DEMO/AppSysDBA.mde"
"$BIN/mervane32-initdb" "$DEMO" >/dev/null
DB=$DEMO/AppSysDBA.mde

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# One chamber per model: controller id, method id (1 TCP/IP, 5 TCP/IP through a converter, 6 Modbus
# TCP), chamber mode (1 temperature, 5 temperature/humidity), simulator mode, name.
CHAMBERS=(
  "1 1 5 ascii-tcp Tavrel 3 humidity chamber"
  "2 6 5 modbus-tcp Tavrel 4 humidity chamber"
  "3 1 5 ascii-tcp Tavrel 5 humidity chamber"
  "4 1 1 ascii-tcp Watlow 942 oven"
  "5 5 1 ascii-tcp Partlow MIC1460 oven"
  "6 5 5 ascii-tcp Yokogawa humidity chamber"
  "7 6 1 modbus-tcp Watlow F4 temperature chamber"
  "8 1 5 ascii-tcp Thermotron 4800 humidity chamber"
)

sql="UPDATE tblSSysOptions SET AutoLoad = -1, ShowSplashScreen = 0, EnableChanges = -1 WHERE APPID = 1;"
for c in "${CHAMBERS[@]}"; do
  read -r model method mode simmode name <<<"$c"
  log=$DEMO/sim/model-$model.log
  # The log exists before the simulator starts: the background redirect may not have made it by the
  # time the loop below first reads it.
  : >"$log"
  "$BIN/mervane32-sim" --mode "$simmode" --listen 0 --db "$DB" --model "$model" --rate 0.5 \
    </dev/null >"$log" 2>&1 &
  pids+=($!)
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^LISTENING \([0-9]*\)$/\1/p' "$log" 2>/dev/null || true)
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "demo: the simulator of model $model did not start:" >&2; cat "$log" >&2; exit 1; }
  sql+="INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName) VALUES ($method, '$port;127.0.0.1', 'Demo $model');"
  sql+="INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, StationID,
        CModeID, AutoLoad) VALUES ('$name', 'Simulated controller on port $port', $model, $method,
        (SELECT max(ComPortID) FROM tblSCommPortList), 1,
        (SELECT CModeID FROM tblSControllerModes WHERE ControllerID = $model AND ProgramID = $mode), -1);"
  echo "demo: $name -> simulator on 127.0.0.1:$port (log $log)"
done
sqlite3 "$DB" "$sql"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<TXT
There is no display to show Mervane32 on. Run the demonstration from a desktop session, or on a
virtual display:
    BUILD=$BUILD xvfb-run -a $0
TXT
  exit 0
fi
MERVANE32_HOME=$DEMO "$BIN/mervane32" "$@"
