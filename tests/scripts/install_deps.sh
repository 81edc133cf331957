#!/usr/bin/env bash
# Runs scripts/install-deps against a stand-in dpkg-query and apt-get: for each set of installed
# JACK packages it must name the JACK headers and server that go with it and forbid apt to remove
# anything.
set -euo pipefail
script="$(dirname "$0")/../../scripts/install-deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/sh
for p in $INSTALLED; do [ "$p" = "$3" ] && { printf 'install ok installed'; exit 0; }; done
exit 1
SH
cat >"$work/bin/apt-get" <<'SH'
#!/bin/sh
[ "$1" = update ] || echo "$*" >>"$APT_LOG"
SH
printf '#!/bin/sh\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

check() {
  local installed=$1 expected=$2 forbidden=$3
  : >"$work/apt.log"
  INSTALLED="$installed" APT_LOG="$work/apt.log" PATH="$work/bin:$PATH" "$script" 2>/dev/null
  local args
  args=$(cat "$work/apt.log")
  case " $args " in *" $expected "*) ;; *) echo "[$installed] does not install $expected: $args"; exit 1;; esac
  case " $args " in *" $forbidden "*) echo "[$installed] installs $forbidden: $args"; exit 1;; esac
  case " $args " in *" --no-remove "*) ;; *) echo "[$installed] may remove packages: $args"; exit 1;; esac
}

check "" libjack-jackd2-dev libjack-dev
check "libjack-jackd2-0" libjack-jackd2-dev libjack-dev
check "libjack0" libjack-dev libjack-jackd2-dev
check "" jackd2 jackd1
check "libjack0" jackd1 jackd2
echo "install-deps names the matching JACK headers and never removes"
