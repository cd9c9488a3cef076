#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vorrel need.
# Idempotent; run as root. Skips apt entirely when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  xvfb openbox xdotool wmctrl x11-utils imagemagick
  fonts-urw-base35 fonts-ipafont-gothic
  libxcb1-dev
  util-linux
  x11-apps libxcb-damage0-dev libxcb-xfixes0-dev
  faketime tesseract-ocr tesseract-ocr-eng
  tzdata locales
)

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

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
