#!/usr/bin/python3
"""Seeded random sequences of the page's commands (keys with modifiers,
typing, pastes, presses, clicks, double clicks and drags at character
positions, the context menu, drops, error boxes and pauses), sent to the
page's module in Chromium and to the native build of the same session (the
driver program): after every command both must show the same state (field
texts, selections and carets, captions, colours, radio buttons, focus, error
box, beeps, what was said and when). Most sequences, with explicit times, go
through new instances of the page's module, one a sequence (fresh_windows.js,
which the test puts into the page; the driver's "reset" starts a new window
there); some are done on the page itself, loaded anew for each, with real key
and mouse events at the places the page draws the characters, and compared
without what depends on the clock; a few paste a megabyte.
    differential_test.py DRIVER PAGE_FOLDER [SEQUENCES] [SEED]"""
import json
import pathlib
import random
import subprocess
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser
import drawn_text

FIELDS = ["CurrencyEdit1", "CurrencyEdit2", "CurrencyEdit3", "CurrencyEdit4"]
RADIOS = ["Pesetas", "Euros", "RadioGroup1.0", "RadioGroup1.1"]
# Keys the session knows, with modifiers; those after CLIPBOARD_KEYS only
# give the page a clipboard command to carry out.
MOVES = ["Left", "Right", "Home", "End", "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End",
         "Ctrl+Left", "Ctrl+Right", "Ctrl+Shift+Left", "Ctrl+Shift+Right", "Up", "Down"]
EDITS = ["Enter", "Escape", "Backspace", "Delete", "Ctrl+Backspace", "Ctrl+Delete", "Ctrl+A", "Ctrl+Z",
         "Ctrl+K", "Ctrl+U", "Ctrl+Shift+Z", "Space", "F2", "Tab", "Shift+Tab", "Insert", "Ctrl+Home"]
CLIPBOARD_KEYS = {"Ctrl+C": "copy", "Ctrl+X": "cut", "Shift+Delete": "cut", "Ctrl+Insert": "copy",
                  "Ctrl+V": "paste", "Shift+Insert": "paste"}
CHARACTERS = "0123456789,.,.-+Ee xñ€"
PASTES = ["12,5", "abc", "1.234,56", "7", "-3", "1e3", "0,005", "99999999999999", "12\\n34", "", "ñ",
          "5\x00abc", "1e20"]
MENU = ["Undo", "Cut", "Copy", "Paste", "Delete", "SelectAll"]
PAUSES = [0, 0, 40, 300, 900, 1200, 2500]


def position(rng):
    return rng.choice([0, 0, 1, 2, 3, 4, 5, 7, 10, 40])


def press_lines(rng, control, button="left", clicks=1, shift=False):
    lines = ["press %s %s" % (control, button)]
    if control in FIELDS:
        lines.append("pressat %d %s %d%s" % (position(rng), button, clicks, " shift" if shift else ""))
    return lines


def random_gesture(rng):
    """One gesture of the pupil: the commands the page sends for it."""
    kind = rng.choices(["type", "move", "edit", "clipboard", "paste", "click", "double", "drag", "right",
                        "middle", "drop", "ok", "pause"],
                       weights=[30, 18, 14, 5, 5, 10, 3, 4, 3, 1, 2, 5, 4])[0]
    if kind == "type":
        return ["type " + "".join(rng.choice(CHARACTERS) for _ in range(rng.randint(1, 4)))]
    if kind == "move":
        return ["key " + rng.choice(MOVES)]
    if kind == "edit":
        return ["key " + rng.choice(EDITS)]
    if kind == "clipboard":
        chord = rng.choice(sorted(CLIPBOARD_KEYS))
        follow = CLIPBOARD_KEYS[chord]
        return ["key " + chord, follow + (" " + rng.choice(PASTES) if follow == "paste" else "")]
    if kind == "paste":
        return ["paste " + rng.choice(PASTES)]
    control = rng.choice(FIELDS + RADIOS)
    if kind == "click":
        inside = rng.random() < 0.9
        return press_lines(rng, control, shift=rng.random() < 0.2) + ["release left " + ("in" if inside else "out")]
    if kind == "double":
        field = rng.choice(FIELDS)
        first = press_lines(rng, field)
        return first + ["release left in", "press %s left" % field,
                        first[1].replace(" left 1", " left 2"), "release left in"]
    if kind == "drag":
        field = rng.choice(FIELDS)
        drags = ["drag %d" % position(rng) for _ in range(rng.randint(1, 3))]
        return press_lines(rng, field) + drags + ["release left in"]
    if kind == "right":
        field = rng.choice(FIELDS)
        command = rng.choice(MENU)
        text = " " + rng.choice(PASTES) if command == "Paste" else ""
        return press_lines(rng, field, "right") + ["release right in", "menu clipboard",
                                                    "menucmd " + command + text]
    if kind == "middle":
        return press_lines(rng, control, "middle") + ["release middle in"]
    if kind == "drop":
        return ["drop %s %d %s" % (rng.choice(FIELDS), position(rng), rng.choice(PASTES))]
    if kind == "ok":
        return ["ok"]
    return ["tick"]


