#!/bin/bash
# The program that ships must hold none of the code behind the test hooks:
# none of the names of their environment variables, the words they act on,
# or their functions. The tests' build of the program must hold all of them,
# so a check that finds nothing is known to be looking at the right things.
#   usage: no_hook_code.sh SHIPPED_PROGRAM [TEST_BUILD_OF_THE_PROGRAM]
set -u
shipped=$1
test_build=${2:-}
marks=(TRUMBEL_TEST_HOOK TRUMBEL_MESSAGE_LOG fail-window-creation fail-in-event
       "backstop reached" FailingReceiver LogBoxesTo MarkBackstop)

# The printable strings of a binary and its symbol names, one a line.
contents() { { strings -a "$1"; nm -C "$1" 2>/dev/null; } }

status=0
for mark in "${marks[@]}"; do
    if contents "$shipped" | grep -qF -- "$mark"; then
        echo "FAIL: $shipped contains \"$mark\""
        status=1
    fi
    if [ -n "$test_build" ] && ! contents "$test_build" | grep -qF -- "$mark"; then
        echo "FAIL: the check cannot see \"$mark\" even in $test_build"
        status=1
    fi
done
[ "$status" = 0 ] && echo "PASS: $shipped holds no test hook code"
exit "$status"
