#!/usr/bin/python3
"""The page on phone and tablet screens, in Chromium emulating each through
its DevTools protocol: narrower than the window, the whole window is scaled
to the screen's width and pinch zoom still works; on a tablet, upright or
on its side, the whole window shows at 100 %; the focused field stays in
view above an on-screen keyboard; on a desktop nothing is scaled. Leaves a
screenshot of each screen in OUTPUT.
    screen_test.py PAGE_FOLDER OUTPUT"""
import base64
import os
import sys

import browser
import engines
from engines import Key
from page_test import TAB, perform, shown_text

# Each screen: name, width and height in CSS px, device pixel ratio.
PHONE = ("phone", 390, 844, 3)
TABLETS = [("tablet-upright", 768, 1024, 2), ("tablet-on-its-side", 1024, 768, 2)]


def emulate(engine, url, screen):
    name, width, height, ratio = screen
    engine.cdp("Emulation.setDeviceMetricsOverride",
               {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    engine.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    engine.open(url)
    engine.wait_ready()


def geometry(engine):
    """Where the window is drawn, how wide the page can scroll, and what
    the screen shows of it."""
    return engine.evaluate("""
        const win = document.getElementById('window').getBoundingClientRect();
        const view = window.visualViewport;
        return {window: [win.left, win.top, win.width, win.height],
                transform: getComputedStyle(document.getElementById('window')).transform,
                scrollWidth: document.documentElement.scrollWidth,
                clientWidth: document.documentElement.clientWidth,
                view: [view.offsetLeft, view.offsetTop, view.width, view.height, view.scale]};""")


def screenshot(engine, output, name):
    shot = engine.cdp("Page.captureScreenshot", {"format": "png"})
    with open(os.path.join(output, "page-%s.png" % name), "wb") as picture:
        picture.write(base64.b64decode(shot["data"]))


def check_phone(engine, url, output):
    """390 px wide: the window at 390 / 724 of its size, all of it on the
    screen and nothing to scroll sideways; a purchase computes; two fingers
    still zoom in."""
    failures = []
    emulate(engine, url, PHONE)
    shape = geometry(engine)
    left, top, width, height = shape["window"]
    if abs(left) > 0.5 or abs(top) > 0.5 or abs(width - 390) > 0.5 or abs(height - 529 * 390 / 724) > 0.5:
        failures.append("on a phone the window is drawn at %r" % shape["window"])
    if shape["scrollWidth"] > shape["clientWidth"]:
        failures.append("on a phone the page scrolls sideways: %d px in %d" % (shape["scrollWidth"], shape["clientWidth"]))
    perform(engine, [TAB, TAB, "20", TAB, "3,45", TAB])
    if shown_text(engine, "CurrencyEdit1") != "16,55":
        failures.append("on a phone the purchase gives %r" % shown_text(engine, "CurrencyEdit1"))
    screenshot(engine, output, "phone")
    engine.cdp("Input.synthesizePinchGesture", {"x": 195, "y": 150, "scaleFactor": 2, "gestureSourceType": "default"})
    try:
        engine.wait_for("return window.visualViewport.scale > 1.5")
    except engines.EngineError:
        failures.append("two fingers do not zoom the page: the scale stays %r" % geometry(engine)["view"][4])
    return failures


def check_tablets(engine, url, output):
    failures = []
    for screen in TABLETS:
        name, width, height, _ = screen
        emulate(engine, url, screen)
        shape = geometry(engine)
        left, top, right, bottom = (shape["window"][0], shape["window"][1],
                                    shape["window"][0] + shape["window"][2], shape["window"][1] + shape["window"][3])
        if shape["transform"] != "none" or left < 0 or top < 0 or right > width or bottom > height:
            failures.append("on a %s the window is drawn at %r (%s)" % (name, shape["window"], shape["transform"]))
        perform(engine, [TAB, TAB, "20", TAB, "3,45", TAB])
        screenshot(engine, output, name)
    return failures


def focused_in_view(engine):
    return engine.evaluate("""
        const box = document.activeElement.getBoundingClientRect();
        const view = window.visualViewport;
        return [document.activeElement.dataset.name, box.top >= view.offsetTop - 0.5
                && box.bottom <= view.offsetTop + view.height + 0.5];""")


def check_keyboard(engine, url):
    """A tablet on its side with an on-screen keyboard over its lower half
    (the screen the page has shrinks to 400 px): the field with the focus,
    the lowest one at first, is scrolled into what is left, and so is each
    field the focus moves to."""
    failures = []
    emulate(engine, url, TABLETS[1])
    engine.cdp("Emulation.setDeviceMetricsOverride", {"width": 1024, "height": 400, "deviceScaleFactor": 2, "mobile": True})
    try:
        engine.wait_for("return window.visualViewport.height < 500")
        engine.wait_for("""const box = document.activeElement.getBoundingClientRect();
            return box.bottom <= window.visualViewport.offsetTop + window.visualViewport.height + 0.5;""")
    except engines.EngineError:
        failures.append("with a keyboard up the focused field is out of view: %r, view %r"
                        % (focused_in_view(engine), geometry(engine)["view"]))
    for _ in range(6):
        perform(engine, [Key("Tab")])
        name, seen = focused_in_view(engine)
        if not seen:
            failures.append("with a keyboard up %s has the focus out of view" % name)
    return failures


def check_desktop(engine, url):
    """A desktop browser as wide as the window draws it as it is."""
    engine.cdp("Emulation.clearDeviceMetricsOverride")
    engine.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
    engine.open(url)
    engine.wait_ready()
    shape = geometry(engine)
    if shape["transform"] != "none" or shape["window"] != [0, 0, 724, 529]:
        return ["on a desktop the window is drawn at %r (%s)" % (shape["window"], shape["transform"])]
    return []


def main(folder, output):
    engines.require("chromium", folder)
    os.makedirs(output, exist_ok=True)
    with browser.served(folder) as server, engines.started("chromium") as engine:
        failures = (check_phone(engine, server.url, output) + check_tablets(engine, server.url, output)
                    + check_keyboard(engine, server.url) + check_desktop(engine, server.url))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
