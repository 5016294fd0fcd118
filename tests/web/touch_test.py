#!/usr/bin/python3
"""Fingers and on-screen keyboards on the page, in Chromium emulating a
phone and two tablets through its DevTools protocol: taps on the fields,
text an on-screen keyboard or an input method commits (Input.insertText,
Input.imeSetComposition), the keys an Android keyboard sends, a long press
and a double tap, a paste from the context menu, the focused field in view.
Each field is an editable element with a decimal keyboard. Leaves a
screenshot of the phone with its keyboard up in OUTPUT, if given.
    touch_test.py PAGE_FOLDER [OUTPUT]"""
import os
import sys

import browser
import engines
from page_test import at, can_use_clipboard, field_state, shown_text
from screen_test import PHONE, TABLETS, emulate, focused_in_view, screenshot


def middle(engine, name):
    return engine.evaluate("""const b = document.querySelector(arguments[0]).getBoundingClientRect();
        return [b.left + b.width / 2, b.top + b.height / 2];""", engine.control_selector(name))


def touch(engine, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    engine.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(engine, x, y):
    touch(engine, "touchStart", x, y)
    touch(engine, "touchEnd", x, y)


def tap_field(engine, name):
    tap(engine, *middle(engine, name))
    engine.wait_for("return JSON.parse(window.trumbel.run('state')).focus === '%s'"
                    " && document.activeElement.dataset.name === '%s'" % (name, name))


def commit(engine, text):
    """What an on-screen keyboard sends for a key, or an input method for
    a word it has finished."""
    engine.cdp("Input.insertText", {"text": text})


def android_key(engine, text):
    """A key as Android keyboards send it: a key the browser cannot name
    (229), then its text."""
    engine.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "windowsVirtualKeyCode": 229,
                                          "key": "Unidentified", "code": ""})
    commit(engine, text)
    engine.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "windowsVirtualKeyCode": 229,
                                          "key": "Unidentified", "code": ""})


def compose(engine, *steps):
    """An input method composing STEPS, one text after the other, then
    committing the last."""
    for text in steps:
        engine.cdp("Input.imeSetComposition", {"text": text, "selectionStart": len(text),
                                               "selectionEnd": len(text)})
    commit(engine, steps[-1])


def editable_fields(engine):
    """Each field as the platform sees it: editable, its keyboard and its
    Enter key."""
    return engine.evaluate("""return [...document.querySelectorAll('#window [role=textbox]')].map((el) =>
        [el.dataset.name, el.isContentEditable, el.inputMode, el.enterKeyHint]);""")


def check_editable(engine):
    want = {"CurrencyEdit1": "done", "CurrencyEdit2": "go", "CurrencyEdit3": "done", "CurrencyEdit4": "done"}
    got = {name: (editable, mode, hint) for name, editable, mode, hint in editable_fields(engine)}
    return ["%s is %r, expected editable, decimal, %r" % (name, got.get(name), hint)
            for name, hint in want.items() if got.get(name) != (True, "decimal", hint)]


def purchase_by_taps(engine, url, screen):
    """A purchase typed by taps and committed text: the price a key at a
    time as Android sends them, the money handed over composed by an input
    method; a refused character beeps and changes nothing."""
    failures = []
    name = screen[0]
    emulate(engine, url, screen)
    failures += ["on a %s: %s" % (name, f) for f in check_editable(engine)]
    tap_field(engine, "CurrencyEdit3")
    for key in "3,45":
        android_key(engine, key)
    tap_field(engine, "CurrencyEdit4")
    beeps = engine.state()["beeps"]
    commit(engine, "x")
    if field_state(engine, "CurrencyEdit4")[0] != "" or engine.state()["beeps"] != beeps + 1:
        failures.append("on a %s a committed x leaves %r after %d beeps" % (
            name, field_state(engine, "CurrencyEdit4"), engine.state()["beeps"] - beeps))
    compose(engine, "2", "20")
    if field_state(engine, "CurrencyEdit4")[0] != "20":
        failures.append("on a %s the composed 20 gives %r" % (name, field_state(engine, "CurrencyEdit4")))
    tap_field(engine, "CurrencyEdit2")
    if shown_text(engine, "CurrencyEdit1") != "16,55 euros":
        failures.append("on a %s the purchase by taps gives %r" % (name, shown_text(engine, "CurrencyEdit1")))
    name_in_view, seen = focused_in_view(engine)
    if name_in_view != "CurrencyEdit2" or not seen:
        failures.append("on a %s the tapped field %s is not in view" % (name, name_in_view))
    return failures


