# shellcheck shell=bash
# Sourced by the scripts that make packages: what makes an archive the same bit for bit
# whoever makes it, wherever and whenever.

# Every time stamp in the packages is SOURCE_DATE_EPOCH: the last commit's time unless set
# (https://reproducible-builds.org/specs/source-date-epoch/). The toolchain's strip and
# CPack read it too.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct) || {
    echo "not a git clone: set SOURCE_DATE_EPOCH to the release's time" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH
# Zip entries hold local times.
export TZ=UTC

# normalize_zip ZIP: entries in name order, each with SOURCE_DATE_EPOCH's time and mode 644
# (755 for folders and programs), whatever the umask and the file system's order.
normalize_zip() {
  strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$1"
}
