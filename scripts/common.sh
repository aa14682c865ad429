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
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [TARGET...]
build_preset() (
  cd "$project"
  local preset=$1
  shift
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
  cmake --build --preset "$preset" ${1:+--target "$@"}
)

# The atlas is baked by a native tool, so the site needs both builds.
build_site() {
  install_packages "${build_packages[@]}" emscripten python3
  build_preset release atlas
  build_preset web
}
