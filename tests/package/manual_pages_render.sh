#!/bin/bash
# Renders each manual page as man does, with every warning of groff on;
# fails, showing them, when any page gives a warning or an error.
#   usage: render_without_warnings.sh MAN PAGE...
set -u
man=$1
shift
status=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 "$man" --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAIL: $page"
        echo "$warnings"
        status=1
    fi
done
[ "$status" = 0 ] && echo "PASS: $# pages render without warnings"
exit "$status"