def hold(engine, x, y):
    """A finger resting on the screen until the page has selected."""
    touch(engine, "touchStart", x, y)
    try:
        engine.wait_for("return JSON.parse(window.trumbel.run('state')).fields.CurrencyEdit2.selLength > 0")
    except engines.EngineError:
        pass
    touch(engine, "touchEnd", x, y)


def check_fingers_select(engine, url):
    """On a phone: a tap puts the caret where it lands, a double tap and a
    long press select the word there."""
    failures = []
    emulate(engine, url, PHONE)
    tap_field(engine, "CurrencyEdit2")
    commit(engine, "123456")
    if field_state(engine, "CurrencyEdit2")[0] != "123.456":
        return ["on a phone the committed 123456 gives %r" % (field_state(engine, "CurrencyEdit2"),)]
    tap(engine, *at(engine, "CurrencyEdit2", 2))
    if field_state(engine, "CurrencyEdit2") != ("123.456", 2, 0, 2):
        failures.append("a tap at 2 leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    x, y = at(engine, "CurrencyEdit2", 5)
    tap(engine, x, y)
    tap(engine, x, y)
    if field_state(engine, "CurrencyEdit2") != ("123.456", 4, 3, 7):
        failures.append("a double tap on 456 leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    tap(engine, *at(engine, "CurrencyEdit2", 0))
    hold(engine, *at(engine, "CurrencyEdit2", 1))
    if field_state(engine, "CurrencyEdit2") != ("123.456", 0, 3, 3):
        failures.append("a long press on 123 leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    return failures


def check_menu_paste(engine, url):
    """On a tablet: the context menu a long press opens is the session's,
    and its Pegar pastes what the clipboard holds into the field."""
    emulate(engine, url, TABLETS[0])
    if not can_use_clipboard(engine):
        return []
    engine.evaluate("return navigator.clipboard.writeText('7,5')")
    tap_field(engine, "CurrencyEdit3")
    x, y = middle(engine, "CurrencyEdit3")
    engine.cdp("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "right",
                                            "clickCount": 1, "pointerType": "touch"})
    engine.cdp("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "right",
                                            "clickCount": 1, "pointerType": "touch"})
    try:
        engine.wait_for("return !!document.getElementById('menu-Paste')")
    except engines.EngineError:
        return ["no context menu with Pegar on the price field"]
    tap(engine, *engine.evaluate("""const b = document.getElementById('menu-Paste').getBoundingClientRect();
        return [b.left + b.width / 2, b.top + b.height / 2];"""))
    try:
        engine.wait_for("return JSON.parse(window.trumbel.run('state')).fields.CurrencyEdit3.text === '7,5'")
    except engines.EngineError:
        return ["Pegar from the menu leaves %r" % (field_state(engine, "CurrencyEdit3"),)]
    return []


def check_keyboard_over_field(engine, url, output):
    """A phone with its keyboard up (the screen the page has shrinks to
    400 px): the field tapped last, the lowest, stays in view."""
    emulate(engine, url, PHONE)
    engine.cdp("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 400, "deviceScaleFactor": 3,
                                                      "mobile": True})
    engine.wait_for("return window.visualViewport.height < 500")
    tap_field(engine, "CurrencyEdit4")
    commit(engine, "5")
    name, seen = focused_in_view(engine)
    if output:
        screenshot(engine, output, "phone-keyboard-up")
    return [] if seen else ["with a keyboard up the tapped %s is out of view" % name]


def main(folder, output=None):
    engines.require("chromium", folder)
    if output:
        os.makedirs(output, exist_ok=True)
    with browser.served(folder) as server, engines.started("chromium") as engine:
        failures = []
        for screen in [PHONE] + TABLETS:
            failures += purchase_by_taps(engine, server.url, screen)
        failures += check_fingers_select(engine, server.url)
        failures += check_menu_paste(engine, server.url)
        failures += check_keyboard_over_field(engine, server.url, output)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
