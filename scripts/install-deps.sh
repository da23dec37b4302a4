#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only what is missing.
# Safe to run again and again: apt-get is called only when something is absent.
# "install-deps.sh --list" prints the package names, one a line, and installs nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-serialport-dev xvfb xauth
  qt6-translations-l10n
  fonts-liberation2 poppler-utils
  librsvg2-bin dpkg-dev desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin
  file appstream man-db
  gtkwave
)

if [[ ${1:-} == --list ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
