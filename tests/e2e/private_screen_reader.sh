# Shared by the end-to-end tests that listen to the screen reader: a window
# manager, speech-dispatcher with an output module that writes every
# utterance to a file instead of a sound device, and Orca in Spanish, all
# private to the test. Source it after private_display.sh and
# private_accessibility_bus.sh; call start_screen_reader once the
# accessibility bus runs. The EXIT trap it installs stops what it started,
# then what the two scripts before it started.

window_manager_pid=""
speech_pid=""
reader_pid=""
speech_log=""

stop_screen_reader() {
    local pid
    # Orca first, then the namespace it ran in (whatever it started goes
    # with it), then the rest: only what this test started.
    for pid in "$(reader_process)" "$reader_pid" "$speech_pid" "$window_manager_pid"; do
        stop_pid "$pid"
    done
    reader_pid=""
    speech_pid=""
    window_manager_pid=""
}

# Orca's own process: the one child of the namespace it runs in.
reader_process() {
    [ -n "$reader_pid" ] && pgrep -P "$reader_pid" -x orca | head -n 1
}
trap 'stop_screen_reader; stop_accessibility_bus; cleanup' EXIT

# The module's own sound output is never opened (it runs a command for each
# utterance), but the dispatcher still checks that one opens: ALSA's null
# device always does, where the default output waits for a sound server
# that a test machine does not have and stops the speech.
write_speech_configuration() {
    local folder=$1
    mkdir -p "$folder/modules"
    cat >"$folder/speechd.conf" <<EOF
LogLevel 3
LogDir "$work"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
DefaultLanguage "es"
EOF
    # One line per utterance: split only at a character no utterance has.
    cat >"$folder/modules/record.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> '$speech_log'"
GenericDelimiters "~"
GenericMaxChunkLength 100000
GenericLanguage "es" "es" "utf-8"
AddVoice "es" "MALE1" "es"
EOF
}

start_speech() {
    speech_log=$work/speech.log
    : >"$speech_log"
    write_speech_configuration "$work/speech"
    speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
        --socket-path "$work/speech.sock" --config-dir "$work/speech" \
        --module-dir /usr/lib/speech-dispatcher-modules </dev/null >"$work/speech.out" 2>&1 &
    speech_pid=$!
    timeout 60 bash -c "until [ -S '$work/speech.sock' ]; do sleep 0.1; done" ||
        fail "speech-dispatcher did not start"
    export SPEECHD_ADDRESS=unix_socket:$work/speech.sock
}

# Orca with its default settings (braille aside), in Spanish, reading from the private
# accessibility bus and speaking into the private dispatcher. Its debug
# log, with what it meant to say, stays in `work` for a failing test.
start_screen_reader() {
    mkdir -p "$work/home"
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
    window_manager_pid=$!
    timeout 60 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done' ||
        fail "the window manager did not start"
    start_speech
    # Orca refuses to start beside another Orca of the same user, and with
    # --replace it ends every one of them: a developer's own screen reader,
    # or the Orca of another run of this test. In a process namespace of
    # its own it sees no other Orca, and ending it ends nothing else.
    local own_namespace=(unshare --pid --fork --mount-proc --kill-child=TERM)
    [ "$(id -u)" = 0 ] || own_namespace=(unshare --map-current-user --pid --fork --mount-proc
        --kill-child=TERM)
    # No braille: a test machine has no braille display, and Orca would
    # build every braille line for nothing and keep trying to reach one,
    # work that a loaded machine answers keys late for.
    env LANG=es_ES.UTF-8 LANGUAGE=es LC_ALL=es_ES.UTF-8 "${own_namespace[@]}" \
        orca --disable=braille --debug-file="$work/orca-debug.out" </dev/null >"$work/orca.out" 2>&1 &
    reader_pid=$!
    # Orca says it is on once it listens to the bus.
    wait_for_speech 1 120 || fail "Orca said nothing at start"
}

# Waits until the speech log has at least LINES lines (at most SECONDS).
wait_for_speech() {
    local lines=$1 seconds=$2
    timeout "$seconds" bash -c "until [ \"\$(wc -l <'$speech_log')\" -ge $lines ]; do sleep 0.1; done"
}

# How many utterances Orca has said so far, one a line.
lines_said() {
    wc -l <"$speech_log"
}

# Utterance N (from 1).
utterance() {
    sed -n "$1p" "$speech_log"
}

# Waits, at most SECONDS, for an utterance after line AFTER that contains
# TEXT (any utterance when TEXT is empty); prints its line number.
wait_for_utterance() {
    local text=$1 after=$2 seconds=$3 end line
    end=$((SECONDS + seconds))
    while :; do
        line=$(tail -n +"$((after + 1))" "$speech_log" | grep -nF -m 1 -- "$text" | cut -d: -f1)
        [ -n "$line" ] && { echo $((after + line)); return 0; }
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
