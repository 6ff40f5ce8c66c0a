#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in data service on loopback and the program pointed at it,
# logged in with the demo account. The demo keeps its settings under build/demo-home, not in the user's own folders.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

demo_home="$PWD/build/demo-home"
mkdir -p "$demo_home"
export XDG_DATA_HOME="$demo_home/.local/share"
export XDG_CONFIG_HOME="$demo_home/.config"
data_dir="$XDG_DATA_HOME/Quorvel"
mkdir -p -m 700 "$data_dir"

port_file="$demo_home/standin.port"
rm -f "$port_file"
build/tools/standin-service/standin-service --port 0 --log "$demo_home/standin-requests.log" > "$port_file" &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT

for _ in $(seq 100); do
    [ -s "$port_file" ] && break
    sleep 0.1
done
port=$(head -n 1 "$port_file")
if [ -z "$port" ]; then
    echo "The stand-in data service did not start." >&2
    exit 1
fi
echo "Stand-in data service on http://127.0.0.1:$port/ (demo account: demo / demo)"

# Point [Connection] WebRoot and the version page at the stand-in, keeping every other setting of the demo.
ini="$data_dir/Quorvel.ini"
touch "$ini"
set_connection() {
    awk -v key="$1" -v value="$2" '
        BEGIN { done = 0; inside = 0; lkey = tolower(key) }
        /^[ \t]*\[/ {
            if (inside && !done) { print key "=" value; done = 1 }
            inside = (tolower($0) ~ /^[ \t]*\[connection\][ \t\r]*$/)
            print; next
        }
        inside && tolower($0) ~ ("^[ \t]*" lkey "[ \t]*=") { if (!done) { print key "=" value; done = 1 } next }
        { print }
        END {
            if (!done) {
                if (!inside) print "[Connection]"
                print key "=" value
            }
        }' "$ini" > "$ini.new"
    mv "$ini.new" "$ini"
}
set_connection WebRoot "http://127.0.0.1:$port/v4.0/"
set_connection VersionPage "http://127.0.0.1:$port/program/verzio4.php"
chmod 600 "$ini"

build/src/quorvel demo demo 0
