#!/usr/bin/env bash
# Installs the Debian packages Tumbleway builds and runs with. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libglm-dev nlohmann-json3-dev
  libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri libstb-dev libspdlog-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-core fontconfig
  libfontconfig-dev libharfbuzz-dev libharfbuzz-bin python3-fonttools clang-format clang-14
  libclang-rt-14-dev libicu-dev sox libsox-fmt-base espeak-ng lld
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
