#!/usr/bin/env bash
# The source entries that tools/install-deps.sh derives from binary entries: each keeps the repository,
# the suite, the component and the signing key of the entry it comes from.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../install-deps.sh
source "$here/../../install-deps.sh"

failures=0
check() {
  local name=$1 expected=$2 actual=$3
  if [ "$expected" != "$actual" ]; then
    echo "FAIL $name"
    echo "--- expected"; echo "$expected"
    echo "--- actual"; echo "$actual"
    failures=$((failures + 1))
  fi
}

check "deb822 entry with a key file" "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
  "$(source_stanza http://deb.debian.org/debian bookworm main "$here/debian.sources" 1)"

check "deb822 entry with an inline key" "Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7Xr
 -----END PGP PUBLIC KEY BLOCK-----" \
  "$(source_stanza http://deb.debian.org/debian-security bookworm-security main "$here/debian.sources" 2)"

check "one-line entry without options" "Types: deb-src
URIs: http://ftp.example.org/debian
Suites: bookworm
Components: main" \
  "$(source_stanza http://ftp.example.org/debian bookworm main "$here/sources.list" 2)"

check "one-line entry with a key option" "Types: deb-src
URIs: http://apt.example.org/debian
Suites: stable
Components: main
Signed-By: /etc/apt/keyrings/example.gpg" \
  "$(source_stanza http://apt.example.org/debian stable main "$here/sources.list" 3)"

check "an entry nobody could locate" "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main" "$(source_stanza http://deb.debian.org/debian bookworm main "" "")"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all source entries derived as expected"
