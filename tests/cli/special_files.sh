#!/bin/sh
# The command-line tool on files that are not settings files: it must end, with exit 2 and a
# message, never hang, abort or exit 0. Usage: special_files.sh PATH-TO-vexlo-tc-cli
cli="$1"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/pipe.ini"
ln -s loop.ini "$dir/loop.ini"
printf '[user]\r\nmenu1=A\r\n' > "$dir/wincmd.ini"
failed=0

expect() {  # expect PATTERN COMMAND...
    pattern="$1"
    shift
    timeout 20 "$cli" "$@" > "$dir/out" 2> "$dir/err"
    code=$?
    if [ "$code" -ne 2 ] || ! grep -q -- "$pattern" "$dir/err"; then
        echo "FAILED (exit $code): $*" >&2
        cat "$dir/err" >&2
        failed=1
    fi
}

expect "not a regular file" menu dump --start-menu "$dir/pipe.ini"
expect "not a regular file" menu resave --start-menu "$dir/pipe.ini"
expect "not a regular file" menu check --directory-menu /dev/zero
expect "not a regular file" ini get /dev/zero s k
expect "not a regular file" ini set "$dir/pipe.ini" s k v
expect "has no form" menu resave --start-menu "$dir/back\\slash.ini"
expect "is a folder" menu resave --start-menu "$dir"
expect "a symbolic link loop" menu dump --start-menu "$dir/loop.ini"
expect "not a regular file" menu dump --start-menu --settings "$dir/pipe.ini" "$dir/wincmd.ini"
expect "not a regular file" ini get --settings /dev/zero "$dir/wincmd.ini" user menu1
expect "not a regular file" where --settings "$dir/pipe.ini"
exit $failed
