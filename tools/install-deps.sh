#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the benchmarks need, and fetches the
# Debian source packages that the build compiles itself. Idempotent, and quick when everything is present.
#   tools/install-deps.sh            install and fetch
#   tools/install-deps.sh --dry-run  print what it would install, fetch and add, and change nothing
#
# luabind: Debian's binary package is built for another Lua version and cannot link with LuaJIT, so the
# build compiles luabind from Debian's source package (cmake/Luabind.cmake). The source is unpacked, with
# Debian's patches applied, into $VANT_DEPS_DIR/luabind (default ~/.cache/vant-deps/luabind), where the
# build looks for it. When the machine's apt configuration has no source entry that offers it, the entry
# is derived from the one that offers Debian's binary package and written to a private apt list under
# $VANT_DEPS_DIR/apt: the machine's own apt configuration is never changed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache mold time
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-thread-dev libboost-chrono-dev libboost-container-dev libboost-stacktrace-dev
  libzstd-dev zlib1g-dev llvm-14-dev libpcg-cpp-dev libfmt-dev libpugixml-dev
  # Lua: the virtual machine, and dpkg-source to unpack luabind's source package.
  libluajit-5.1-dev dpkg-dev
  # Benchmarks only: a second peer of the global allocator.
  libmimalloc-dev
)

dry_run=0
deps_dir=${VANT_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vant-deps}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

say() { echo "install-deps: $*"; }

apt_update() {
  if ((dry_run)); then
    say "would run: ${sudo_cmd[*]} apt-get update"
  else
    "${sudo_cmd[@]}" apt-get update -qq
  fi
}

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  if ((dry_run)); then
    say "would install: ${missing[*]}"
    return 0
  fi
  echo "Installing: ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The "Signed-By" value of one apt source entry, with its continuation lines, or nothing.
#   signed_by_of <file> <entry>
# A ".sources" file (deb822) counts its entries by stanza, from 1; a one-line ".list" file by line.
signed_by_of() {
  local file=$1 entry=$2
  case "$file" in
    *.sources)
      awk -v want="$entry" '
        BEGIN { stanza = 1; open = 0 }
        /^[ \t]*$/ { if (open) { stanza++; open = 0 }; taking = 0; next }
        /^#/ { next }
        { open = 1 }
        stanza == want && /^[ \t]/ && taking { print; next }
        { taking = 0 }
        stanza == want && tolower($0) ~ /^signed-by:/ { print; taking = 1 }
      ' "$file" | sed '1s/^[^:]*:[ \t]*/Signed-By: /; 1s/[ \t]*$//'
      ;;
    *)
      sed -n "${entry}p" "$file" | sed -n 's/.*\[\([^]]*\)\].*/\1/p' | tr ' ' '\n' |
        sed -n 's/^signed-by=\(.*\)/Signed-By: \1/p'
      ;;
  esac
}

# The deb822 source entry for one repository, keeping the binary entry's signing key.
#   source_stanza <uri> <suite> <component> <file> <entry>
source_stanza() {
  local uri=$1 suite=$2 component=$3 file=$4 entry=$5
  echo "Types: deb-src"
  echo "URIs: $uri"
  echo "Suites: $suite"
  echo "Components: $component"
  if [ -n "$file" ] && [ -r "$file" ]; then
    signed_by_of "$file" "$entry"
  fi
}

# Derives the source entry of the repository that offers a binary package, from the machine's apt
# configuration; fails when no configured repository offers it.
derive_source_entry() {
  local binary=$1 offer uri rest dist suite component where
  offer=$(apt-cache madison "$binary" 2>/dev/null | awk -F' [|] ' '$3 ~ / Packages$/ { print $3; exit }')
  [ -n "$offer" ] || return 1
  # "http://deb.debian.org/debian bookworm/main amd64 Packages"
  uri=${offer%% *}
  rest=${offer#* }
  dist=${rest%% *}
  suite=${dist%%/*}
  component=${dist#*/}
  [ "$component" != "$dist" ] || return 1
  where=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT) $(SOURCESENTRY)' 2>/dev/null |
    awk -v site="$uri" -v suite="$suite" -v component="$component" \
      '$1 == site && $2 == suite && $3 == component { print $4; exit }')
  source_stanza "$uri" "$suite" "$component" "${where%:*}" "${where##*:}"
}

# Unpacks the source package (Debian's patches applied) into <dest>, through apt.
#   fetch_source_package <source package> <binary package> <dest>
fetch_source_package() {
  local name=$1 binary=$2 dest=$3 stanza="" tmp apt_private=() dsc version
  if [ -f "$dest/.vant-source" ]; then
    ((dry_run)) && say "$(cat "$dest/.vant-source") is unpacked in $dest"
    return 0
  fi
  if ! apt-cache showsrc "$name" 2>/dev/null | grep -q "^Package: $name\$"; then
    if ! stanza=$(derive_source_entry "$binary"); then
      apt_update
      if ! apt-cache showsrc "$name" 2>/dev/null | grep -q "^Package: $name\$"; then
        stanza=$(derive_source_entry "$binary") || {
          say "no configured apt repository offers $binary: cannot derive the source entry of $name" >&2
          ((dry_run)) && return 0
          return 1
        }
      fi
    fi
  fi

  local state=$deps_dir/apt
  if [ -n "$stanza" ]; then
    apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$state/sources.list.d"
      -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
      -o Dir::Etc::Preferences=/dev/null -o "Dir::Etc::PreferencesParts=$state/preferences.d")
    # Root downloads as root: the private folders are not the sandbox user's.
    if [ "$(id -u)" -eq 0 ]; then apt_private+=(-o APT::Sandbox::User=root); fi
  fi
  if ((dry_run)); then
    if [ -n "$stanza" ]; then
      say "no apt source entry offers $name; would add this one to $state/sources.list.d/vant-src.sources:"
      echo "$stanza" | sed 's/^/    /'
      say "would run: apt-get <private apt folders> update; apt-get <private apt folders> source $name"
    else
      say "would run: apt-get source $name (the machine's source entries offer it)"
    fi
    say "would unpack it into $dest"
    return 0
  fi

  if [ -n "$stanza" ]; then
    mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial" "$state/preferences.d"
    echo "$stanza" >"$state/sources.list.d/vant-src.sources"
    apt-get "${apt_private[@]}" update -qq
  fi
  tmp=$(mktemp -d "$deps_dir/.fetch.XXXXXX")
  if ! (cd "$tmp" && apt-get "${apt_private[@]}" source -qq "$name" >/dev/null); then
    rm -rf "$tmp"
    say "apt-get source $name failed" >&2
    return 1
  fi
  dsc=$(ls "$tmp/${name}_"*.dsc)
  version=$(basename "$dsc" .dsc)
  version=${version#"${name}_"}
  rm -rf "$dest"
  mv "$tmp/$(find "$tmp" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | head -n 1)" "$dest"
  rm -rf "$tmp"
  echo "$name $version" >"$dest/.vant-source"
  say "unpacked $name $version into $dest"
}

main() {
  if [ "${1:-}" = "--dry-run" ]; then dry_run=1; fi
  install_packages
  if ((dry_run)); then
    fetch_source_package luabind libluabind-dev "$deps_dir/luabind"
    return 0
  fi
  mkdir -p "$deps_dir"
  # Several trees may share the folder.
  exec 9>"$deps_dir/.lock"
  flock 9
  fetch_source_package luabind libluabind-dev "$deps_dir/luabind"
}

# Sourced by the tests of the entry derivation, run otherwise.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
