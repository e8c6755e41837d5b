# Sourced by ./test and ./run: installs the Debian packages the build needs, only those
# that are missing. Needs root (or sudo) the first time on a fresh machine.
pelliver_packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev unzip zip python3
  libsecret-1-dev libcurl4-openssl-dev libssl-dev openssl qt6-base-dev libqt6svg6)
pelliver_missing=()
for p in "${pelliver_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || pelliver_missing+=("$p")
done
if [ ${#pelliver_missing[@]} -gt 0 ]; then
  echo "Installing: ${pelliver_missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${pelliver_missing[@]}"
fi