def timed(rng, gestures):
    """Each gesture's commands at one moment, after a pause of its own, on a
    new window's clock."""
    lines, clock = [], 0
    for gesture in gestures:
        clock += rng.choice(PAUSES)
        lines.append(["@%d %s" % (clock, line) for line in gesture])
    return lines


def sequences(count, seed):
    rng = random.Random(seed)
    return [timed(rng, [random_gesture(rng) for _ in range(rng.randint(5, 25))]) for _ in range(count)]


MEGABYTE = 1 << 20
# Pastes of a megabyte: digits too many for any amount, zeros the field
# groups, a long fraction, blanks before a digit, letters; in the pesetas
# field (grouped as it is typed) and the euro fields, then typing on,
# moving by words and selecting.
LONG_PASTES = [
    ["paste " + "1" * MEGABYTE, "type 5", "paste " + "0" * MEGABYTE, "type 7", "key Home", "key Delete",
     "key Ctrl+Right", "key Ctrl+Shift+Left", "key Tab", "key Tab", "paste 0," + "0" * (MEGABYTE - 3) + "1",
     "key End", "type 9", "key Tab", "key Shift+Tab", "key Ctrl+A", "paste " + " " * (MEGABYTE - 1) + "7",
     "key Tab", "paste " + "a" * MEGABYTE, "paste 1," + "2" * (MEGABYTE - 2), "key Tab", "ok"],
    ["key Tab", "key Tab", "paste 9" + "0" * 4930 + "," + "5" * (MEGABYTE - 4932), "key Tab", "ok",
     "key Ctrl+A", "paste " + "9" * 4931 + "," + "0" * (MEGABYTE - 4932), "key Tab",
     "key Tab", "paste -" + "0" * (MEGABYTE - 1), "type 3", "key Shift+Home", "key Tab"],
]


def native_run(driver_program, all_lines):
    """The driver's state after each line of each list, a fresh window for each."""
    lines = []
    for steps in all_lines:
        lines += ["reset"] + steps
    text = "\n".join(lines) + "\n"
    out = subprocess.run([driver_program], input=text.encode("utf-8"), capture_output=True,
                         check=True).stdout.decode("utf-8").splitlines()
    states, at = [], 0
    for steps in all_lines:
        states.append(out[at + 1:at + 1 + len(steps)])
        at += 1 + len(steps)
    return states


def differing(mine, theirs):
    """What differs between two states, each value cut short."""
    a, b = json.loads(mine), json.loads(theirs)
    keys = sorted(set(a) | set(b), key=lambda k: (k != "fields", k))
    return {k: (json.dumps(a.get(k), ensure_ascii=False)[:300], json.dumps(b.get(k), ensure_ascii=False)[:300])
            for k in keys if a.get(k) != b.get(k)}


def compare(label, steps, page, native, failures):
    for i, (step, mine, theirs) in enumerate(zip(steps, page, native)):
        if mine != theirs:
            failures.append("%s, step %d (%r) after %r: (page, native) %r"
                            % (label, i, step[:60], [s[:60] for s in steps[max(0, i - 12):i]],
                               differing(mine, theirs)))
            return


# --- Real events -------------------------------------------------------------------------------

REAL_KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Backspace": Keys.BACKSPACE, "Delete": Keys.DELETE,
             "Tab": Keys.TAB, "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT, "Home": Keys.HOME,
             "End": Keys.END, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN, "Space": " ", "F2": Keys.F2,
             "Insert": Keys.INSERT}
REAL_MODIFIERS = {"Shift": Keys.SHIFT, "Ctrl": Keys.CONTROL}


def real_key(driver, chord):
    *modifiers, name = chord.split("+")
    chain = ActionChains(driver)
    for modifier in modifiers:
        chain.key_down(REAL_MODIFIERS[modifier])
    chain.send_keys(REAL_KEYS.get(name, name.lower()))
    for modifier in reversed(modifiers):
        chain.key_up(REAL_MODIFIERS[modifier])
    chain.perform()


