#!/usr/bin/python3
"""The web edition in a browser engine, typed into with real key events;
every scenario is written once and run in Chromium, Firefox ESR and WebKit.
    page_test.py CASE PAGE_FOLDER [ENGINE]
CASE: purchases | accessibility | offline | targets | narrow | gestures | faults;
ENGINE: chromium (the default), firefox or webkit."""
import os
import shutil
import sys
import tempfile

import browser
import drawn_text
import engines
from engines import Key

TAB, SHIFT_TAB, ENTER, BACKSPACE = Key("Tab"), Key("Shift+Tab"), Key("Enter"), Key("Backspace")
UP, DOWN, HOME, END = Key("ArrowUp"), Key("ArrowDown"), Key("Home"), Key("End")
SELECT_ALL, CUT, COPY, PASTE = Key("Control+a"), Key("Control+x"), Key("Control+c"), Key("Control+v")


class Paste:
    """The browser's paste event with this text, as a paste from a menu
    delivers it."""

    def __init__(self, text):
        self.text = text


class Click:
    def __init__(self, name):
        self.name = name


# Steps from the first focus (the pesetas field), and what the window then
# shows: field texts, counts (by label name) and the warning. Plain text is
# typed key by key.
SCENARIOS = [
    ("purchase in euros",
     [TAB, TAB, "20", TAB, "3,45", TAB],
     {"CurrencyEdit1": "16,55", "CurrencyEdit3": "3,45 euros", "CurrencyEdit2": "2.754 ptas"},
     {"euro10": "1", "euro5": "1", "euro1": "1", "cent50": "1", "cent5": "1", "cent1": ""},
     False),
    ("purchase in pesetas: the radio button by keyboard",
     [TAB, UP, TAB, "5000", TAB, "6,01", TAB],
     {"CurrencyEdit3": "6,01 euros"},
     {"euro20": "1", "euro2": "2", "cent2": "2", "cent10": ""},  # 5000 ptas are 30,05 euros
     False),
    ("a shortfall turns the change red and shows the warning",
     [TAB, TAB, "2", TAB, "3,45", TAB],
     {"CurrencyEdit3": "3,45 euros"},
     {},
     True),
    ("coins only, chosen with the mouse",
     [TAB, TAB, "20", TAB, "3,45", Click("RadioGroup1.0")],
     {"CurrencyEdit1": "16,55 euros"},
     {"euro2": "8", "cent50": "1", "cent5": "1", "euro10": "", "euro5": ""},
     False),
    ("the pesetas entry on Enter",
     ["1000", ENTER],
     {"CurrencyEdit1": "06,01 euros", "CurrencyEdit2": "1.000"},
     {"euro5": "1", "euro1": "1", "cent1": "1"},
     False),
    ("the currency chosen by keys after the amounts recomputes at once",
     [TAB, UP, TAB, "20", TAB, "7,35", SHIFT_TAB, SHIFT_TAB, DOWN],  # 20 ptas, then euros
     {"CurrencyEdit1": "12,65 euros", "CurrencyEdit2": "2.105 ptas"},
     {"euro10": "1", "euro2": "1", "cent50": "1", "cent10": "1", "cent5": "1", "euro5": ""},
     False),
    ("the currency chosen by the mouse after the amounts recomputes at once",
     [TAB, UP, TAB, "20", TAB, "7,35", Click("Euros")],
     {"CurrencyEdit1": "12,65 euros", "CurrencyEdit2": "2.105 ptas"},
     {"euro10": "1", "euro2": "1", "cent50": "1", "cent10": "1", "cent5": "1", "euro5": ""},
     False),
    ("a second purchase short of money shows no coin of the first",
     [TAB, TAB, "20", TAB, "3,45", TAB, SHIFT_TAB, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE,
      "25", TAB],
     {"CurrencyEdit3": "25,00 euros"},
     {name: "" for name in ["euro1", "euro2", "euro5", "euro10", "euro20", "euro50", "euro100",
                            "euro200", "euro500", "cent1", "cent2", "cent5", "cent10", "cent20",
                            "cent50"]},
     True),
    ("a refused key and a refused paste change nothing",
     [TAB, TAB, "2x0", Paste("abc"), TAB, "3,45", TAB],
     {"CurrencyEdit1": "16,55"},
     {"euro10": "1"},
     False),
    ("Shift+Tab goes back a field",
     [TAB, TAB, TAB, "3,45", SHIFT_TAB, "20", TAB],
     {"CurrencyEdit1": "16,55 euros", "CurrencyEdit3": "3,45"},
     {"euro10": "1"},
     False),
    ("Ctrl+A selects what was typed, and typing replaces it",
     [TAB, TAB, "99", SELECT_ALL, "20", TAB, "3,45", TAB],
     {"CurrencyEdit1": "16,55"},
     {"euro10": "1"},
     False),
    ("cut and paste with the browser's clipboard",
     [TAB, TAB, "3,45", SELECT_ALL, CUT, "20", TAB, PASTE, TAB],
     {"CurrencyEdit1": "16,55", "CurrencyEdit3": "3,45 euros"},
     {"euro10": "1"},
     False),
    ("copy and paste with the browser's clipboard",
     [TAB, TAB, "20", SELECT_ALL, COPY, TAB, PASTE, BACKSPACE, TAB],
     {"CurrencyEdit1": "18", "CurrencyEdit3": "2,00 euros"},
     {"euro10": "1", "euro5": "1", "euro2": "1", "euro1": "1"},
     False),
]

# What an engine cannot do yet, said by the test where a scenario shows
# it: (engine, scenario) -> why. The scenario still runs, and the test
# fails once it passes, so that the note goes as soon as the page copes.
# (WebKitGTK's Shift+Tab, key "Unidentified" with code "Tab", was one: the
# page now reads the code of a key the browser cannot name.)
KNOWN_GAPS = {}


