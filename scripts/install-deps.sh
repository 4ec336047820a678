#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running the client need.
# Idempotent: it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang lld libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n libgl-dev
  libicu-dev nlohmann-json3-dev libqrencode-dev libssl-dev libsecret-1-dev libcpp-httplib-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk xvfb xauth imagemagick x11-utils libxcb1-dev python3-minimal
  dbus-daemon python3-dbus python3-gi
  g++-mingw-w64-x86-64 wine wine64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
