#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  juce-modules-source juce-tools
  libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev libsndfile1-dev
  libcurl4-gnutls-dev
  libasound2-dev libjack-jackd2-dev jackd2
  libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxtst-dev libgl-dev
  nlohmann-json3-dev liblz4-dev libfftw3-dev
  libgtest-dev libgmock-dev
  xvfb xauth openbox x11-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