def paste(engine, text):
    # Firefox gives an event made by a script the data of its own older
    # fields (dataType, data), not a copy of the clipboardData given.
    engine.evaluate("""
        const data = new DataTransfer();
        data.setData('text/plain', arguments[0]);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', {
            clipboardData: data, dataType: 'text/plain', data: arguments[0], bubbles: true, cancelable: true}));
    """, text)


def perform(engine, steps):
    for step in steps:
        if isinstance(step, Paste):
            paste(engine, step.text)
        elif isinstance(step, Click):
            engine.click(engine.control_selector(step.name))
        elif isinstance(step, Key):
            engine.press(step)
        else:
            engine.type(step)


def restart(engine, url):
    engine.open(url)
    engine.wait_ready()


def shown_text(engine, name):
    return engine.evaluate("return document.querySelector(arguments[0] + ' .face').textContent",
                           engine.control_selector(name))


def looks(engine):
    """What the page draws of the change and the warning."""
    return engine.evaluate("""
        const style = (name) => getComputedStyle(document.querySelector('[data-name="' + name + '"]'));
        const falta = window.trumbel.layout.controls.find((c) => c.shortfall).name;
        const counts = {};
        for (const el of document.querySelectorAll('#window [data-name]')) counts[el.dataset.name] = el.textContent;
        return {counts, faltaVisibility: style(falta).visibility, changeColor: style('CurrencyEdit1').color};""")


def check_scenario(engine, url, title, steps, texts, counts, short):
    restart(engine, url)
    perform(engine, steps)
    state = engine.state()
    drawn = looks(engine)
    failures = []
    for name, text in texts.items():
        on_page = shown_text(engine, name)
        if state["fields"][name]["text"] != text or on_page != text:
            failures.append("%s: %s shows %r (page %r), expected %r"
                            % (title, name, state["fields"][name]["text"], on_page, text))
    for name, caption in counts.items():
        on_page = drawn["counts"][name]
        if state["captions"][name] != caption or on_page != caption:
            failures.append("%s: count %s is %r (page %r), expected %r"
                            % (title, name, state["captions"][name], on_page, caption))
    if state["falta"] != short or (drawn["faltaVisibility"] == "visible") != short:
        failures.append("%s: the warning is %s" % (title, "missing" if short else "shown"))
    if short != (drawn["changeColor"] == "rgb(255, 0, 0)"):
        failures.append("%s: the change's colour is %s" % (title, drawn["changeColor"]))
    return failures


def check_purchases(engine, engine_name, url):
    failures = []
    for title, *scenario in SCENARIOS:
        found = check_scenario(engine, url, title, *scenario)
        gap = KNOWN_GAPS.get((engine_name, title))
        if gap and found:
            print("known gap in %s: %s (%s)" % (engine.name, title, gap))
        elif gap:
            failures.append("%s: passes now; drop its entry from KNOWN_GAPS" % title)
        else:
            failures += found
    return (failures + check_error_box(engine, url) + check_refusal_beeps(engine, url)
            + check_megabyte_paste(engine, url) + check_kept_separators(engine, url))


def check_kept_separators(engine, url):
    """The separators a visit kept for the next one: where the browser's
    language now gives others, the page takes those once it is up, and
    keeps them instead."""
    key = "'trumbel separators ' + navigator.language"
    restart(engine, url)
    engine.evaluate("localStorage.setItem(%s, 'formats . ,')" % key)
    restart(engine, url)
    try:
        engine.wait_for("return localStorage.getItem(%s) === 'formats , .'" % key)
    except engines.EngineError:
        return ["the kept separators are still %r" % engine.evaluate("return localStorage.getItem(%s)" % key)]
    perform(engine, ["1234,5"])
    if field_state(engine, "CurrencyEdit2")[0] != "1.234,5":
        return ["with stale separators kept, 1234,5 typed reads %r" % (field_state(engine, "CurrencyEdit2")[0],)]
    return []


def active(engine):
    """The element with the browser's focus: its control name and text."""
    return engine.evaluate(
        "const el = document.activeElement; return [el.dataset.name || null, el.textContent];")


def open_error_box(engine):
    """From the first focus: "+" left alone in the amount handed over."""
    perform(engine, [TAB, TAB, "5", HOME, "+", END, BACKSPACE, TAB])


def check_error_box(engine, url):
    """An unreadable amount cannot leave its field: the box says why, OK
    closes it, the focus is back in the field and the pupil carries on."""
    failures = []
    restart(engine, url)
    open_error_box(engine)
    texts = engine.evaluate(
        "return [...document.querySelectorAll('[role=dialog]')].map((b) => b.querySelector('#errortext').textContent)")
    if len(texts) != 1:
        return ["the error box did not open"]
    if texts[0] != "'+' is not a valid floating point value.":
        failures.append("the error box says %r" % texts[0])
    if active(engine)[1] != "Aceptar":
        failures.append("the error box's OK button has not the focus")
    perform(engine, [TAB, "x"])  # the box is modal: nothing reaches the window
    perform(engine, [ENTER])
    if engine.evaluate("return document.querySelectorAll('[role=dialog]').length"):
        failures.append("Enter did not close the error box")
    state = engine.state()
    if state["focus"] != "CurrencyEdit4" or active(engine)[0] != "CurrencyEdit4":
        failures.append("the focus did not return to the field: %s" % state["focus"])
    perform(engine, ["20", TAB, "3,45", TAB])  # the unreadable text is selected
    if shown_text(engine, "CurrencyEdit1") != "16,55":
        failures.append("after the error box the purchase gives %r" % shown_text(engine, "CurrencyEdit1"))
    return failures


