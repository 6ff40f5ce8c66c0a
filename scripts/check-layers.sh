#!/usr/bin/env bash
# Fails on an include that runs up the layer order of src/ (bottom first, as below), unless the pair
# "file include" stands in scripts/layer-allowlist.txt with the reason it is inherent.
set -euo pipefail
cd "$(dirname "$0")/.."

layers="platform chartengine core dataservice controls documents drawing charts marketwindows shell app"

# One pass: the allow-list first, then every include line that names a folder.
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' src --include='*.cpp' --include='*.h' |
    awk -v layers="$layers" '
        BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
        FNR == NR {
            sub(/#.*/, "")
            if (NF >= 2) allowed[$1 " " $2] = 1
            next
        }
        {
            file = $0; sub(/:.*/, "", file)
            header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
            split(file, fileParts, "/"); own = fileParts[2]
            target = header; sub(/\/.*/, "", target)
            if (!(own in rank) || !(target in rank) || rank[target] <= rank[own]) next
            count++
            if (!((file " " header) in allowed)) {
                print file " includes " header ", a higher layer" > "/dev/stderr"
                bad = 1
            }
        }
        END {
            if (bad) {
                print "Reach a higher layer through an interface or a registered factory, or add the pair with its reason" > "/dev/stderr"
                print "to scripts/layer-allowlist.txt." > "/dev/stderr"
                exit 1
            }
            print "layers: " count + 0 " upward includes, all in the allow-list"
        }' scripts/layer-allowlist.txt -
