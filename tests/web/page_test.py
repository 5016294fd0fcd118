#!/usr/bin/python3
"""The web edition in headless Chromium, typed into with real key events.
    page_test.py CASE PAGE_FOLDER [OUTPUT_FOLDER]
CASE: purchases | accessibility | offline | screenshots"""
import json
import os
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

# Real keys typed from the first focus (the pesetas field), and what the
# window then shows: field texts, counts (by label name) and the warning.
# Keys: plain text is typed; TAB, SHIFT_TAB, ENTER, ESCAPE, BACKSPACE,
# DOWN, UP are keys; ("paste", TEXT) pastes; ("click", NAME) clicks.
TAB, SHIFT_TAB, ENTER, ESCAPE, BACKSPACE, DOWN = "TAB", "SHIFT_TAB", "ENTER", "ESCAPE", "BACKSPACE", "DOWN"
SCENARIOS = [
    ("purchase in euros",
     [TAB, TAB, "20", TAB, "3,45", TAB],
     {"CurrencyEdit1": "16,55", "CurrencyEdit3": "3,45 euros", "CurrencyEdit2": "2.754 ptas"},
     {"euro10": "1", "euro5": "1", "euro1": "1", "cent50": "1", "cent5": "1", "cent1": ""},
     False),
    ("purchase in pesetas: the radio button by keyboard",
     [TAB, "\ue013", TAB, "5000", TAB, "6,01", TAB],  # ARROW_UP selects "Pesetas"
     {"CurrencyEdit3": "6,01 euros"},
     {"euro20": "1", "euro2": "2", "cent2": "2", "cent10": ""},  # 5000 ptas are 30,05 euros
     False),
    ("a shortfall turns the change red and shows the warning",
     [TAB, TAB, "2", TAB, "3,45", TAB],
     {"CurrencyEdit3": "3,45 euros"},
     {},
     True),
    ("coins only, chosen with the mouse",
     [TAB, TAB, "20", TAB, "3,45", ("click", "RadioGroup1.0")],
     {"CurrencyEdit1": "16,55 euros"},
     {"euro2": "8", "cent50": "1", "cent5": "1", "euro10": "", "euro5": ""},
     False),
    ("the pesetas entry on Enter",
     ["1000", ENTER],
     {"CurrencyEdit1": "06,01 euros", "CurrencyEdit2": "1.000"},
     {"euro5": "1", "euro1": "1", "cent1": "1"},
     False),
    ("the currency chosen by keys after the amounts recomputes at once",
     [TAB, "\ue013", TAB, "20", TAB, "7,35", SHIFT_TAB, SHIFT_TAB, DOWN],  # 20 ptas, then euros
     {"CurrencyEdit1": "12,65 euros", "CurrencyEdit2": "2.105 ptas"},
     {"euro10": "1", "euro2": "1", "cent50": "1", "cent10": "1", "cent5": "1", "euro5": ""},
     False),
    ("the currency chosen by the mouse after the amounts recomputes at once",
     [TAB, "\ue013", TAB, "20", TAB, "7,35", ("click", "Euros")],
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
     [TAB, TAB, "2x0", ("paste", "abc"), TAB, "3,45", TAB],
     {"CurrencyEdit1": "16,55"},
     {"euro10": "1"},
     False),
]

KEYS = {TAB: Keys.TAB, ENTER: Keys.ENTER, ESCAPE: Keys.ESCAPE, BACKSPACE: Keys.BACKSPACE, DOWN: Keys.ARROW_DOWN}


def paste(driver, text):
    driver.execute_script("""
        const data = new DataTransfer();
        data.setData('text/plain', arguments[0]);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    """, text)


def perform(driver, steps):
    for step in steps:
        if isinstance(step, tuple):
            kind, argument = step
            if kind == "paste":
                paste(driver, argument)
            else:
                ActionChains(driver).click(browser.control(driver, argument)).perform()
        elif step == SHIFT_TAB:
            ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        else:
            ActionChains(driver).send_keys(KEYS.get(step, step)).perform()


def shown_text(driver, name):
    return driver.execute_script(
        "return arguments[0].querySelector('.face').textContent", browser.control(driver, name))


def check_purchases(driver, url):
    failures = []
    for title, steps, texts, counts, short in SCENARIOS:
        driver.get(url)
        browser.wait_ready(driver)
        perform(driver, steps)
        state = browser.state(driver)
        for name, text in texts.items():
            on_page = shown_text(driver, name)
            if state["fields"][name]["text"] != text or on_page != text:
                failures.append("%s: %s shows %r (page %r), expected %r"
                                % (title, name, state["fields"][name]["text"], on_page, text))
        for name, caption in counts.items():
            on_page = browser.control(driver, name).text
            if state["captions"][name] != caption or on_page != caption:
                failures.append("%s: count %s is %r (page %r), expected %r"
                                % (title, name, state["captions"][name], on_page, caption))
        falta_shown = browser.control(driver, "FALTA").value_of_css_property("visibility") == "visible"
        if state["falta"] != short or falta_shown != short:
            failures.append("%s: the warning is %s" % (title, "missing" if short else "shown"))
        colour = browser.control(driver, "CurrencyEdit1").value_of_css_property("color")
        if short != (colour == "rgba(255, 0, 0, 1)"):
            failures.append("%s: the change's colour is %s" % (title, colour))
    return (failures + check_error_box(driver, url) + check_refusal_beeps(driver, url)
            + check_megabyte_paste(driver, url))


