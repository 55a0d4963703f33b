#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
# A fresh minimal Debian 12 lacks some that other machines happen to have: zlib1g-dev
# (libxlsxwriter links -lz), python3-pil (openpyxl reads a workbook's pictures only with
# it) and qt6-translations-l10n (Qt's own dialogs in French).
set -euo pipefail
paquets=(g++ cmake ninja-build pkg-config make
  qt6-base-dev qt6-serialport-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-translations-l10n
  libqcustomplot-dev libqcustomplot2.1-qt6 libxlsxwriter-dev zlib1g-dev
  libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  fonts-roboto fonts-crosextra-carlito fonts-liberation
  xvfb xauth openbox util-linux python3 python3-openpyxl python3-pil)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "Il faut être root (ou avoir sudo) pour installer : ${manquants[*]}" >&2
      exit 1
    }
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
