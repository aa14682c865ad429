# Shared by the scripts beside it: the Debian packages, and the build. Not run by itself.

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libtomlplusplus-dev libcli11-dev librsvg2-dev libstb-dev fonts-play
  libgtest-dev libgmock-dev libbenchmark-dev
)

# install_packages NAME...: installs those that are missing.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian; make sure that you have the equivalents of: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  apt_get_waiting "${as_root[@]}" apt-get update -qq
  apt_get_waiting "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt_get_waiting COMMAND...: runs an apt-get command line, and while another one (an automatic
# update, or a second script of ours) holds the package manager's locks, waits for it. apt-get
# waits for dpkg's own lock when asked to, but gives up at once on those of its lists and its
# download cache, so those are tried again until ten minutes have passed.
apt_get_waiting() {
  local deadline=$((SECONDS + 600)) errors status
  while true; do
    status=0
    { errors=$("$@" -o DPkg::Lock::Timeout=600 2>&1 >&3 3>&-) || status=$?; } 3>&1
    if ((status == 0)); then
      [[ -z $errors ]] || echo "$errors" >&2
      return 0
    fi
    if [[ $errors != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
      echo "$errors" >&2
      return "$status"
    fi
    echo "Waiting for another install to finish..." >&2
    sleep 5
  done
}

# build_preset PRESET [TARGET...]
build_preset() (
  cd "$project"
  local preset=$1
  shift
  # Configured each time, not only the first: a folder set up outside CI would otherwise keep
  # building with warnings allowed, and pass here what CI refuses.
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
)

# The atlas is baked by a native tool, so the site needs both builds.
build_site() {
  install_packages "${build_packages[@]}" emscripten python3
  build_preset release atlas
  build_preset web
}