def check_refusal_beeps(engine, url):
    restart(engine, url)
    before = engine.state()["beeps"]
    perform(engine, ["x", Paste("12abc")])
    state = engine.state()
    failures = []
    if state["beeps"] - before != 2:
        failures.append("a refused key and paste beeped %d times" % (state["beeps"] - before))
    if state["fields"]["CurrencyEdit2"]["text"] != "":
        failures.append("the refusals left %r" % state["fields"]["CurrencyEdit2"]["text"])
    return failures


def check_megabyte_paste(engine, url):
    """A megabyte pasted with the browser's paste event is answered by the
    paste rule, and the page takes the next key: refused (too large an
    amount) it leaves the field as it was; taken (zeros) the field draws no
    more of it than its box can show."""
    failures = []
    restart(engine, url)
    before = engine.state()
    paste(engine, "1" * (1 << 20))
    perform(engine, ["5"])
    state = engine.state()
    field = state["fields"][state["focus"]]
    if state["beeps"] != before["beeps"] + 1 or field["text"] != "5":
        failures.append("after a refused megabyte and 5 the field holds %r (%d beeps)"
                        % (field["text"][:20], state["beeps"] - before["beeps"]))
    perform(engine, [SELECT_ALL])
    paste(engine, "0" * (1 << 20))
    perform(engine, [END, "7"])
    state = engine.state()
    text = state["fields"][state["focus"]]["text"]
    face = shown_text(engine, state["focus"])
    width = engine.evaluate("return parseInt(getComputedStyle(document.querySelector(arguments[0])).width, 10)",
                            engine.control_selector(state["focus"]))
    if len(text) < 1 << 20 or not text.endswith("7") or state["beeps"] != before["beeps"] + 1:
        failures.append("after a megabyte of zeros and 7 the field holds %d characters ending %r"
                        % (len(text), text[-5:]))
    if not face or face not in text or len(face) > width:
        failures.append("the field draws %d characters of its text" % len(face))
    return failures


def purchase_gives_change(engine):
    perform(engine, [TAB, TAB, "20", TAB, "3,45", TAB])
    return shown_text(engine, "CurrencyEdit1") == "16,55"


def ax_value(node, key):
    return (node.get(key) or {}).get("value")


def ax_property(node, name):
    for prop in node.get("properties", []):
        if prop["name"] == name:
            return prop["value"].get("value")
    return None


def live_region_says(engine):
    """What the page's live region holds, where it is one a screen reader
    reads out (assertive, read whole)."""
    return engine.evaluate("""
        return [...document.querySelectorAll('[aria-live=assertive][aria-atomic=true]')]
            .filter((el) => !el.closest('[aria-hidden=true]')).map((el) => el.textContent);""")


def check_accessibility(engine, url):
    """Names and roles as the engine exposes them to a screen reader. Only
    Chromium lets a test read its whole accessibility tree (descriptions,
    the live region's node, the focused node); Firefox finds nodes by role
    and name, WebKit gives an element's computed role and name."""
    failures = []
    restart(engine, url)
    perform(engine, [TAB, TAB, "20", TAB, "3,45", TAB])
    layout = engine.evaluate("return window.trumbel.layout")
    wanted = [("textbox", "¿Cuanto cuesta tu compra?, en euros"), ("textbox", "¿Cuanto entregas?, en euros"),
              ("textbox", "Te devuelven, en euros"), ("textbox", "Que son, en pesetas"),
              ("image", "1 billete de 10 euros"), ("image", "ninguna moneda de 2 euros"),
              ("radio", "Pesetas"), ("radio", "Euros"), ("radio", "Sólo monedas"),
              ("radiogroup", "La vuelta")]
    wanted += [("image", c["pictureName"]) for c in layout["controls"] if c.get("pictureName")]
    found = engine.accessible(wanted)
    failures += ["no %s named %r" % pair for pair in wanted if pair not in found]
    tree = engine.ax_nodes() if hasattr(engine, "ax_nodes") else None
    if tree is not None:
        change = [n for n in tree if ax_value(n, "name") == "Te devuelven, en euros"]
        if change and "16,55" not in (ax_value(change[0], "description") or ""):
            failures.append("the change's description is %r" % ax_value(change[0], "description"))
    return failures + check_shortfall_said(engine, url, tree is not None) + check_error_box_read(engine, url)


def check_shortfall_said(engine, url, whole_tree):
    """The shortfall is announced through the live region."""
    restart(engine, url)
    perform(engine, [TAB, TAB, "2", TAB, "3,45", TAB])
    said = set(live_region_says(engine))
    if whole_tree:
        nodes = engine.ax_nodes()
        by_id = {n["nodeId"]: n for n in nodes}
        said = set()
        for node in nodes:
            if ax_property(node, "live") == "assertive" and ax_property(node, "atomic"):
                said |= {ax_value(by_id.get(child, {}), "name") for child in node.get("childIds", [])}
    if "¡ FALTA DINERO !" not in words(said - {None}):
        return ["the live region says %r after a shortfall" % said]
    return []


def focused_node(engine):
    nodes = engine.ax_nodes()
    return [n for n in nodes if ax_property(n, "focused") and ax_value(n, "role") != "RootWebArea"]


