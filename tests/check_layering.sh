#!/usr/bin/env bash
# The layers point one way: each folder includes only the folders below it, rules/ only the standard
# library, and nothing above the engine's back ends includes SDL.
set -u
root=${1:-.}
cd "$root" || exit 2

# What each folder may include besides itself, lowest layer first. A folder not in this table is
# unknown to the layering: add it here, in its place, before including it.
declare -A below=(
    [engine]=""
    [rules]=""
    [services]="engine"
    [ads]="engine services"
    [board]="engine rules services"
    [play]="engine rules services ads board"
    [ui]="engine rules services ads board play"
    [platform]="engine services ads"
    [app]="engine rules services ads board play ui platform"
)
order="engine rules services ads board play ui platform app"

status=0
fail() {
    echo "$1"
    status=1
}

for layer in $order; do
    [ -d "$layer" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        header=$(sed -E 's/.*#include\s*"([^"]+)".*/\1/' <<<"$rest")
        top=${header%%/*}
        [ "$top" = "$layer" ] && continue
        if [ "$top" = "$header" ]; then
            fail "$file:$line: \"$header\" names no folder"
        elif [ -z "${below[$top]+set}" ]; then
            fail "$file:$line: $layer includes $header from $top/, a folder outside the layers"
        elif [[ " ${below[$layer]} " != *" $top "* ]]; then
            fail "$file:$line: $layer includes $header from $top/, which is not below it"
        fi
    done < <(grep -rn -E '^\s*#\s*include\s*"' "$layer" --include='*.h' --include='*.cpp' 2>/dev/null)
done

# The rules are plain C++: standard headers only (<vector>, <cstdint>: no path, no .h).
if [ -d rules ]; then
    if hits=$(grep -rn -E '^\s*#\s*include\s*<[^>]*(/|\.h)[^>]*>' rules --include='*.h' --include='*.cpp'); then
        fail "rules/ includes more than the standard library:"$'\n'"$hits"
    fi
fi

game_and_engine_core="rules services ads board play ui platform app engine/core engine/scene engine/tween
    engine/routine engine/input engine/store engine/render engine/audio engine/net"
# shellcheck disable=SC2086
if hits=$(grep -rn -E '#include\s*[<"]SDL' $game_and_engine_core 2>/dev/null); then
    fail "SDL included above the backend:"$'\n'"$hits"
fi
exit $status
