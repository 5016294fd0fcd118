#!/bin/bash
# A blind pupil at the real program, with Orca (orca_steps.sh), the keyboard
# driven at a pupil's pace and at a fast typist's. Checks what Orca said and
# writes the transcript, step by step, with pictures of the screen beside
# the scenarios that need them.
#   usage: screen_reader_test.sh <trumbel executable> <folder for the transcript>
set -u
program=$1
. "$(dirname "$0")/orca_steps.sh"
run_again_if_orca_stalls "$@"
require_tools
begin_orca_steps orca-speech "$2"

# Waits until the focused field's caret is at its start, as the
# accessibility bus reports it.
caret_at_start() {
    timeout "$limit" /usr/bin/python3 - <<'EOF' >/dev/null 2>&1
import time
import pyatspi
while True:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is None or app.name != "trumbel":
            continue
        found = pyatspi.findDescendant(
            app, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRoleName() == "text")
        if found is not None and found.queryText().caretOffset == 0:
            raise SystemExit(0)
    time.sleep(0.2)
EOF
}

# Orca's flat review, line by line from the top of the window (the keypad's
# 7 with the Orca key, then 9), in the field that has the focus, until the
# line of the Euros button, the last: `review` holds what it read. The
# toolkit hands a key on to the field when the screen reader takes longer
# than a tenth of a second to answer for it, as it may while it builds the
# review: the caret is put where those keys leave it, at the start, or its
# move would end the review.
review() {
    local name=$1 n line
    step "$name: Home" key Home
    caret_at_start || { echo "FAIL: Home did not reach the field"; failed=1; }
    step "$name: from the top" key Insert+KP_Home
    expect "" || return
    review=$(sed -n "${step_first[$current]},\$p" "$speech_log")
    for n in $(seq 1 20); do
        step "$name: next line $n" key KP_Page_Up
        expect "" || return
        line=$(sed -n "${step_first[$current]},\$p" "$speech_log")
        review=$review$'\n'$line
        grep -qxE '(no )?seleccionado Euros' <<<"$line" && return
    done
}

# Expects a line of the last review to match the extended regular
# expression PATTERN, or (review_lacks) no line to contain TEXT.
review_has() {
    grep -qE -- "$1" <<<"$review" || { echo "FAIL: no line of the review reads \"$1\""; failed=1; }
}
review_lacks() {
    grep -qF -- "$1" <<<"$review" && { echo "FAIL: the review read \"$1\""; failed=1; }
}
# A count said in words: its digit, then its coin or note.
readonly count_words='[0-9]+ (moneda|monedas|billete|billetes) de '

# --- The session ------------------------------------------------------------------------------

start_orca 241 290

# The first focus is in the change in pesetas.
step "the program starts"
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$window" 2>/dev/null
expect "Trumbel marco"
expect_field "Que son, en pesetas"

tab_rounds
first_purchase

# Leaving a field whose outcome was said: the next field's name, role and
# text, once each, and nothing of the field left.
step "Tab out of the money handed over" key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "12,99"
expect_count "12,99" 1
expect_not "Te devuelven 07,01 euros, que son"
expect_not "Selección eliminada"

# The summary key, in whichever field.
step "F2 in the price" key F2
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# Orca's flat review: a count with a digit says its coin or note, a blank
# one is not read, and each caption is read just before its field, nothing
# of another field between.
review "flat review of the first purchase"
for coin in "1 billete de 5 euros" "1 moneda de 2 euros" "1 moneda de 1 céntimo"; do
    review_has "$coin"
done
review_lacks "ningún"
review_lacks "ninguna"
grep -qxE '[0-9 ]+' <<<"$review" && { echo "FAIL: flat review read a bare count"; failed=1; }
review_has 'Te devuelven [a-z ]*07,01 euros'
review_has '¿Cuanto cuesta tu compra\.\.\? 12,99'
review_has 'que son [a-z ]*1\.166 ptas'
review_has '¿Cuanto entregas\? 20'

# The change field's description, in Orca's "where am I" (the keypad's
# Enter), says the change and each coin and note of it.
step "Tab into the change" key Tab
expect_field "Te devuelven, en euros"
step "where am I in the change" key KP_Enter
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

# Into the pesetas: the pesetas of the change, said once, and nothing
# more of them.
step "Tab twice into the pesetas"
keys_heard Tab Tab
expect "La vuelta" && expect "Monedas y billetes"
expect_field "Que son, en pesetas" "1.166,4"
expect_count "1.166,4" 1
expect_no_line ",4"

# Pesetas typed into the pesetas field turn into euros on Enter: the euros
# they became are said, nothing before.
step "select all and type 1000 pesetas" key ctrl+a
xdotool type --delay 400 '1000'
expect "1" && expect "0"
expect_not "Te devuelven"
step "Enter in the pesetas" key Return
expect "Te devuelven 06,01 euros, que son 1.000 ptas"
expect_count "Te devuelven 06,01 euros, que son 1.000 ptas" 1
# The separator the field puts in by itself is no typed character.
expect_not "punto"

