#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tresk needs, and
# makes the German locale that the decimal-comma tests run under.
# Idempotent: packages already present are left alone, the package lists are
# refreshed only when something is missing, and the locale is generated only
# when the system lacks it. When another program holds the package manager's
# locks, the script waits for them instead of failing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  libeigen3-dev libgsl-dev
  libcsv-dev libmuparser-dev
  qt6-base-dev fonts-liberation2 fonts-dejavu-core
  libudunits2-dev
  libpugixml-dev
  libsqlite3-dev
  zlib1g-dev libminizip-dev libmspack-dev
  gcab cabextract unzip
  python3-openpyxl libxlsxwriter-dev
  poppler-utils
  gettext
  locales
  zlib1g-dev libssl-dev libxxhash-dev libspdlog-dev
  libcurl4-openssl-dev curl
  libzip-dev
  libre2-dev
)
test_locale=de_DE.UTF-8

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# apt-get waits this long (seconds) for the dpkg locks; its messages are read
# below, so they must be untranslated.
apt_get=("${sudo_cmd[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)

# apt-get does not wait for the package lists' lock that "update" takes:
# try again while another program holds it.
update_package_lists() {
  local output
  for _ in $(seq 180); do
    if output=$("${apt_get[@]}" update -qq 2>&1); then
      return 0
    fi
    if ! grep -q "Could not get lock" <<<"$output"; then
      echo "$output" >&2
      return 1
    fi
    echo "waiting for another program to release the package lists" >&2
    sleep 5
  done
  echo "$output" >&2
  return 1
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  update_package_lists
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# locale -a spells the locale "de_DE.utf8". The locale is listed in
# /etc/locale.gen, so a later locale-gen keeps it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if ! grep -q "^$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
