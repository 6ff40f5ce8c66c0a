#!/usr/bin/env bash
# Fails on an include that runs up the layer order of src/ (bottom first, as below), unless the pair
# "file include" stands in scripts/layer-allowlist.txt with the reason it is inherent.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(platform chartengine core dataservice controls documents drawing charts marketwindows shell app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

allowed=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' scripts/layer-allowlist.txt | awk '{ print $1 " " $2 }')

bad=0
count=0
while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$hit")
    own=$(cut -d/ -f2 <<<"$file")
    target=${header%%/*}
    [ -n "${rank[$own]:-}" ] && [ -n "${rank[$target]:-}" ] || continue
    [ "${rank[$target]}" -gt "${rank[$own]}" ] || continue
    count=$((count + 1))
    if ! grep -qxF "$file $header" <<<"$allowed"; then
        echo "$file includes $header, a higher layer" >&2
        bad=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' src --include='*.cpp' --include='*.h')

if [ "$bad" -ne 0 ]; then
    echo "Reach a higher layer through an interface or a registered factory, or add the pair with its reason" >&2
    echo "to scripts/layer-allowlist.txt." >&2
    exit 1
fi
echo "layers: $count upward includes, all in the allow-list"
