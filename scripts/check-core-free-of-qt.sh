#!/usr/bin/env bash
# The core never uses Qt: no Qt include in the core's folders and no Qt library linked by
# them, the shared presenters and the scripted user included (both front ends stand on them).
# Only src/gui, the desktop program (tools/dorvane) and the window tests may.
set -euo pipefail
cd "$(dirname "$0")/.."
core=(src/common src/cards src/monitor src/settings src/app src/platform src/sim src/update
      src/presenters src/scripted)
status=0
if includes=$(grep -rnE '#include *[<"](Q[A-Za-z]|qt)' "${core[@]}"); then
    echo "Qt includes in the core:"
    echo "$includes"
    status=1
fi
if links=$(grep -rn 'Qt6::' "${core[@]}" --include=CMakeLists.txt); then
    echo "Qt libraries linked by the core:"
    echo "$links"
    status=1
fi
if [ "$status" -eq 0 ]; then
    echo "core free of Qt: ok"
fi
exit "$status"
