#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Idempotent and
# non-interactive: packages already present are left alone, and apt-get update runs once,
# only when something is missing.
set -euo pipefail

packages=(
  # toolchain and build
  g++ cmake ninja-build pkg-config git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # engine libraries
  libbullet-dev librecast-dev libsqlite3-dev libsodium-dev nlohmann-json3-dev libstb-dev
  libsdl2-dev libepoxy-dev libcurl4-openssl-dev
  # decoders for downloaded pictures
  libpng-dev libturbojpeg0-dev
  # font covering Latin with accents, Cyrillic, Chinese and Japanese
  fonts-wqy-microhei
  # virtual display and software OpenGL for headless screenshots
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  # local HTTPS server and certificates for the download tests
  openssl python3 ca-certificates
  # opening web pages from the game
  xdg-utils
  # --video: encoding the rendered frames (H.264 / VP9) and ffprobe to check the files
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev ffmpeg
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
echo "installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
