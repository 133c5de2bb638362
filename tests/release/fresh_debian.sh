#!/usr/bin/env bash
# The README's commands on a fresh minimal Debian: a root made by mmdebstrap (variant apt: the
# essential packages and apt, as a container image has them) from the archive that this
# machine's apt already uses, the checkout copied in, then, inside it, what the README tells a
# newcomer: `apt-get update`, `apt-get install make sudo`, then the README's two commands, either
# as root or as a user who has sudo (no locale set, as `su -` leaves): `make play`, which must
# install and build the game with no CMake warning (no GoogleTest yet) and start it (which, its
# input being no terminal, says so and ends), then `make deps test`. A command given runs instead
# of the two.
#   tests/release/fresh_debian.sh SUITE [root|user] [command...]
# SUITE is trixie or bookworm; CI=true is passed on, so that nothing is skipped for want of a
# package. The root lives in a scratch folder under /var/tmp (KEEP=folder keeps it there) and the
# chroot in a mount and process namespace of its own, so that its mounts and processes end with it.
# Needs root and mmdebstrap.
set -euo pipefail
suite=${1:?usage: $0 trixie|bookworm [root|user] [command...]}
who=${2:-user}
shift $(($# < 2 ? $# : 2))
command=${*:-}
src=$(cd "$(dirname "$0")/../.." && pwd)

[ "$(id -u)" = 0 ] || { echo "fresh_debian: needs root (mmdebstrap, chroot)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "fresh_debian: needs mmdebstrap (apt-get install mmdebstrap)" >&2; exit 2; }
case $who in root | user) ;; *) echo "fresh_debian: root or user, not '$who'" >&2; exit 2 ;; esac

# The archive's address as this machine's apt has it (deb822 .sources or one-line lists): the
# first source of Debian itself, and its security archive where there is one.
aptUris() {
    {
        awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i }' /etc/apt/sources.list.d/*.sources 2>/dev/null
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z+]+:\/\//) { print $i; break } }' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    } | sed 's:/*$::' || true
}
mirror=$(aptUris | grep -m1 '/debian$' || true)
security=$(aptUris | grep -m1 '/debian-security$' || true)
[ -n "$mirror" ] || { echo "fresh_debian: no Debian archive in this machine's apt sources" >&2; exit 2; }
sources=("deb $mirror $suite main" "deb $mirror $suite-updates main")
[ -z "$security" ] || sources+=("deb $security $suite-security main")

work=${KEEP:-}
if [ -z "$work" ]; then
    work=$(mktemp -d /var/tmp/quorx-fresh.XXXXXX)
    trap 'rm -rf --one-file-system "$work"' EXIT
fi
root=$work/root
mkdir -p "$work"
rm -rf --one-file-system "$root"

echo "fresh_debian: making a minimal $suite root"
start=$SECONDS
mmdebstrap --quiet --variant=apt "$suite" "$root" "${sources[@]}"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The host's name, as Debian's installer writes it, so that sudo finds it.
grep -qw "$(hostname)" "$root/etc/hosts" 2>/dev/null ||
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(hostname)" >>"$root/etc/hosts"
# The certificate authorities that this machine trusts, for npm's way to its registry (which
# may pass a proxy that this machine alone trusts): node reads them from NODE_EXTRA_CA_CERTS,
# nothing else of the host's.
extraCa=
hostCa=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}
if [ -f "$hostCa" ]; then
    cp "$hostCa" "$root/etc/host-extra-ca.crt"
    extraCa=/etc/host-extra-ca.crt
fi

# The checkout as git has it (tracked files and new ones not ignored: no build folders).
home=/root
[ "$who" = root ] || home=/home/player
mkdir -p "$root$home/quorx"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$root$home/quorx" -xf -
echo "fresh_debian: root made and checkout copied in $((SECONDS - start)) s"

# What runs inside: the README's first steps as root, then its commands (or the one given), as
# root or as player.
cat >"$root/fresh-run.sh" <<EOF
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q make sudo
if [ "$who" = user ]; then
    # (Debian 13's minimal root has no useradd: the passwd package is no longer essential.)
    command -v useradd >/dev/null || apt-get install -y -q passwd
    useradd -m -s /bin/bash player
    echo 'player ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/player
    chown -R player: $home
    exec su - player -c "sh /fresh-steps.sh"
fi
exec sh /fresh-steps.sh
EOF
if [ -n "$command" ]; then
    steps=$command
else
    # shellcheck disable=SC2016 # expanded by the inner shell
    steps='status=0
make play </dev/null >"$HOME/play.log" 2>&1 || status=$?
cat "$HOME/play.log"
if grep -q "CMake Warning" "$HOME/play.log"; then
    echo "FAIL: make play printed a CMake warning"
    exit 1
fi
if [ "$status" = 0 ] || ! tail -n 3 "$HOME/play.log" | grep -q "^quorx: standard input and output must be a terminal"; then
    echo "FAIL: make play did not build and start the game (status $status)"
    exit 1
fi
echo "PASS: make play installed and built the game with no CMake warning, and started it"
make deps test'
fi
cat >"$root/fresh-steps.sh" <<EOF
set -eu
cd $home/quorx
export CI=true NODE_EXTRA_CA_CERTS=$extraCa
$steps
EOF

# The chroot in namespaces of its own: /proc, /sys, a /dev of the usual nodes, /dev/pts, /dev/shm,
# /tmp and /run, all gone with the namespace, and every process in it ended when it ends.
# shellcheck disable=SC2016 # expanded by the inner shell
inner='
set -eu
r=$1
mount -t proc proc "$r/proc"
mount -t sysfs -o ro sysfs "$r/sys"
mount -t tmpfs -o mode=755,nosuid tmpfs "$r/dev"
for node in null zero full random urandom tty; do
    touch "$r/dev/$node"
    mount --bind "/dev/$node" "$r/dev/$node"
done
mkdir "$r/dev/pts" "$r/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$r/dev/pts"
ln -s pts/ptmx "$r/dev/ptmx"
ln -s /proc/self/fd "$r/dev/fd"
ln -s /proc/self/fd/0 "$r/dev/stdin"
ln -s /proc/self/fd/1 "$r/dev/stdout"
ln -s /proc/self/fd/2 "$r/dev/stderr"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$r/dev/shm"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$r/tmp"
mount -t tmpfs -o mode=755,nosuid,nodev tmpfs "$r/run"
exec chroot "$r" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/sh /fresh-run.sh
'
echo "fresh_debian: $suite as $who: ${command:-make play, make deps test}"
start=$SECONDS
status=0
unshare --mount --propagation private --pid --fork -- bash -c "$inner" inner "$root" </dev/null || status=$?
echo "fresh_debian: $suite as $who: '${command:-make play, make deps test}' exited $status after $((SECONDS - start)) s;" \
    "the root takes $(du -sh --one-file-system "$root" | cut -f1)"
exit "$status"