def check_error_box_read(engine, url):
    """The error box is a dialog with the focus on its button; OK
    gives the focus back to the field, and a screen reader is told so: the
    field is the focused node, with its name and the text it shows as its
    value (once)."""
    failures = []
    restart(engine, url)
    open_error_box(engine)
    box = [("dialog", "Trumbel"), ("button", "Aceptar")]
    failures += ["no %s named %r in the error box" % pair for pair in box if pair not in engine.accessible(box)]
    if active(engine)[1] != "Aceptar":
        failures.append("the focus is not on the dialog's button")
    if hasattr(engine, "ax_nodes"):
        dialogs = [n for n in engine.ax_nodes() if ax_value(n, "role") == "dialog"]
        if dialogs and "not a valid floating point value" not in (ax_value(dialogs[0], "description") or ""):
            failures.append("the dialog's description is %r" % ax_value(dialogs[0], "description"))
        focused = focused_node(engine)
        if not focused or ax_value(focused[0], "role") != "button":
            failures.append("the focus is not on the dialog's button")
    perform(engine, [ENTER])
    if engine.accessible([("dialog", "Trumbel")]):
        failures.append("the dialog is still in the tree after OK")
    field = ("textbox", "¿Cuanto entregas?, en euros")
    if active(engine)[0] != "CurrencyEdit4" or not engine.accessible([field]):
        failures.append("after OK the focus is on %r, not on the %s named %r" % ((active(engine)[0],) + field))
    if hasattr(engine, "ax_nodes"):
        focused = focused_node(engine)
        shown = [(ax_value(n, "role"), ax_value(n, "name"), ax_value(n, "value")) for n in focused]
        if shown != [field + ("+",)]:
            failures.append("after OK the focused nodes are %r, expected %r" % (shown, [field + ("+",)]))
    return failures


def hit_area(engine, selector):
    """Where a press lands on the control at SELECTOR: the viewport pixels
    around it (probed at their corners, where every engine rounds alike)
    whose press the browser gives to it or to something inside it. Their
    box, whether they fill it, and the box the control draws."""
    return engine.evaluate("""
        const control = document.querySelector(arguments[0]);
        const drawn = control.getBoundingClientRect();
        const points = [];
        for (let y = Math.floor(drawn.top) - 20; y < drawn.bottom + 20; ++y) {
          for (let x = Math.floor(drawn.left) - 20; x < drawn.right + 20; ++x) {
            const hit = document.elementFromPoint(x, y);
            if (hit && control.contains(hit)) points.push([x, y]);
          }
        }
        const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
        const left = Math.min(...xs), top = Math.min(...ys);
        const width = Math.max(...xs) + 1 - left, height = Math.max(...ys) + 1 - top;
        return {hit: [left, top, width, height], solid: points.length === width * height,
                drawn: [drawn.left, drawn.top, drawn.width, drawn.height]};""", selector)


def press_outside_drawing(engine, area):
    """A press inside the hit area, a pixel in from its edge on the side
    where it reaches furthest past what is drawn."""
    left, top, width, height = area["hit"]
    drawn_top, drawn_bottom = area["drawn"][1], area["drawn"][1] + area["drawn"][3]
    y = top + 1 if drawn_top - top >= top + height - drawn_bottom else top + height - 2
    engine.click_at(int(left + width / 2), y)


def check_targets(engine, url):
    """The radio buttons and the error box's button each take a press in a
    box of at least 24 x 24 px, and a press where the box reaches past
    what they draw chooses them."""
    failures = []
    restart(engine, url)
    radios = engine.evaluate("return [...document.querySelectorAll('.radio')].map((el) => el.dataset.name)")
    for name in radios:
        area = hit_area(engine, engine.control_selector(name))
        if area["hit"][2] < 24 or area["hit"][3] < 24 or not area["solid"]:
            failures.append("%s takes a press in %r (solid: %s)" % (name, area["hit"], area["solid"]))
    for name in reversed(radios):  # each press changes the choice of its group
        press_outside_drawing(engine, hit_area(engine, engine.control_selector(name)))
        if engine.evaluate("return document.querySelector(arguments[0]).getAttribute('aria-checked')",
                           engine.control_selector(name)) != "true":
            failures.append("a press at the edge of %s's area did not choose it" % name)
    restart(engine, url)
    open_error_box(engine)
    area = hit_area(engine, "#errorbox button")
    if area["hit"][2] < 24 or area["hit"][3] < 24 or not area["solid"]:
        failures.append("the error box's button takes a press in %r (solid: %s)" % (area["hit"], area["solid"]))
    press_outside_drawing(engine, area)
    if engine.evaluate("return document.querySelectorAll('[role=dialog]').length"):
        failures.append("a press just outside the OK button's edge did not press it")
    return failures



# --- Gestures: the caret, the selection, the mouse, the menu -------------------------------

def field_state(engine, name):
    field = engine.state()["fields"][name]
    return field["text"], field["selStart"], field["selLength"], field.get("caret")


def parts(engine, name):
    return drawn_text.parts(engine.evaluate, name)


def typed_pesetas(engine, url):
    """The pesetas field (the first focus) holding "123.456", the caret at
    its end."""
    restart(engine, url)
    perform(engine, ["123456"])


# Keys from the end of "123.456", and then the field's text, selection
# (start, length), caret, and the face's parts as drawn. A selection made
# backwards has its caret at its start.
SELECTING_KEYS = [
    ("Shift+arrows select", ["Shift+ArrowLeft", "Shift+ArrowLeft"], ("123.456", 5, 2, 5),
     [("text", "123.4"), ("caret", ""), ("sel", "56")]),
    ("Shift+Home selects to the start", ["Shift+Home"], ("123.456", 0, 7, 0),
     [("caret", ""), ("sel", "123.456")]),
    ("Shift+End selects to the end", ["Home", "Shift+End"], ("123.456", 0, 7, 7),
     [("sel", "123.456"), ("caret", "")]),
    ("Ctrl+Left moves by words", ["Control+ArrowLeft"], ("123.456", 4, 0, 4),
     [("text", "123."), ("caret", ""), ("text", "456")]),
    ("Ctrl+Right moves by words", ["Home", "Control+ArrowRight"], ("123.456", 3, 0, 3),
     [("text", "123"), ("caret", ""), ("text", ".456")]),
    ("Ctrl+Shift+Left selects a word", ["Control+Shift+ArrowLeft"], ("123.456", 4, 3, 4),
     [("text", "123."), ("caret", ""), ("sel", "456")]),
    ("Ctrl+Backspace deletes a word", ["Control+Backspace"], ("123", 3, 0, 3),
     [("text", "123"), ("caret", "")]),
]


