#!/usr/bin/env bash
# Installs the pinned puppeteer-core and axe-core from npm into DIR of the build tree, once
# for each lock file. The browser is Debian's chromium: puppeteer's own download stays off, and no package
# runs an install script.
set -euo pipefail
src=$1 dir=$2
mkdir -p "$dir"
if cmp -s "$src/package-lock.json" "$dir/package-lock.json" &&
  [[ -f $dir/node_modules/puppeteer-core/package.json ]]; then
  echo "puppeteer-core $(node -p 'require(require("path").resolve(process.argv[1])).version' \
    "$dir/node_modules/puppeteer-core/package.json") is installed"
  exit 0
fi
cp "$src/package.json" "$src/package-lock.json" "$dir/"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$dir" --no-audit --no-fund --ignore-scripts
