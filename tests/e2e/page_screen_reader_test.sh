#!/bin/bash
# A blind pupil at the web edition, with Orca (orca_steps.sh): the window's
# scenario with the page in Chromium (not headless), the keyboard driven at
# a pupil's pace. The fields are text boxes, so Orca works in its focus mode
# there and the typed digits reach them; each outcome, each warning and each
# summary is said every time, the same words again too; the error box's
# button once. Writes the transcript, step by step.
#   usage: page_screen_reader_test.sh <page folder> <folder for the transcript>
set -u
page=$1
. "$(dirname "$0")/orca_steps.sh"
run_again_if_orca_stalls "$@"
require_tools chromium
[ -f "$page/trumbel.html" ] || { echo "no web edition at $page (bash scripts/build-web builds it)"; exit 77; }
begin_orca_steps orca-page-speech "$2"
field_role=entrada
focus_mode_words="Modo foco"

# Orca reads a web page from its top once it has loaded, and says a summary
# of it: a preference of its own for web pages, off here, for this pupil
# starts at once, and Tab would then start from wherever that reading was.
mkdir -p "$work/home/.local/share/orca"
cat >"$work/home/.local/share/orca/user-settings.conf" <<'EOF'
{"general": {"sayAllOnLoad": false, "pageSummaryOnLoad": false}, "pronunciations": {},
 "keybindings": {}, "profiles": {"default": {"profile": ["Default", "default"]}}}
EOF
start_orca 291 340

# The page from its single file, in a window of its own with no browser
# bar, its accessibility on from the start, its separators from the
# browser's languages, and nothing offering to translate it.
step "the page opens"
mkdir -p "$work/profile/Default"
echo '{"intl": {"accept_languages": "es-ES,es"}, "translate": {"enabled": false}}' \
    >"$work/profile/Default/Preferences"
env LANG=es_ES.UTF-8 LANGUAGE=es LC_ALL=es_ES.UTF-8 chromium --no-sandbox --user-data-dir="$work/profile" \
    --no-first-run --disable-gpu --force-renderer-accessibility --lang=es-ES \
    --disable-features=Translate,TranslateUI --window-position=0,0 --window-size=800,600 \
    --app="file://$(realpath "$page")/trumbel.html" </dev/null >"$work/err.log" 2>&1 &
program_pid=$!
# The browser makes and drops windows as it starts: one that went away
# while it was being looked at is looked for again.
window=""
window_limit=$((SECONDS + 60))
while [ -z "$window" ] && [ "$SECONDS" -lt "$window_limit" ]; do
    window=$(xdotool search --onlyvisible --name '^Trumbel$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || sleep 0.2
done
[ -n "$window" ] || fail "the page's window did not appear"
timeout 60 xdotool windowactivate --sync "$window" || fail "could not focus the page's window"
expect "Fin de la carga de Trumbel"

# "Where am I" (the keypad's Enter) says where the page put the first
# focus: in the change in pesetas, as the window does.
step "where am I once the page has loaded" key KP_Enter
expect_field "Que son, en pesetas"

tab_rounds
first_purchase

# The money short again, and enough again: each outcome said again, the
# same words as before too.
for round in 1 2; do
    step "Backspace: 2 euros handed over ($round)" key BackSpace
    expect "retroceso" && expect "¡ FALTA DINERO !"
    expect_count "¡ FALTA DINERO !" 1
    step "type 0 again ($round)" type '0'
    expect "0" && expect "Te devuelven 07,01 euros, que son 1.166 ptas"
    expect_count "Te devuelven 07,01 euros, que son 1.166 ptas" 1
done

# The summary key, twice: said each time.
for round in 1 2; do
    step "F2 in the money handed over ($round)" key F2
    expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"
done

# --- An error box ---------------------------------------------------------------------------
# Its message, then its button, once; the focus back in the field is said.
# Each control is heard before the next Tab, as a pupil listens: Orca
# says only the last of focus moves that come faster than it speaks.
step "Tab on past the price into the change"
keys_heard Tab Tab
expect_field "Te devuelven, en euros"
step "Tab into the kind of change" key Tab
expect "La vuelta"
step "Tab into the pesetas" key Tab
expect_field "Que son, en pesetas"
step "type +5 with the 5 deleted into the pesetas"
keys_heard ctrl+a 5 Home plus End BackSpace
expect "retroceso"
step "Tab on an unreadable amount" key Tab
expect "is not a valid floating point value" && expect "Aceptar"
expect_count "Aceptar" 1
expect_not "Te devuelven"
# Orca says a web page's field with its text in one utterance. Then the
# outcome the typing before the box left waiting, once.
step "OK in the error box" key Return
expect "Que son, en pesetas entrada +"
expect "Te devuelven 07,01 euros, que son 1.166 ptas"
expect_count "Te devuelven" 1
# The last step's checks need Orca to have said something after it.
step "F2 after the box" key F2
expect "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 céntimo"

picture page-screen-after-purchase
run_later_checks
stop_pid "$program_pid"
program_pid=""
write_transcript
[ "$failed" = 0 ] || fail "Orca said something else (see above)"
echo "--- transcript ($transcript):"
cat "$transcript"
echo "PASS"
