#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the test peers need, when any is missing.
set -euo pipefail
PKGS=(cmake g++ ninja-build qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-serialport-dev
      qt6-serialbus-dev qt6-charts-dev libgtest-dev libgmock-dev libbenchmark-dev dbus xvfb xauth
      python3-pymodbus python3-serial-asyncio python3-aiosmtpd sqlite3 libsqlite3-dev libtiff-dev faketime
      fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root to install: ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
