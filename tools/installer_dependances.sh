#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail
paquets=(g++ cmake ninja-build pkg-config make
  qt6-base-dev qt6-serialport-dev qt6-svg-dev libgl-dev libxcb1-dev
  libqcustomplot-dev libqcustomplot2.1-qt6 libxlsxwriter-dev
  libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  fonts-roboto fonts-crosextra-carlito fonts-liberation
  xvfb xauth python3 python3-openpyxl)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
