#!/usr/bin/env bash
# The layers point one way: no game folder includes SDL, and the engine includes no game header.
set -u
root=${1:-.}
cd "$root" || exit 2
status=0
if hits=$(grep -rn -E '#include\s*[<"]SDL' board play ui ads services platform app engine/core engine/scene \
        engine/tween engine/routine engine/input engine/store engine/render engine/audio engine/net 2>/dev/null); then
    echo "SDL included above the backend:"; echo "$hits"; status=1
fi
if hits=$(grep -rn -E '#include\s*"(board|play|ui|ads|services|platform|app)/' engine 2>/dev/null); then
    echo "engine includes a game header:"; echo "$hits"; status=1
fi
exit $status
