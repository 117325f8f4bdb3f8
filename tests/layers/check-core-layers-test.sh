#!/usr/bin/env bash
# The layer check on small made-up trees: each include it must refuse, and a tree it must pass.
# Usage: check-core-layers-test.sh <path of check-core-layers>
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# expect <pass|fail> <file under src/core> <include line>
expect() {
    local want=$1 file=$2 line=$3
    local tree="$scratch/tree"
    rm -rf "$tree"
    mkdir -p "$tree/src/core/text" "$(dirname "$tree/src/core/$file")"
    printf '#pragma once\n#include <string>\n#include "core/text/Utf8.h"\n' >"$tree/src/core/text/Base.h"
    printf '%s\n' "$line" >>"$tree/src/core/$file"
    local got=pass
    bash "$check" "$tree" >/dev/null || got=fail
    if [ "$got" != "$want" ]; then
        echo "expected $want, got $got: src/core/$file: $line"
        failures=$((failures + 1))
    fi
}

expect pass menu/MenuDocument.h '#include "core/config/Session.h"'
expect pass menu/MenuDocument.h '#include "core/menu/MenuNode.h"'
expect pass editor/Workspace.cpp '#include "core/Version.h"'
expect pass config/Session.h '#include "platform/Platform.h"'
expect pass ini/IniFile.cpp '  #  include <unordered_map>'
expect fail config/Session.h '#include "core/menu/MenuDocument.h"'
expect fail text/Utf8.cpp '#include "core/ini/IniFile.h"'
expect fail paths/PathText.cpp '#include "core/editor/Workspace.h"'
expect fail text/CodePage.h '#include "platform/Platform.h"'
expect fail config/Session.cpp '#include "platform/posix/HostPlatform.h"'
expect fail menu/MenuDocument.h '#include <QString>'
expect fail ini/IniFile.cpp '#include <windows.h>'
expect fail ini/IniFile.cpp '#include <sys/stat.h>'
expect fail ini/IniFile.cpp '#include <unistd.h>'
expect fail ini/IniFile.cpp '#include "gui/editor/MenuTreeModel.h"'
expect fail ini/IniFile.cpp '#include "core/nowhere/Thing.h"'
expect fail nowhere/Thing.h '#include <string>'

exit $((failures > 0))