def mouse(driver, kind, x, y, button="left", clicks=1, shift=False):
    held = {"left": 1, "right": 2, "middle": 4}[button] if kind != "mouseReleased" else 0
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": kind, "x": x, "y": y, "button": button, "buttons": held, "clickCount": clicks,
        "modifiers": 8 if shift else 0})


def page_state(driver):
    return json.loads(driver.execute_script("return window.trumbel.run('state')"))


def centre(driver, name):
    return driver.execute_script("""const b = document.querySelector('[data-name="' + arguments[0] + '"]')
        .getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2, b.right];""", name)


def run_script(driver):
    return lambda body, *args: driver.execute_script(body, *args)


def real_press(driver, rng, control, button="left", clicks=1, shift=False):
    """A press on a control where the page draws a character of a focused
    field, or past the end of another; the commands the page sends."""
    x, y, right = centre(driver, control)
    lines = ["press %s %s" % (control, button)]
    if control not in FIELDS:
        mouse(driver, "mousePressed", x, y, button, clicks, shift)
        return lines, (x, y)
    if page_state(driver)["focus"] == control:
        index = rng.randint(*drawn_text.drawn_range(run_script(driver), control))
        x, y = drawn_text.boundary(run_script(driver), control, index)
        x += 0.5
    else:
        index, x = 1 << 20, right - 6  # past the end of the text the press shows
    mouse(driver, "mousePressed", x, y, button, clicks, shift)
    lines.append("pressat %d %s %d%s" % (index, button, clicks, " shift" if shift else ""))
    return lines, (x, y)


def real_gesture(driver, rng):
    """Does one gesture with real events; the commands the page sent for it."""
    kind = rng.choices(["type", "key", "cut", "paste", "click", "double", "drag", "right", "ok"],
                       weights=[30, 35, 3, 4, 12, 4, 5, 3, 4])[0]
    if kind == "type":
        text = "".join(rng.choice(CHARACTERS) for _ in range(rng.randint(1, 3)))
        ActionChains(driver).send_keys(text).perform()
        return ["type " + text]
    if kind == "key":
        chord = rng.choice(MOVES + [k for k in EDITS if k not in ("Ctrl+Shift+Z",)])
        real_key(driver, chord)
        return ["key " + chord]
    if kind == "cut":
        chord = rng.choice(["Ctrl+X", "Shift+Delete"])
        real_key(driver, chord)
        return ["key " + chord, "cut"]
    if kind == "paste":
        text = rng.choice(PASTES)
        driver.execute_script("""const data = new DataTransfer(); data.setData('text/plain', arguments[0]);
            document.activeElement.dispatchEvent(new ClipboardEvent('paste',
                {clipboardData: data, bubbles: true, cancelable: true}));""", text.replace("\\n", "\n"))
        return ["paste " + text]
    if kind == "ok":
        driver.execute_script("window.trumbel.run('ok')")
        return ["ok"]
    if page_state(driver)["error"]:
        return []  # the box's veil takes the mouse
    control = rng.choice(FIELDS + RADIOS if kind == "click" else FIELDS)
    if kind == "click":
        lines, (x, y) = real_press(driver, rng, control, shift=rng.random() < 0.2)
        mouse(driver, "mouseReleased", x, y)
        return lines + ["release left in"]
    if kind == "double":
        lines, (x, y) = real_press(driver, rng, control)
        mouse(driver, "mouseReleased", x, y)
        mouse(driver, "mousePressed", x, y, clicks=2)
        mouse(driver, "mouseReleased", x, y, clicks=2)
        again = [line.replace(" left 1", " left 2") for line in lines]
        return lines + ["release left in"] + again + ["release left in"]
    if kind == "drag":
        lines, (x, y) = real_press(driver, rng, control)
        if len(lines) == 2 and not lines[1].startswith("pressat %d " % (1 << 20)):
            index = rng.randint(*drawn_text.drawn_range(run_script(driver), control))
            to_x, _ = drawn_text.boundary(run_script(driver), control, index)
            mouse(driver, "mouseMoved", to_x + 0.5, y)
            if index != int(lines[1].split()[1]):
                lines.append("drag %d" % index)
            x = to_x + 0.5
        mouse(driver, "mouseReleased", x, y)
        return lines + ["release left in"]
    # The right button: the focus moves, the menu opens and Escape closes it.
    lines, (x, y) = real_press(driver, rng, control, "right")
    mouse(driver, "mouseReleased", x, y, "right")
    driver.execute_async_script("""const done = arguments[arguments.length - 1];
        const wait = () => document.getElementById('menu') || !window.trumbel ? done() : setTimeout(wait, 10);
        setTimeout(wait, 0);""")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()
    return lines + ["release right in", "menu clipboard"]