def check_selecting_keys(engine, url):
    failures = []
    for title, keys, wanted, drawing in SELECTING_KEYS:
        typed_pesetas(engine, url)
        perform(engine, [Key(k) for k in keys])
        got = field_state(engine, "CurrencyEdit2")
        if got != wanted:
            failures.append("%s: the field holds %r, expected %r" % (title, got, wanted))
        if parts(engine, "CurrencyEdit2") != drawing:
            failures.append("%s: the page draws %r, expected %r" % (title, parts(engine, "CurrencyEdit2"), drawing))
    return failures


def at(engine, name, index):
    """The point half a pixel past the boundary before character `index` as
    the page draws the field."""
    x, y = drawn_text.boundary(engine.evaluate, name, index)
    return x + 0.5, y


def click_steps(x, y, button="left", clicks=1):
    return [{"step": "down", "x": x, "y": y, "button": button, "clicks": clicks},
            {"step": "up", "x": x, "y": y, "button": button, "clicks": clicks}]


def check_mouse(engine, url):
    """A click places the caret where it falls, a double click selects the
    word there, Shift+click selects from the caret, a drag selects, each
    at the characters the page draws under the pointer."""
    failures = []
    typed_pesetas(engine, url)
    engine.mouse(click_steps(*at(engine, "CurrencyEdit2", 2)))
    if field_state(engine, "CurrencyEdit2") != ("123.456", 2, 0, 2):
        failures.append("a click at 2 leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    x, y = at(engine, "CurrencyEdit2", 5)
    engine.mouse(click_steps(x, y) + click_steps(x, y, clicks=2))
    if field_state(engine, "CurrencyEdit2") != ("123.456", 4, 3, 7):
        failures.append("a double click on 456 leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    engine.mouse(click_steps(*at(engine, "CurrencyEdit2", 1)))
    engine.mouse(click_steps(*at(engine, "CurrencyEdit2", 5)), shift=True)
    if field_state(engine, "CurrencyEdit2") != ("123.456", 1, 4, 5):
        failures.append("a click at 1 and Shift+click at 5 leave %r" % (field_state(engine, "CurrencyEdit2"),))
    (x, y), (to, _) = at(engine, "CurrencyEdit2", 6), at(engine, "CurrencyEdit2", 2)
    engine.mouse([{"step": "down", "x": x, "y": y, "button": "left", "clicks": 1},
                  {"step": "move", "x": (x + to) / 2, "y": y}, {"step": "move", "x": to, "y": y},
                  {"step": "up", "x": to, "y": y, "button": "left", "clicks": 1}])
    if field_state(engine, "CurrencyEdit2") != ("123.456", 2, 4, 2):
        failures.append("a drag from 6 to 2 leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    if parts(engine, "CurrencyEdit2") != [("text", "12"), ("caret", ""), ("sel", "3.45"), ("text", "6")]:
        failures.append("after a drag from 6 to 2 the page draws %r" % (parts(engine, "CurrencyEdit2"),))
    return failures


def open_menu(engine, name):
    """A right click in the middle of a field; the menu's items as
    (label, enabled)."""
    x, y = engine.evaluate("""const b = document.querySelector(arguments[0]).getBoundingClientRect();
        return [b.left + b.width / 2, b.top + b.height / 2];""", engine.control_selector(name))
    engine.mouse(click_steps(x, y, "right"))
    engine.wait_for("return !!document.getElementById('menu')")
    return [tuple(item) for item in engine.evaluate("""return [...document.querySelectorAll('#menu [role=menuitem]')]
        .map((el) => [el.textContent, el.getAttribute('aria-disabled') !== 'true']);""")]


def choose(engine, command):
    x, y = engine.evaluate("""const b = document.getElementById('menu-' + arguments[0]).getBoundingClientRect();
        return [b.left + b.width / 2, b.top + b.height / 2];""", command)
    engine.mouse(click_steps(x, y))


def can_use_clipboard(engine):
    """Chromium lets the page read and write the clipboard when allowed;
    the other engines ask the pupil, whom a test cannot be."""
    if not hasattr(engine, "cdp"):
        return False
    origin = engine.evaluate("return location.origin")
    engine.cdp("Browser.grantPermissions", {"origin": origin,
                                            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    return True


MENU_LABELS = ["Deshacer", "Cortar", "Copiar", "Pegar", "Borrar", "Seleccionar todo"]


def check_context_menu(engine, url):
    """The field's own menu, with the window's editing commands in Spanish,
    each enabled as the field stands, and each doing what it says."""
    failures = []
    restart(engine, url)
    clipboard = can_use_clipboard(engine)
    perform(engine, ["20"])
    items = open_menu(engine, "CurrencyEdit2")
    if [label for label, _ in items] != MENU_LABELS:
        failures.append("the menu holds %r" % (items,))
    enabled = {label for label, on in items if on}
    if not {"Deshacer", "Seleccionar todo"} <= enabled or enabled & {"Cortar", "Copiar", "Borrar"}:
        failures.append("with nothing selected the menu enables %r" % sorted(enabled))
    choose(engine, "SelectAll")
    if field_state(engine, "CurrencyEdit2")[1:3] != (0, 2):
        failures.append("Seleccionar todo leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    open_menu(engine, "CurrencyEdit2")
    choose(engine, "Delete")
    if field_state(engine, "CurrencyEdit2")[0] != "":
        failures.append("Borrar leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    open_menu(engine, "CurrencyEdit2")
    choose(engine, "Undo")
    if field_state(engine, "CurrencyEdit2")[0] != "20":
        failures.append("Deshacer leaves %r" % (field_state(engine, "CurrencyEdit2"),))
    if clipboard:
        perform(engine, [SELECT_ALL])
        open_menu(engine, "CurrencyEdit2")
        choose(engine, "Cut")
        engine.wait_for("return navigator.clipboard.readText().then((t) => t === '20')")
        open_menu(engine, "CurrencyEdit2")
        choose(engine, "Paste")
        engine.wait_for("return JSON.parse(window.trumbel.run('state')).fields.CurrencyEdit2.text === '20'")
    return failures


def check_drop(engine, url):
    """Text dropped on a field is pasted where it falls."""
    typed_pesetas(engine, url)
    x, y = at(engine, "CurrencyEdit2", 1)
    engine.evaluate("""const target = document.elementFromPoint(arguments[0], arguments[1]);
        const data = new DataTransfer();
        data.setData('text/plain', '9');
        for (const type of ['dragenter', 'dragover', 'drop'])
            target.dispatchEvent(new DragEvent(type, {dataTransfer: data, clientX: arguments[0],
                clientY: arguments[1], bubbles: true, cancelable: true}));""", x, y)
    if field_state(engine, "CurrencyEdit2")[0] != "1.923.456":
        return ["a 9 dropped after the 1 gives %r" % (field_state(engine, "CurrencyEdit2"),)]
    return []


def check_radio_arrows(engine, url):
    """The arrows move among the radio buttons by where they stand: the
    items of "La vuelta" stand one above the other, so Left and Right
    have nowhere to go, and Up goes to the one above."""
    restart(engine, url)
    perform(engine, [SHIFT_TAB, Key("ArrowLeft")])
    state = engine.state()
    failures = []
    if (state["focus"], state["itemIndex"]) != ("RadioGroup1.1", 1):
        failures.append("Left on the lower item went to %s, item %d" % (state["focus"], state["itemIndex"]))
    perform(engine, [Key("ArrowRight"), UP])
    state = engine.state()
    if (state["focus"], state["itemIndex"], active(engine)[0]) != ("RadioGroup1.0", 0, "RadioGroup1.0"):
        failures.append("Right and Up went to %s, item %d" % (state["focus"], state["itemIndex"]))
    return failures


def said_after(engine, steps):
    """Each text the live region is given while the steps are done, and
    until nothing more is due (the session's clock asks for no wake)."""
    engine.evaluate("""if (window.saidObserver) window.saidObserver.disconnect();
        window.saidInTest = [];
        window.saidObserver = new MutationObserver(
            () => window.saidInTest.push(document.getElementById('announce').textContent));
        window.saidObserver.observe(document.getElementById('announce'),
            {childList: true, characterData: true, subtree: true});
        return true;""")
    perform(engine, steps)
    engine.wait_for("return JSON.parse(window.trumbel.run('state')).wake == null")
    return engine.evaluate("return window.saidInTest")


def words(texts):
    """The texts as heard: without the space that sets a repeat apart."""
    return [text.rstrip("\u00a0") for text in texts]


def check_said(engine, url):
    """The outcome is said once the typing pauses; F2 says the change and
    its coins each time it is pressed."""
    failures = []
    restart(engine, url)
    said = words(said_after(engine, [TAB, TAB, TAB, "12,99", SHIFT_TAB, "20"]))
    outcome = "Te devuelven 07,01 euros, que son 1.166 ptas"
    if said[-1:] != [outcome]:
        failures.append("after 12,99, 20 and a pause the live region was given %r" % said)
    given = said_after(engine, [Key("F2"), Key("F2")])
    summary = engine.state()["summary"]
    if words(given) != [summary, summary] or not summary.startswith("Te devuelven 07,01 euros: 1 billete de 5 euros"):
        failures.append("F2 twice gave the live region %r" % given)
    elif given[0] == given[1]:
        failures.append("F2 twice gave the live region the same text twice, which a screen reader drops: %r" % given)
    return failures


# What an on-screen keyboard or an input method delivers, as the events
# every engine lets a script make: each step's event on the focused field,
# and the pesetas field's text after it (from "123.456", the caret at its
# end) and the beeps it cost.
INPUT_EVENTS = [
    ("committed text", "new InputEvent('beforeinput', {inputType: 'insertText', data: '7', bubbles: true, cancelable: true})",
     "1.234.567", 0),
    ("a refused character", "new InputEvent('beforeinput', {inputType: 'insertText', data: 'x', bubbles: true, cancelable: true})",
     "123.456", 1),
    ("Android's nameless key, then its text",
     "new KeyboardEvent('keydown', {key: 'Unidentified', keyCode: 229, bubbles: true, cancelable: true}), "
     "new InputEvent('beforeinput', {inputType: 'insertText', data: '1', bubbles: true, cancelable: true})",
     "1.234.561", 0),
    ("a deletion", "new InputEvent('beforeinput', {inputType: 'deleteContentBackward', bubbles: true, cancelable: true})",
     "12.345", 0),
    ("a composition committed once",
     "new CompositionEvent('compositionstart', {data: '', bubbles: true}), "
     "new KeyboardEvent('keydown', {key: '8', isComposing: true, bubbles: true, cancelable: true}), "
     "new InputEvent('beforeinput', {inputType: 'insertCompositionText', data: '8', bubbles: true}), "
     "new CompositionEvent('compositionend', {data: '8', bubbles: true})",
     "1.234.568", 0),
]


def check_input_events(engine, url):
    """Input events reach the session as the keys and text a keyboard
    gives: filtered, a refusal beeps, a composition counts once. The field
    is an editable element whose selection in the browser is the session's,
    and a selection the platform makes there reaches the session."""
    failures = []
    for title, events, text, beeps in INPUT_EVENTS:
        typed_pesetas(engine, url)
        before = engine.state()["beeps"]
        engine.evaluate("for (const e of [%s]) document.activeElement.dispatchEvent(e);" % events)
        got = (field_state(engine, "CurrencyEdit2")[0], engine.state()["beeps"] - before)
        if got != (text, beeps):
            failures.append("%s: the field holds %r after %d beeps, expected %r and %d" % ((title,) + got + (text, beeps)))
    typed_pesetas(engine, url)
    perform(engine, [Key("Shift+ArrowLeft"), Key("Shift+ArrowLeft")])
    mirrored = """const s = document.getSelection();
        return [document.activeElement.isContentEditable, s.toString(), document.activeElement.contains(s.focusNode)];"""
    try:
        engine.wait_for("return JSON.stringify((() => { %s })()) === JSON.stringify([true, '56', true])" % mirrored)
    except engines.EngineError:
        failures.append("the browser's selection in the field is %r, expected the session's '56'"
                        % (engine.evaluate(mirrored),))
    engine.evaluate("""const text = document.activeElement.querySelector('.face').firstChild;
        document.getSelection().setBaseAndExtent(text, 3, text, 0);""")
    try:
        engine.wait_for("const f = JSON.parse(window.trumbel.run('state')).fields.CurrencyEdit2;"
                        "return f.selStart === 0 && f.selLength === 3 && f.caret === 0")
    except engines.EngineError:
        failures.append("a selection the platform makes leaves the field %r" % (field_state(engine, "CurrencyEdit2"),))
    return failures


def check_gestures(engine, url):
    return (check_selecting_keys(engine, url) + check_mouse(engine, url) + check_context_menu(engine, url)
            + check_drop(engine, url) + check_radio_arrows(engine, url) + check_said(engine, url)
            + check_input_events(engine, url))


# --- Faults the page had, each where the page differed from the window ----------------------

def check_tab_from_an_unchosen_radio_button(engine, url):
    """(a) The pesetas field's error box cuts short a click on "Pesetas":
    the button has the focus without being chosen, and Tab goes on from it."""
    restart(engine, url)
    perform(engine, ["1e20", Click("Pesetas")])
    engine.wait_for("return document.querySelectorAll('[role=dialog]').length === 1")
    perform(engine, [ENTER, TAB])
    state = engine.state()
    if (state["focus"], active(engine)[0], state["pesetas"]) != ("Euros", "Euros", False):
        return ["Tab from the unchosen Pesetas went to %s (browser: %s)" % (state["focus"], active(engine)[0])]
    return []


def check_paste_with_a_nul(engine, url):
    """(b) A pasted "5", NUL, "abc" is refused whole, with a beep."""
    restart(engine, url)
    before = engine.state()["beeps"]
    perform(engine, [Paste("5\x00abc")])
    state = engine.state()
    if state["fields"]["CurrencyEdit2"]["text"] != "" or state["beeps"] != before + 1:
        return ["a paste of 5, NUL, abc left %r (%d beeps)"
                % (state["fields"]["CurrencyEdit2"]["text"], state["beeps"] - before)]
    return []


def check_right_press_moves_the_focus(engine, url):
    """(c) A right press on another field moves the focus there: the keys
    the pupil types after the menu go there, and the browser's focus with
    them."""
    restart(engine, url)
    open_menu(engine, "CurrencyEdit3")
    perform(engine, [Key("Escape"), "3"])
    state = engine.state()
    got = (state["focus"], active(engine)[0], state["fields"]["CurrencyEdit3"]["text"])
    if got != ("CurrencyEdit3", "CurrencyEdit3", "3"):
        return ["after a right press on the price field and 3: focus, browser's focus, price %r" % (got,)]
    return []


def check_background_click_keeps_the_focus(engine, url):
    """(d) A click on the window's background leaves the focus where it
    was, for the keys and for a screen reader alike."""
    restart(engine, url)
    x, y = engine.evaluate("""const b = document.getElementById('window').getBoundingClientRect();
        return [b.left + 3, b.top + b.height - 3];""")
    engine.mouse(click_steps(x, y))
    focused = active(engine)[0]
    perform(engine, ["5"])
    if focused != "CurrencyEdit2" or field_state(engine, "CurrencyEdit2")[0] != "5":
        return ["after a click on the background the browser's focus is on %r" % (focused,)]
    return []


def check_shift_delete_cuts(engine, url):
    """(e) Shift+Delete cuts the selection (onto the clipboard where the
    test can read it) and, with nothing selected, does nothing."""
    failures = []
    typed_pesetas(engine, url)
    clipboard = can_use_clipboard(engine)
    perform(engine, [HOME, Key("Shift+Delete")])
    if field_state(engine, "CurrencyEdit2")[0] != "123.456":
        failures.append("Shift+Delete with nothing selected left %r" % (field_state(engine, "CurrencyEdit2"),))
    perform(engine, [END, Key("Shift+ArrowLeft"), Key("Shift+ArrowLeft"), Key("Shift+Delete")])
    if field_state(engine, "CurrencyEdit2")[0] != "1.234":
        failures.append("Shift+Delete on 56 left %r" % (field_state(engine, "CurrencyEdit2"),))
    if clipboard:
        try:
            engine.wait_for("return navigator.clipboard.readText().then((t) => t === '56')", 15)
        except engines.EngineError:
            failures.append("Shift+Delete put %r on the clipboard"
                            % engine.evaluate("return navigator.clipboard.readText()"))
    return failures


def caret_in_view(engine, name):
    """Whether the caret is drawn inside the field's box, and the first
    character drawn."""
    return engine.evaluate("""const el = document.querySelector(arguments[0]);
        const caret = el.querySelector('.caret');
        const box = el.getBoundingClientRect();
        const at = caret && caret.getBoundingClientRect();
        return [!!caret && at.left >= box.left + 2 && at.left < box.right - 2,
                el.querySelector('.face').textContent[0]];""", engine.control_selector(name))


def check_long_text_scrolls(engine, url):
    """(f) A text wider than its box scrolls to keep the caret in view."""
    failures = []
    restart(engine, url)
    perform(engine, [Paste("9" + "0" * 58 + "1")])
    for key, first in ((HOME, "9"), (END, "0"), (HOME, "9")):
        perform(engine, [key])
        shown, drawn = caret_in_view(engine, "CurrencyEdit2")
        if not shown or drawn != first:
            failures.append("after %s in a long text the caret is %s, the text drawn from %r"
                            % (key, "in view" if shown else "out of view", drawn))
    return failures


def check_faults(engine, url):
    return (check_tab_from_an_unchosen_radio_button(engine, url) + check_paste_with_a_nul(engine, url)
            + check_right_press_moves_the_focus(engine, url) + check_background_click_keeps_the_focus(engine, url)
            + check_shift_delete_cuts(engine, url) + check_long_text_scrolls(engine, url))


def check_narrow(engine, url):
    """In a browser window narrower than the window (each engine's
    narrowest, about 400 px), the whole window is scaled to its width,
    nothing scrolls sideways, and a purchase typed and a radio button
    clicked there work as at full size."""
    restart(engine, url)
    left, width, room, scroll = engine.evaluate("""const box = document.getElementById('window').getBoundingClientRect();
        return [box.left, box.width, document.documentElement.clientWidth, document.documentElement.scrollWidth];""")
    if room >= 724 or abs(left) > 0.5 or abs(width - room) > 0.5 or scroll > room:
        return ["in a window %d px wide the page's window is %r px wide from %r (the page scrolls to %d)"
                % (room, width, left, scroll)]
    perform(engine, [TAB, TAB, "20", TAB, "3,45", Click("RadioGroup1.0")])
    if shown_text(engine, "CurrencyEdit1") != "16,55 euros" or engine.state()["itemIndex"] != 0:
        return ["scaled, the purchase gives %r and coins only is %s chosen"
                % (shown_text(engine, "CurrencyEdit1"), "" if engine.state()["itemIndex"] == 0 else "not")]
    return []


def without_webassembly(folder, scratch):
    """A copy of the single-file page in which the browser has no
    WebAssembly, as an old browser would."""
    page = open(os.path.join(folder, "trumbel.html"), encoding="utf-8").read()
    page = page.replace("<head>", "<head><script>delete window.WebAssembly;</script>", 1)
    path = os.path.join(scratch, "trumbel-no-wasm.html")
    with open(path, "w", encoding="utf-8") as copy:
        copy.write(page)
    return path


def check_offline(engine, server, folder):
    """Once opened from a server, it opens again with the server gone; the
    single-file page computes opened from disk; without WebAssembly it says
    so in Spanish."""
    failures = []
    restart(engine, server.url)
    engine.evaluate("return navigator.serviceWorker.ready.then(() => true)")
    server.stop()
    try:
        restart(engine, server.url)
        if not purchase_gives_change(engine):
            failures.append("offline, the purchase gives %r" % shown_text(engine, "CurrencyEdit1"))
    except engines.EngineError as error:  # the page did not come up
        failures.append("with the server stopped the page does not open: %s" % error)

    try:
        restart(engine, "file://" + os.path.abspath(os.path.join(folder, "trumbel.html")))
        if not purchase_gives_change(engine):
            failures.append("from file://, the purchase gives %r" % shown_text(engine, "CurrencyEdit1"))
    except engines.EngineError as error:
        failures.append("the single-file page does not open from file://: %s" % error)

    scratch = tempfile.mkdtemp(prefix="trumbel-web-")
    try:
        engine.open("file://" + without_webassembly(folder, scratch))
        engine.wait_for("return !document.getElementById('unsupported').hidden")
        message = engine.evaluate("""const el = document.getElementById('unsupported');
            return el.getClientRects().length ? el.textContent : '';""")
        if "WebAssembly" not in message or "navegador" not in message:
            failures.append("without WebAssembly the page shows %r" % message)
    except engines.EngineError as error:
        failures.append("without WebAssembly the page says nothing: %s" % error)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return failures


def main(case, folder, engine_name="chromium"):
    engines.require(engine_name, folder)
    size = {"width": 390, "height": 844} if case == "narrow" else {}
    with browser.served(folder) as server, engines.started(engine_name, **size) as engine:
        if case == "offline":
            failures = check_offline(engine, server, folder)
        elif case == "purchases":
            failures = check_purchases(engine, engine_name, server.url)
        elif case == "targets":
            failures = check_targets(engine, server.url)
        elif case == "gestures":
            failures = check_gestures(engine, server.url)
        elif case == "faults":
            failures = check_faults(engine, server.url)
        elif case == "narrow":
            failures = check_narrow(engine, server.url)
        else:
            failures = check_accessibility(engine, server.url)
    for failure in failures:
        print("FAIL (%s): %s" % (engine_name, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