def check_error_box(driver, url):
    """An unreadable amount cannot leave its field: the box says why, OK
    closes it, the focus is back in the field and the pupil carries on."""
    failures = []
    driver.get(url)
    browser.wait_ready(driver)
    perform(driver, [TAB, TAB, "5", Keys.HOME, "+", Keys.END, BACKSPACE, TAB])
    boxes = driver.find_elements("css selector", "[role=alertdialog]")
    if len(boxes) != 1:
        return ["the error box did not open"]
    text = boxes[0].find_element("id", "errortext").text
    if text != "'+' is not a valid floating point value.":
        failures.append("the error box says %r" % text)
    if driver.switch_to.active_element.text != "OK":
        failures.append("the error box's OK button has not the focus")
    perform(driver, [TAB, "x"])  # the box is modal: nothing reaches the window
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    if driver.find_elements("css selector", "[role=alertdialog]"):
        failures.append("Enter did not close the error box")
    state = browser.state(driver)
    if state["focus"] != "CurrencyEdit4" or driver.switch_to.active_element.get_attribute("data-name") != "CurrencyEdit4":
        failures.append("the focus did not return to the field: %s" % state["focus"])
    perform(driver, ["20", TAB, "3,45", TAB])  # the unreadable text is selected
    if shown_text(driver, "CurrencyEdit1") != "16,55":
        failures.append("after the error box the purchase gives %r" % shown_text(driver, "CurrencyEdit1"))
    return failures


def check_refusal_beeps(driver, url):
    driver.get(url)
    browser.wait_ready(driver)
    before = browser.state(driver)["beeps"]
    perform(driver, ["x", ("paste", "12abc")])
    state = browser.state(driver)
    failures = []
    if state["beeps"] - before != 2:
        failures.append("a refused key and paste beeped %d times" % (state["beeps"] - before))
    if state["fields"]["CurrencyEdit2"]["text"] != "":
        failures.append("the refusals left %r" % state["fields"]["CurrencyEdit2"]["text"])
    return failures


def check_megabyte_paste(driver, url):
    """A megabyte pasted with the browser's paste event is answered by the
    paste rule, and the page takes the next key: refused (too large an
    amount) it leaves the field as it was; taken (zeros) the field draws no
    more of it than its box can show."""
    failures = []
    driver.get(url)
    browser.wait_ready(driver)
    before = browser.state(driver)
    paste(driver, "1" * (1 << 20))
    perform(driver, ["5"])
    state = browser.state(driver)
    field = state["fields"][state["focus"]]
    if state["beeps"] != before["beeps"] + 1 or field["text"] != "5":
        failures.append("after a refused megabyte and 5 the field holds %r (%d beeps)"
                        % (field["text"][:20], state["beeps"] - before["beeps"]))
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
    paste(driver, "0" * (1 << 20))
    perform(driver, [Keys.END, "7"])
    state = browser.state(driver)
    text = state["fields"][state["focus"]]["text"]
    face = shown_text(driver, state["focus"])
    width = int(browser.control(driver, state["focus"]).value_of_css_property("width").rstrip("px"))
    if len(text) < 1 << 20 or not text.endswith("7") or state["beeps"] != before["beeps"] + 1:
        failures.append("after a megabyte of zeros and 7 the field holds %d characters ending %r"
                        % (len(text), text[-5:]))
    if not face or face not in text or len(face) > width:
        failures.append("the field draws %d characters of its text" % len(face))
    return failures


def purchase_gives_change(driver):
    perform(driver, [TAB, TAB, "20", TAB, "3,45", TAB])
    return shown_text(driver, "CurrencyEdit1") == "16,55"


def ax_nodes(driver):
    return driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]


def ax_value(node, key):
    return (node.get(key) or {}).get("value")


def ax_property(node, name):
    for prop in node.get("properties", []):
        if prop["name"] == name:
            return prop["value"].get("value")
    return None


