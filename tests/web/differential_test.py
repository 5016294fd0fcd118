#!/usr/bin/python3
"""Seeded random sequences of keystrokes, pastes and clicks, sent to the
page in Chromium and to the native build of the same form (the driver
program): after every step both must show the same field texts and
selections, captions, colours, radio buttons, focus, error box and beeps.
Most sequences go in batches through new instances of the page's module,
one a sequence (fresh_windows.js, which the test puts into the page); some
are typed into the page itself, loaded anew for each, with real key events
and mouse clicks; a few paste a megabyte. The driver's "reset" starts a new
window there.
    differential_test.py DRIVER PAGE_FOLDER [SEQUENCES] [SEED]"""
import json
import pathlib
import random
import subprocess
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

KEYS = ["Enter", "Escape", "Backspace", "Delete", "Tab", "BackTab", "Left", "Right", "Home", "End",
        "Up", "Down", "SelectAll", "Undo", "Cut"]
CHARACTERS = "0123456789,.,.-+Ee xñ€"
PASTES = ["12,5", "abc", "1.234,56", "7", "-3", "1e3", "0,005", "99999999999999", "12\\n34", "", "ñ"]
CLICKS = ["CurrencyEdit1", "CurrencyEdit2", "CurrencyEdit3", "CurrencyEdit4", "Pesetas", "Euros",
          "RadioGroup1.0", "RadioGroup1.1"]
REAL_KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Backspace": Keys.BACKSPACE,
             "Delete": Keys.DELETE, "Tab": Keys.TAB, "Left": Keys.ARROW_LEFT,
             "Right": Keys.ARROW_RIGHT, "Home": Keys.HOME, "End": Keys.END, "Up": Keys.ARROW_UP,
             "Down": Keys.ARROW_DOWN}


def random_step(rng):
    kind = rng.choices(["type", "key", "paste", "click", "ok"], weights=[50, 25, 6, 12, 7])[0]
    if kind == "type":
        return "type " + "".join(rng.choice(CHARACTERS) for _ in range(rng.randint(1, 4)))
    if kind == "key":
        return "key " + rng.choice(KEYS)
    if kind == "paste":
        return "paste " + rng.choice(PASTES)
    if kind == "click":
        return "click " + rng.choice(CLICKS)
    return "ok"


def sequences(count, seed):
    rng = random.Random(seed)
    return [[random_step(rng) for _ in range(rng.randint(5, 25))] for _ in range(count)]


MEGABYTE = 1 << 20
# Pastes of a megabyte: digits too many for any amount, zeros the field
# groups, a long fraction, blanks before a digit, letters; in the pesetas
# field (grouped as it is typed) and the euro fields, then typing on.
LONG_PASTES = [
    ["paste " + "1" * MEGABYTE, "type 5", "paste " + "0" * MEGABYTE, "type 7", "key Home", "key Delete",
     "key Tab", "key Tab", "paste 0," + "0" * (MEGABYTE - 3) + "1", "key End", "type 9", "key Tab",
     "key BackTab", "key SelectAll", "paste " + " " * (MEGABYTE - 1) + "7", "key Tab",
     "paste " + "a" * MEGABYTE, "paste 1," + "2" * (MEGABYTE - 2), "key Tab", "ok"],
    ["key Tab", "key Tab", "paste 9" + "0" * 4930 + "," + "5" * (MEGABYTE - 4932), "key Tab", "ok",
     "key SelectAll", "paste " + "9" * 4931 + "," + "0" * (MEGABYTE - 4932), "key Tab",
     "key Tab", "paste -" + "0" * (MEGABYTE - 1), "type 3", "key Tab"],
]


def native_states(driver_program, all_steps):
    lines = []
    for steps in all_steps:
        lines += ["reset"] + steps
    out = subprocess.run([driver_program], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    states, at = [], 0
    for steps in all_steps:
        states.append(out[at + 1:at + 1 + len(steps)])
        at += 1 + len(steps)
    return states


def compare(label, steps, page, native, failures):
    for i, (step, mine, theirs) in enumerate(zip(steps, page, native)):
        if mine != theirs:
            failures.append("%s, step %d (%r) after %r:\n  page   %s\n  native %s"
                            % (label, i, step, steps[:i], mine, theirs))
            return


FORMATS = "formats , ."
FRESH_WINDOWS = (pathlib.Path(__file__).parent / "fresh_windows.js").read_text(encoding="utf-8")


def open_page(driver, url):
    driver.get(url)
    browser.wait_ready(driver)
    driver.execute_script("window.trumbel.run(arguments[0])", FORMATS)


def in_fresh_windows(driver, all_steps):
    return driver.execute_script("return window.freshWindows.run(arguments[0], arguments[1])",
                                 FORMATS, all_steps)


def send_real(driver, step):
    verb, _, argument = step.partition(" ")
    if verb == "type":
        ActionChains(driver).send_keys(argument).perform()
    elif verb == "key" and argument == "BackTab":
        ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    elif verb == "key" and argument in REAL_KEYS:
        ActionChains(driver).send_keys(REAL_KEYS[argument]).perform()
    elif verb == "key" and argument in ("SelectAll", "Undo"):
        letter = "a" if argument == "SelectAll" else "z"
        ActionChains(driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()
    elif verb == "click":
        ActionChains(driver).click(browser.control(driver, argument)).perform()
    elif verb == "ok":
        driver.execute_script("window.trumbel.run('ok')")
    else:
        driver.execute_script("window.trumbel.run(arguments[0])", step)
    return driver.execute_script("return JSON.stringify(JSON.parse(window.trumbel.run('state')))")


def main(driver_program, folder, count="1000", seed="20021"):
    browser.require_page(folder)
    all_steps = sequences(int(count), int(seed))
    native = native_states(driver_program, all_steps)
    real = min(20, len(all_steps))
    failures = []
    steps_compared = 0
    with browser.served(folder) as server, browser.chromium() as driver:
        open_page(driver, server.url)
        driver.execute_script(FRESH_WINDOWS)
        batch = 25
        for start in range(real, len(all_steps), batch):
            chunk = all_steps[start:start + batch]
            for offset, (steps, page) in enumerate(zip(chunk, in_fresh_windows(driver, chunk))):
                compare("sequence %d" % (start + offset), steps, page, native[start + offset], failures)
                steps_compared += len(steps)
        # The long pastes, through the module, against the native form.
        native_long = native_states(driver_program, LONG_PASTES)
        for index, (steps, page) in enumerate(zip(LONG_PASTES, in_fresh_windows(driver, LONG_PASTES))):
            compare("long paste %d" % index, [s[:40] for s in steps], page, native_long[index], failures)
            steps_compared += len(steps)
        # A few with real key events and clicks, each on the page loaded
        # anew; the state is read after each.
        for index in range(real):
            open_page(driver, server.url)
            page = [send_real(driver, step) for step in all_steps[index]]
            # Reading it back through JSON keeps the module's own byte order.
            native_read = [json.dumps(json.loads(s), ensure_ascii=False, separators=(",", ":"))
                           for s in native[index]]
            page_read = [json.dumps(json.loads(s), ensure_ascii=False, separators=(",", ":"))
                         for s in page]
            compare("real-key sequence %d" % index, all_steps[index], page_read, native_read, failures)
            steps_compared += len(all_steps[index])
    errors = sum(1 for states in native for s in states if json.loads(s)["error"])
    print("%d sequences (%d with real keys), %d steps compared, %d steps with an error box open, "
          "%d differences" % (len(all_steps), real, steps_compared, errors, len(failures)))
    for failure in failures[:10]:
        print("FAIL:", failure[:3000])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
