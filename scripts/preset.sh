# shellcheck shell=bash
# Sourced by the scripts: configuring and building a preset, the same way everywhere.
# Under CI every build treats warnings as errors, the packages' builds included.

# configure_preset PRESET [cmake options]. With GOMOKU_CONFIGURE_FRESH set (scripts/release),
# the cache is made anew, so that nothing set earlier by hand stays.
configure_preset() {
  local preset=$1
  shift
  cmake --preset "$preset" ${GOMOKU_CONFIGURE_FRESH:+--fresh} \
    ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON} "$@" >/dev/null
}

# build_preset PRESET [cmake options]: configures, builds, and checks a second build has
# nothing left to do (scripts/build).
build_preset() {
  configure_preset "$@"
  scripts/build "$1" >&2
}

# build_site [cmake options]: the browser edition's folder of static files, build/web/site.
build_site() {
  configure_preset web "$@"
  cmake --build --preset web --target site >&2
}