def check_accessibility(driver, url):
    """Names and roles as Chromium exposes them to a screen reader."""
    failures = []
    driver.get(url)
    browser.wait_ready(driver)
    perform(driver, [TAB, TAB, "20", TAB, "3,45", TAB])
    nodes = ax_nodes(driver)
    named = {(ax_value(n, "role"), ax_value(n, "name")) for n in nodes}
    layout = driver.execute_script("return window.trumbel.layout")
    wanted = [("textbox", "¿Cuanto cuesta tu compra?, en euros"), ("textbox", "¿Cuanto entregas?, en euros"),
              ("textbox", "Te devuelven, en euros"), ("textbox", "Que son, en pesetas"),
              ("image", "1 billete de 10 euros"), ("image", "ninguna moneda de 2 euros"),
              ("radio", "Pesetas"), ("radio", "Euros"), ("radio", "Sólo monedas"),
              ("radiogroup", "La vuelta")]
    wanted += [("image", c["pictureName"]) for c in layout["controls"] if c.get("pictureName")]
    for role, name in wanted:
        if (role, name) not in named:
            failures.append("no %s named %r" % (role, name))
    change = [n for n in nodes if ax_value(n, "name") == "Te devuelven, en euros"]
    if change and "16,55" not in (ax_value(change[0], "description") or ""):
        failures.append("the change's description is %r" % ax_value(change[0], "description"))
    # The shortfall: announced through the live region.
    perform(driver, [SHIFT_TAB, SHIFT_TAB, BACKSPACE, BACKSPACE, "2", TAB])
    nodes = ax_nodes(driver)
    by_id = {n["nodeId"]: n for n in nodes}
    live = [n for n in nodes if ax_property(n, "live") == "assertive" and ax_property(n, "atomic")]
    said = set()
    for node in live:
        for child in node.get("childIds", []):
            said.add(ax_value(by_id.get(child, {}), "name"))
    if "¡ FALTA DINERO !" not in said:
        failures.append("the live region says %r after a shortfall" % said)
    # The error box: an alert dialog with the focus on its button.
    perform(driver, [TAB, "5", Keys.HOME, "+", Keys.END, BACKSPACE, TAB])
    nodes = ax_nodes(driver)
    dialogs = [n for n in nodes if ax_value(n, "role") == "alertdialog"]
    if not dialogs or ax_value(dialogs[0], "name") != "Trumbel":
        failures.append("no alert dialog named Trumbel")
    elif "not a valid floating point value" not in (ax_value(dialogs[0], "description") or ""):
        failures.append("the dialog's description is %r" % ax_value(dialogs[0], "description"))
    focused = [n for n in nodes if ax_property(n, "focused") and ax_value(n, "role") != "RootWebArea"]
    if not focused or ax_value(focused[0], "role") != "button":
        failures.append("the focus is not on the dialog's button")
    return failures + check_focus_after_error_box(driver, url)


def check_focus_after_error_box(driver, url):
    """OK on the error box gives the focus back to the field, and a screen
    reader is told so: the field is the focused node, with its name and
    the text it shows as its value (once)."""
    driver.get(url)
    browser.wait_ready(driver)
    perform(driver, [TAB, TAB, "5", Keys.HOME, "+", Keys.END, BACKSPACE, TAB, ENTER])
    nodes = ax_nodes(driver)
    if any(ax_value(n, "role") == "alertdialog" for n in nodes):
        return ["the alert dialog is still in the tree after OK"]
    focused = [n for n in nodes if ax_property(n, "focused") and ax_value(n, "role") != "RootWebArea"]
    if len(focused) != 1:
        return ["after OK %d nodes are focused" % len(focused)]
    shown = (ax_value(focused[0], "role"), ax_value(focused[0], "name"), ax_value(focused[0], "value"))
    wanted = ("textbox", "¿Cuanto entregas?, en euros", "+")
    if shown != wanted:
        return ["after OK the focused node is %r, expected %r" % (shown, wanted)]
    return []


def check_offline(driver, server, folder):
    """Once opened from a server, it opens again with the server gone; the
    single-file page computes opened from disk; without WebAssembly it says
    so in Spanish."""
    failures = []
    driver.get(server.url)
    browser.wait_ready(driver)
    driver.set_script_timeout(30)
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then(() => done(true));""")
    server.stop()
    driver.get(server.url)
    try:
        browser.wait_ready(driver, 15)
        if not purchase_gives_change(driver):
            failures.append("offline, the purchase gives %r" % shown_text(driver, "CurrencyEdit1"))
    except Exception as error:  # the page did not come up
        failures.append("with the server stopped the page does not open: %s" % type(error).__name__)

    driver.get("file://" + os.path.abspath(os.path.join(folder, "trumbel.html")))
    try:
        browser.wait_ready(driver, 15)
        if not purchase_gives_change(driver):
            failures.append("from file://, the purchase gives %r" % shown_text(driver, "CurrencyEdit1"))
    except Exception as error:
        failures.append("the single-file page does not open from file://: %s" % type(error).__name__)

    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                           {"source": "delete window.WebAssembly;"})
    driver.get("file://" + os.path.abspath(os.path.join(folder, "trumbel.html")))
    message = driver.find_element("id", "unsupported")
    if not message.is_displayed() or "WebAssembly" not in message.text or "navegador" not in message.text:
        failures.append("without WebAssembly the page shows %r" % message.text)
    return failures


def main(case, folder, output=None):
    browser.require_page(folder)
    if output:
        os.makedirs(output, exist_ok=True)
    with browser.served(folder) as server, browser.chromium() as driver:
        if case == "offline":
            failures = check_offline(driver, server, folder)
        else:
            failures = {"purchases": check_purchases, "accessibility": check_accessibility}[case](driver, server.url)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