# "Where am I" in the pesetas says the field and its text, and nothing of
# the outcome already said.
step "where am I in the pesetas" key KP_Enter
expect_field "Que son, en pesetas" "1.000"
expect_not "Te devuelven"

# --- A second purchase, and its review ---------------------------------------------------------
# The review reads the coins and notes of the purchase on the screen: the
# new ones, and none of the first purchase's.
second_purchase_from=$(($(lines_said) + 1))
step "Shift+Tab three times into the price"
keys_heard shift+Tab shift+Tab shift+Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "12,99"
step "select all and type a price of 4,95 euros" key ctrl+a
xdotool type --delay 400 '4,95'
expect "Te devuelven 15,05 euros, que son 2.504 ptas"
review "flat review of the second purchase"
for coin in "1 billete de 10 euros" "1 billete de 5 euros" "1 moneda de 5 céntimos"; do
    review_has "$coin"
done
[ "$(grep -oE "$count_words" <<<"$review" | wc -l)" = 3 ] ||
    { echo "FAIL: the review read other counts than the purchase's three"; failed=1; }
review_has 'Te devuelven [a-z ]*15,05 euros'
picture second-purchase

# Short of money: the warning, and no count at all in the review.
step "select all and type a price of 25 euros" key ctrl+a
xdotool type --delay 400 '25'
expect "¡ FALTA DINERO !"
review "flat review of a purchase short of money"
review_has '¡ FALTA DINERO !'
grep -qE "$count_words" <<<"$review" && { echo "FAIL: the review read a count while the money is short"; failed=1; }
picture short-purchase
second_purchase_to=$(lines_said)

# --- The currency, and a fast typist ------------------------------------------------------------
step "select all and type a price of 7,35 euros" key ctrl+a
xdotool type --delay 400 '7,35'
expect "Te devuelven 12,65 euros, que son 2.105 ptas"
step "Shift+Tab twice to the currency"
keys_heard shift+Tab shift+Tab
expect "Euros"
# Pesetas chosen by keys: the button, then the outcome it made, 20
# pesetas being short of 7,35 euros.
step "Up chooses pesetas" key Up
expect "Pesetas" && expect "¡ FALTA DINERO !"
step "Tab into the money handed over" key Tab
expect_field "¿Cuanto entregas?, en pesetas" "20"

# 60 ms a key and Tab at once: the outcome of the last key is said after
# the next field's name, role and text, and once.
fast_typing_from=$(($(lines_said) + 1))
step "type 3000 pesetas at 60 ms a key and Tab at once" type --delay 60 '3000'
xdotool key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "7,35"
expect "Te devuelven 10,68 euros, que son 1.777 ptas"
expect_count "Te devuelven 10,68 euros, que son 1.777 ptas" 1
expect_count "7,35" 1
picture fast-typing

# The same at a pupil's pace.
step "Shift+Tab back into the money handed over" key shift+Tab
expect_field "¿Cuanto entregas?, en pesetas" "3.000"
step "type 2000 pesetas at a pupil's pace and Tab" type --delay 400 '2000'
xdotool key Tab
expect_field "¿Cuanto cuesta tu compra?, en euros" "7,35"
expect "Te devuelven 04,67 euros, que son 777 ptas"
expect_count "Te devuelven 04,67 euros, que son 777 ptas" 1
fast_typing_to=$(lines_said)

# --- An error box ---------------------------------------------------------------------------
# Its message, then its button; the focus back in the field is said, and
# only then the outcome the typing before it left waiting.
step "Tab three times into the pesetas"
keys_heard Tab Tab Tab
expect_field "Que son, en pesetas"
step "type +5 with the 5 deleted into the pesetas" key --delay 300 ctrl+a 5 Home plus End BackSpace
expect "retroceso"
step "Tab on an unreadable amount" key Tab
expect "is not a valid floating point value" && expect "Aceptar"
expect_not "Te devuelven"
step "OK in the error box" key Return
expect_field "Que son, en pesetas" "+"
expect "Te devuelven 04,67 euros, que son 777 ptas"
expect_count "Te devuelven" 1
# The last step's checks need Orca to have said something after it.
step "F2 after the box" key F2
expect "Te devuelven 04,67 euros: 2 monedas de 2 euros"

picture screen-after-purchase
run_later_checks
stop_program
write_transcript
sed -n "${second_purchase_from},${second_purchase_to}p" "$speech_log" >"$transcripts/second-purchase.txt"
sed -n "${fast_typing_from},${fast_typing_to}p" "$speech_log" >"$transcripts/fast-typing.txt"
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "--- transcript ($transcript):"
cat "$transcript"
echo "PASS"
