#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vorrel need.
# Idempotent; run as root. Skips apt entirely when everything is already present; otherwise
# says what it installs and keeps apt's output in build/logs/install-deps.log.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libicu-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  llvm-14
  xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick
  fonts-urw-base35 fonts-ipafont-gothic
  libxcb1-dev
  util-linux
  x11-apps libxcb-damage0-dev libxcb-xfixes0-dev
  faketime tesseract-ocr tesseract-ocr-eng
  tzdata
)
# llvm-14 brings llvm-symbolizer, which turns addresses in sanitizer and fuzzer reports into
# functions and lines (clang only recommends it, and recommendations are not installed).

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi

log="$(log_path install-deps)"
echo "install-deps: installing ${#missing[@]} packages and what they need (log: $log)"
export DEBIAN_FRONTEND=noninteractive
install() {
  apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
}
run_logged "$log" install >&2
