#!/usr/bin/env bash
# Refuses an include that climbs out of the folder it is written in, in the sources of a library.
#   check_includes.sh FOLDER|FILE...
# The include roots are folders of links to what a library may see, but a quoted include is looked
# up beside its own file before any root, and ".." is followed on disk past a link, so
# `#include "../../shell/AppDelegate.h"` or `<container/../device/Device.h>` would reach anything.
# Refused: a ".." step or an absolute path in an included name, and an include through a macro
# (whose name cannot be checked here).
set -uo pipefail
if (($# == 0)); then
    echo "usage: check_includes.sh FOLDER|FILE..." >&2
    exit 2
fi
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
refused="${include}([<\"]([^>\"]*/)?\.\.([/>\"]|$)|[<\"]/|[^<\"[:space:]])"
found=$(grep -rnHE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' "$refused" "$@")
status=$?
if ((status > 1)); then
    exit 2
fi
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    echo "check_includes.sh: an include above climbs out of its folder; include it by its place under the library's include root" >&2
    exit 1
fi
