#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in data service on loopback and the program pointed at it,
# logged in with the demo account. The demo keeps its settings under build/demo-home, not in the user's own folders.
set -euo pipefail
cd "$(dirname "$0")/.."

# Checked before anything is installed or built. The program draws through X11 only (Qt's xcb platform): a
# Wayland desktop runs it through XWayland, which sets DISPLAY.
if [ -z "${DISPLAY:-}" ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        echo "scripts/run.sh starts a desktop program that needs X11: this Wayland session has no XWayland" >&2
        echo "(DISPLAY is not set)." >&2
    else
        echo "scripts/run.sh starts a desktop program: it needs a graphical session, and neither DISPLAY nor" >&2
        echo "WAYLAND_DISPLAY is set." >&2
    fi
    echo "Run it from a terminal of a desktop session. To only install and build here:" >&2
    echo "    bash scripts/install-deps.sh && bash scripts/build.sh quorvel-app standin-service" >&2
    exit 1
fi

bash scripts/install-deps.sh
bash scripts/build.sh quorvel-app standin-service

demo_home="$PWD/build/demo-home"
mkdir -p "$demo_home"
export XDG_DATA_HOME="$demo_home/.local/share"
export XDG_CONFIG_HOME="$demo_home/.config"
export XDG_CACHE_HOME="$demo_home/.cache"
export XDG_STATE_HOME="$demo_home/.local/state"
# The program keeps its analyses in the documents folder, which the desktop names in user-dirs.dirs of the
# configuration folder: the demo's is its own.
mkdir -p "$XDG_CONFIG_HOME" "$demo_home/Documents"
printf 'XDG_DOCUMENTS_DIR="%s"\n' "$demo_home/Documents" > "$XDG_CONFIG_HOME/user-dirs.dirs"
data_dir="$XDG_DATA_HOME/Quorvel"
mkdir -p -m 700 "$data_dir"

port_file="$demo_home/standin.port"
rm -f "$port_file"
build/tools/standin-service/standin-service --port 0 > "$port_file" &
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

# set_ini_value FILE SECTION KEY VALUE: sets one key of the INI file, keeping every other line.
set_ini_value() {
    awk -v section="$2" -v key="$3" -v value="$4" '
        BEGIN { done = 0; inside = 0; header = "[" tolower(section) "]" }
        /^[ \t]*\[/ {
            if (inside && !done) { print key "=" value; done = 1 }
            line = tolower($0); gsub(/[ \t\r]/, "", line)
            inside = (line == header)
            print; next
        }
        inside {
            name = $0; sub(/=.*/, "", name); gsub(/[ \t]/, "", name)
            if (index($0, "=") && tolower(name) == tolower(key)) {
                if (!done) { print key "=" value; done = 1 }
                next
            }
        }
        { print }
        END {
            if (!done) {
                if (!inside) print "[" section "]"
                print key "=" value
            }
        }' "$1" > "$1.new"
    mv "$1.new" "$1"
    chmod 600 "$1"
}

# has_ini_value FILE SECTION KEY: whether the section of the INI file holds the key.
has_ini_value() {
    awk -v section="$2" -v key="$3" '
        BEGIN { found = 0; inside = 0; header = "[" tolower(section) "]" }
        /^[ \t]*\[/ { line = tolower($0); gsub(/[ \t\r]/, "", line); inside = (line == header); next }
        inside && index($0, "=") {
            name = $0; sub(/=.*/, "", name); gsub(/[ \t]/, "", name)
            if (tolower(name) == tolower(key)) found = 1
        }
        END { exit !found }' "$1"
}

# Point the program at the stand-in: the service root, the version page, the news feed and the quote CSV.
ini="$data_dir/Quorvel.ini"
touch "$ini"
set_ini_value "$ini" Connection WebRoot "http://127.0.0.1:$port/v4.0/"
set_ini_value "$ini" Connection VersionPage "http://127.0.0.1:$port/program/verzio4.php"
set_ini_value "$ini" Connection NewsRoot "http://127.0.0.1:$port"
set_ini_value "$ini" Connection QuoteRoot "http://127.0.0.1:$port"

# The demo starts with its own workbook: a daily and a 1-minute chart of two shares. A copy is kept in the
# demo folder, so changes saved to it stay there.
# The copy is dated today: opening a workbook moves its charts' dates by the days since it was saved, which would
# make an untouched demo ask at its first close whether to save it.
demo_book="$demo_home/demo.mwf"
if [ ! -f "$demo_book" ]; then
    saved=$(grep -oE '[[:space:]]Date="[0-9]+"' scripts/demo/demo.mwf | head -n 1 | grep -oE '[0-9]+')
    today=$(( $(date -u -d "$(date +%F)" +%s) / 86400 + 25569 ))
    awk -v shift=$(( today - saved )) '{
        out = ""
        while (match($0, /(Date|StartDate|EndDate|LastOpenDate)="[0-9]+"/)) {
            token = substr($0, RSTART, RLENGTH)
            eq = index(token, "=")
            out = out substr($0, 1, RSTART - 1) substr(token, 1, eq) "\"" (substr(token, eq + 2, RLENGTH - eq - 2) + shift) "\""
            $0 = substr($0, RSTART + RLENGTH)
        }
        print out $0
    }' scripts/demo/demo.mwf > "$demo_book"
fi
set_ini_value "$ini" LastOpenFile 0 "$demo_book"
# The main window starts large enough to show the workbook whole: its two 660x600 charts side by side, with the
# instrument pager beside them. Once the program has stored a size of its own, that one is kept.
if ! has_ini_value "$ini" MForm Width; then
    set_ini_value "$ini" MForm Width 1510
    set_ini_value "$ini" MForm Height 724
fi

# Without a session bus, D-Bus would start one for the secret store that outlives the program: the program gets a
# private session instead, which ends with it.
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    build/src/quorvel demo demo 0
else
    dbus-run-session -- build/src/quorvel demo demo 0
fi
