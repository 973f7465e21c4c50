# Sourced by the project's commands: installs the Debian packages a step needs, and only those that
# are missing, so that a second run asks the network for nothing.

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Another install may hold the package manager, as one does on a desktop just after boot: each
# step waits up to this many seconds for it instead of failing at once. apt-get install waits by
# itself; apt-get update does not, so it is tried again while the package lists are locked.
lock_wait=600

update_package_lists() {
    local waited=0 out
    until out=$(as_root env LC_ALL=C apt-get update -q 2>&1); do
        if [[ $out != *"Could not get lock"* ]] || ((waited >= lock_wait)); then
            echo "$out" >&2
            return 1
        fi
        ((waited == 0)) && echo "Waiting for another install to finish"
        sleep 5
        waited=$((waited + 5))
    done
    echo "$out"
}

install_missing() {
    local missing=() p
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    update_package_lists
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -q "${missing[@]}"
}
