#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vorrel need.
# Idempotent; run as root. Skips apt entirely when everything is already present; otherwise
# says how many packages it installs, then every ten seconds how far it has come, and keeps
# apt's output in build/logs/install-deps.log.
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
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: ${#missing[@]} of the packages Vorrel needs are missing; updating the package lists (apt's output: $log)"
run_logged "$log" apt-get update -q >&2 || exit

# apt brings what the named packages need as well: many times more packages than are named.
plan_status=0
plan="$(apt-get install -s -q --no-install-recommends "${missing[@]}" </dev/null 2>&1)" || plan_status=$?
printf '%s\n' "$plan" >>"$log"
if [ "$plan_status" -ne 0 ]; then
  echo "    failed with exit status $plan_status" >&2
  show_log "$log" >&2
  exit "$plan_status"
fi
to_install="$(grep -c '^Inst ' <<<"$plan")" || true
echo "install-deps: installing $to_install packages: the ${#missing[@]} missing ones and what they need"

# follow_apt: copies apt's output into the log and says, every ten seconds and at the end, how
# far the installation has come.
follow_apt() {
  local line downloaded=0 unpacked=0 set_up=0 next_report=$((SECONDS + 10))
  report() {
    echo "install-deps: $downloaded downloaded, $unpacked of $to_install unpacked, $set_up of $to_install set up ($SECONDS s)"
  }
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case "$line" in
      Get:*) downloaded=$((downloaded + 1)) ;;
      "Unpacking "*) unpacked=$((unpacked + 1)) ;;
      "Setting up "*) set_up=$((set_up + 1)) ;;
    esac
    if ((SECONDS >= next_report)); then
      report
      next_report=$((SECONDS + 10))
    fi
  done
  report
}

status=0
apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null 2>&1 | follow_apt || status=$?
if [ "$status" -ne 0 ]; then
  echo "    failed with exit status $status" >&2
  show_log "$log" >&2
  exit "$status"
fi