CLOCKED = ("said", "wake", "result", "clipboard", "menu")


def without_clock(state_text):
    state = json.loads(state_text)
    for key in CLOCKED:
        state.pop(key, None)
    return json.dumps(state, ensure_ascii=False, separators=(",", ":"), sort_keys=True)


FORMATS = "formats , ."
FRESH_WINDOWS = (pathlib.Path(__file__).parent / "fresh_windows.js").read_text(encoding="utf-8")


def open_page(driver, url):
    driver.get(url)
    browser.wait_ready(driver)
    driver.execute_script("window.trumbel.run(arguments[0])", FORMATS)


def in_fresh_windows(driver, all_lines):
    return driver.execute_script("return window.freshWindows.run(arguments[0], arguments[1])",
                                 FORMATS, all_lines)


def run_real(driver, url, driver_program, count, seed, failures):
    rng = random.Random(seed)
    steps = 0
    for index in range(count):
        open_page(driver, url)
        gestures, page = [], []
        for _ in range(rng.randint(5, 20)):
            lines = real_gesture(driver, rng)
            if lines:
                gestures.append(lines)
                page.append(driver.execute_script("return window.trumbel.run('state')"))
        flat = [line for lines in gestures for line in lines]
        native_all = native_run(driver_program, [flat])[0]
        native, at = [], 0
        for lines in gestures:
            at += len(lines)
            native.append(native_all[at - 1])
        compare("real-event sequence %d" % index, [" / ".join(g) for g in gestures],
                [without_clock(s) for s in page], [without_clock(s) for s in native], failures)
        steps += len(gestures)
    return steps


def coverage(all_steps, native):
    """How many commands of each kind the random sequences gave, with how
    many found an error box open."""
    counts = {"word moves": 0, "clicks at positions": 0, "drags": 0, "radio keys": 0,
              "steps with an error box": 0, "said": 0}
    radio_focus = False
    for steps, states in zip(all_steps, native):
        for line, state_text in zip([l for g in steps for l in g], states):
            command = line.split(" ", 1)[1]
            state = json.loads(state_text)
            counts["word moves"] += command.startswith("key Ctrl+") and ("Left" in command or "Right" in command)
            counts["clicks at positions"] += command.startswith("pressat ")
            counts["drags"] += command.startswith("drag ")
            counts["radio keys"] += radio_focus and command in ("key Up", "key Down", "key Left", "key Right",
                                                                "key Space")
            counts["steps with an error box"] += state["error"] is not None
            counts["said"] += len(state["said"])
            radio_focus = state["focus"] in RADIOS
    return counts


def main(driver_program, folder, count="1000", seed="20021"):
    browser.require_page(folder)
    all_steps = sequences(int(count), int(seed))
    native = native_run(driver_program, [[l for g in steps for l in g] for steps in all_steps])
    failures = []
    steps_compared = 0
    with browser.served(folder) as server, browser.chromium() as driver:
        open_page(driver, server.url)
        driver.execute_script(FRESH_WINDOWS)
        batch = 25
        for start in range(0, len(all_steps), batch):
            chunk = [[l for g in steps for l in g] for steps in all_steps[start:start + batch]]
            for offset, (steps, page) in enumerate(zip(chunk, in_fresh_windows(driver, chunk))):
                compare("sequence %d" % (start + offset), steps, page, native[start + offset], failures)
                steps_compared += len(steps)
        # The long pastes, through the module, against the native session.
        long_pastes = [["@%d %s" % (i * 100, line) for i, line in enumerate(steps)] for steps in LONG_PASTES]
        native_long = native_run(driver_program, long_pastes)
        for index, (steps, page) in enumerate(zip(long_pastes, in_fresh_windows(driver, long_pastes))):
            compare("long paste %d" % index, [s[:40] for s in steps], page, native_long[index], failures)
            steps_compared += len(steps)
        real = run_real(driver, server.url, driver_program, min(20, int(count)), int(seed) + 1, failures)
    counts = coverage(all_steps, native)
    print("%d sequences, %d commands compared, %d real-event gestures; %s; %d differences"
          % (len(all_steps), steps_compared, real, ", ".join("%s: %d" % kv for kv in counts.items()),
             len(failures)))
    for failure in failures[:10]:
        print("FAIL:", failure[:3000])
    missing = [name for name, n in counts.items() if n == 0]
    if missing and int(count) >= 100:
        print("FAIL: the sequences held no", ", ".join(missing))
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
