#!/usr/bin/env bash
# Installs the packages pinned by SRC's lock file from npm into DIR of the build tree, once
# for each lock file: puppeteer-core and axe-core, or with PACKAGE (the one whose presence
# says it is done) another set, such as Lighthouse's. The browser is Debian's chromium:
# puppeteer's own download stays off, and no package runs an install script.
#   install_puppeteer.sh SRC DIR [PACKAGE]
set -euo pipefail
src=$1 dir=$2 package=${3:-puppeteer-core}
mkdir -p "$dir"
if cmp -s "$src/package-lock.json" "$dir/package-lock.json" &&
  [[ -f $dir/node_modules/$package/package.json ]]; then
  echo "$package $(node -p 'require(require("path").resolve(process.argv[1])).version' \
    "$dir/node_modules/$package/package.json") is installed"
  exit 0
fi
cp "$src/package.json" "$src/package-lock.json" "$dir/"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$dir" --no-audit --no-fund --ignore-scripts
