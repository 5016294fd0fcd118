"""The three browser engines the web edition is tested in, behind one small
interface, so that a scenario is written once and run in each:
  - Chromium, through chromium-driver (selenium);
  - Firefox ESR, through WebDriver BiDi (puppeteer-core, in a node process
    that tests/web/firefox_bridge.mjs runs);
  - WebKit, through WebKitWebDriver and its MiniBrowser, on a private Xvfb.
Each is Debian's; nothing is downloaded. Every wait is for what the browser
did, with a generous limit."""
import json
import os
import queue
import shutil
import subprocess
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection

import browser

HERE = os.path.dirname(os.path.abspath(__file__))
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# What each engine needs on this machine, and the package it comes in.
NEEDS = {
    "chromium": [("chromium", "chromium"), ("chromedriver", "chromium-driver")],
    "firefox": [("firefox-esr", "firefox-esr"), ("node", "nodejs"),
                (os.path.join(HERE, "node_modules", "puppeteer-core"), "puppeteer-core (bash scripts/install-deps)")],
    "webkit": [("WebKitWebDriver", "webkit2gtk-driver"), (MINIBROWSER, "libwebkit2gtk-4.1-0"), ("Xvfb", "xvfb")],
}
WAIT = 60  # seconds: what a busy machine may need for one step
# A driver that stops answering fails the step instead of holding the test
# until its own limit.
RemoteConnection.set_timeout(2 * WAIT)


class EngineError(Exception):
    pass


def missing(engine):
    """What the engine lacks here, or None."""
    for tool, package in NEEDS[engine]:
        if not (shutil.which(tool) or os.path.exists(tool)):
            return "%s is not installed (%s)" % (tool, package)
    return None


class Key:
    """A key pressed with its modifiers, written as the DOM names them:
    "Tab", "Shift+Tab", "Control+a", "ArrowUp"."""

    def __init__(self, chord):
        *self.modifiers, self.key = chord.split("+")
        self.chord = chord

    def __repr__(self):
        return "Key(%r)" % self.chord


class Engine:
    name = ""

    def wait_ready(self, timeout=WAIT):
        self.wait_for("return document.documentElement.dataset.ready === 'true'", timeout)

    def wait_for(self, body, timeout=WAIT):
        """Until the script's body returns something true."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                if self.evaluate(body):
                    return
            except EngineError:
                pass  # a page still on its way
            if time.monotonic() > deadline:
                raise EngineError("%s: waited %d s for: %s" % (self.name, timeout, body))
            time.sleep(0.05)

    def state(self):
        return json.loads(self.evaluate("return window.trumbel.run('state')"))

    def control_selector(self, name):
        return '[data-name="%s"]' % name

    def click(self, selector):
        """A click in the middle of what the element draws, where a pupil
        aims (whatever there takes it: the element or something over it)."""
        x, y = self.evaluate("""const box = document.querySelector(arguments[0]).getBoundingClientRect();
            return [Math.floor(box.left + box.width / 2), Math.floor(box.top + box.height / 2)];""", selector)
        self.click_at(x, y)

    # Each engine: open(url), evaluate(body, *args), press(Key), type(text),
    # click_at(x, y) (viewport pixels), mouse(steps), accessible(pairs) ->
    # the (role, name) pairs its accessibility tree has, close().
    # mouse(steps) does the steps of a Mouse gesture in order, as real
    # events: each step a dict with "step" ("down", "up" or "move"), "x",
    # "y", and for "down" and "up" the "button" ("left", "middle", "right")
    # and the "clicks" the browser counts (2 for the second press of a
    # double click); with "shift" the Shift key is held throughout.


class SeleniumEngine(Engine):
    """An engine driven through WebDriver classic."""
    KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Backspace": Keys.BACKSPACE,
            "Delete": Keys.DELETE, "ArrowUp": Keys.ARROW_UP, "ArrowDown": Keys.ARROW_DOWN,
            "ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT, "Home": Keys.HOME, "End": Keys.END,
            "Shift": Keys.SHIFT, "Control": Keys.CONTROL, "F2": Keys.F2}

    def __init__(self, driver):
        self.driver = driver
        driver.set_script_timeout(WAIT)

    def open(self, url):
        self.driver.get(url)

    def evaluate(self, body, *args):
        try:
            answer = self.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const args = Array.prototype.slice.call(arguments, 0, -1);
                Promise.resolve().then(() => (function () { %s
                }).apply(null, args)).then((value) => done({value}), (error) => done({error: String(error)}));
                """ % body, *args)
        except Exception as error:  # the driver's own: a page that went away, a timeout
            raise EngineError("%s: %s" % (self.name, error)) from error
        if answer is None or "error" in answer:
            raise EngineError("%s: %s" % (self.name, answer and answer["error"]))
        return answer.get("value")

    def press(self, key):
        chain = ActionChains(self.driver)
        for modifier in key.modifiers:
            chain.key_down(self.KEYS[modifier])
        chain.send_keys(self.KEYS.get(key.key, key.key))
        for modifier in reversed(key.modifiers):
            chain.key_up(self.KEYS[modifier])
        chain.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def click_at(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    BUTTONS = {"left": 0, "middle": 1, "right": 2}

    def mouse(self, steps, shift=False):
        # The devices act tick by tick together: the keyboard waits while
        # the pointer acts, so that Shift is held until the pointer is done.
        actions = ActionBuilder(self.driver)
        keyboard, pointer = actions.key_action, actions.pointer_action
        if shift:
            keyboard.key_down(Keys.SHIFT)
            pointer.pause(0)
        at = None
        for step in steps:
            # A move between two presses would make the second no double click.
            if (step["x"], step["y"]) != at:
                at = (step["x"], step["y"])
                pointer.move_to_location(*at)
                keyboard.pause(0)
            if step["step"] != "move":
                press = pointer.pointer_down if step["step"] == "down" else pointer.pointer_up
                press(self.BUTTONS[step["button"]])
                keyboard.pause(0)
        if shift:
            keyboard.key_up(Keys.SHIFT)
        actions.perform()


class Chromium(SeleniumEngine):
    name = "Chromium"

    def __init__(self, width=800, height=700, language="es-ES"):
        self.session = browser.chromium(language=language, width=width, height=height)
        super().__init__(self.session.__enter__())

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    # Through the DevTools protocol: the browser counts the clicks it is told.
    def mouse(self, steps, shift=False):
        held = {"left": 1, "right": 2, "middle": 4}
        down = 0
        for step in steps:
            kind = {"down": "mousePressed", "up": "mouseReleased", "move": "mouseMoved"}[step["step"]]
            if step["step"] == "down":
                down |= held[step["button"]]
            elif step["step"] == "up":
                down &= ~held[step["button"]]
            self.cdp("Input.dispatchMouseEvent", {
                "type": kind, "x": step["x"], "y": step["y"], "button": step.get("button", "none"),
                "buttons": down, "clickCount": step.get("clicks", 0 if kind == "mouseMoved" else 1),
                "modifiers": 8 if shift else 0})

    def ax_nodes(self):
        return self.cdp("Accessibility.getFullAXTree")["nodes"]

    def accessible(self, pairs):
        have = {((n.get("role") or {}).get("value"), (n.get("name") or {}).get("value")) for n in self.ax_nodes()}
        return {pair for pair in pairs if pair in have}

    def close(self):
        self.session.__exit__(None, None, None)


class WebKit(SeleniumEngine):
    """WebKitGTK's MiniBrowser on a private Xvfb (it cannot run headless);
    its page language comes from the process's locale."""
    name = "WebKit"

    def __init__(self, width=800, height=700, language="es-ES"):
        from selenium.webdriver.webkitgtk.options import Options
        self.display = PrivateDisplay()
        os.environ["DISPLAY"] = self.display.name
        os.environ["LANG"] = os.environ["LC_ALL"] = language.replace("-", "_") + ".UTF-8"
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        try:
            # Its warnings go with the driver's log.
            super().__init__(webdriver.WebKitGTK(executable_path=shutil.which("WebKitWebDriver"), options=options,
                                                 service_log_path=os.devnull))
        except Exception:
            self.display.stop()
            raise
        self.driver.set_window_size(width, height)

    # With no sound device here, WebKitGTK's media pipeline (GStreamer)
    # now and then deadlocks the page while it starts or ends a beep's
    # sound: each page opened gets a silent audio element instead. The
    # tests count beeps in the page's state.
    SILENT_AUDIO = "window.Audio = function () { return {play: () => Promise.resolve()}; };"

    def open(self, url):
        super().open(url)
        self.driver.execute_script(self.SILENT_AUDIO)

    def accessible(self, pairs):
        """WebDriver gives each element's computed role and name (the
        engine's accessibility tree has no other door here): those of
        every element that can carry one."""
        have = set()
        for element in self.driver.find_elements(
                By.CSS_SELECTOR, "#window [role], #window img, [role=alertdialog], #veil button"):
            have.add((element.aria_role, element.accessible_name))
        return {pair for pair in pairs if pair in have}

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.display.stop()


class PrivateDisplay:
    """An Xvfb on a display number it chose itself."""

    def __init__(self, size="1280x1024"):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as announced:
            number = announced.readline().strip()  # written once the server listens
        if not number:
            self.stop()
            raise EngineError("Xvfb did not start")
        self.name = ":" + number

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Firefox(Engine):
    """Firefox ESR through its node bridge: one JSON line a request."""
    name = "Firefox"

    def __init__(self, width=800, height=700, language="es-ES"):
        self.process = subprocess.Popen(
            ["node", os.path.join(HERE, "firefox_bridge.mjs"), str(width), str(height), language],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8", cwd=HERE)
        self.answers = queue.Queue()
        threading.Thread(target=self._read_answers, daemon=True).start()
        # The first answer also says that the browser is up.
        self.request("evaluate", body="return navigator.language", args=[], timeout=120)

    def _read_answers(self):
        for line in self.process.stdout:
            self.answers.put(line)
        self.answers.put(None)

    def request(self, op, timeout=WAIT, **fields):
        self.process.stdin.write(json.dumps(dict(fields, op=op)) + "\n")
        self.process.stdin.flush()
        try:
            line = self.answers.get(timeout=timeout)
        except queue.Empty:
            raise EngineError("Firefox did not answer %s in %d s" % (op, timeout)) from None
        if line is None:
            raise EngineError("Firefox's bridge ended during %s" % op)
        answer = json.loads(line)
        if "error" in answer:
            raise EngineError("Firefox: %s" % answer["error"])
        return answer["value"]

    def open(self, url):
        self.request("open", url=url)

    def evaluate(self, body, *args):
        return self.request("evaluate", body=body, args=list(args))

    def press(self, key):
        self.request("keys", key=key.key, modifiers=key.modifiers)

    def type(self, text):
        self.request("keys", text=text)

    def click_at(self, x, y):
        self.request("clickAt", x=x, y=y)

    def mouse(self, steps, shift=False):
        self.request("mouse", steps=steps, shift=shift)

    def accessible(self, pairs):
        return {(role, name) for role, name in pairs if self.request("accessible", role=role, name=name)}

    def close(self):
        try:
            self.process.stdin.write(json.dumps({"op": "quit"}) + "\n")
            self.process.stdin.close()
            self.process.wait(60)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}


def require(engine, folder):
    """Skips the test (status 77) where the page or the engine is missing."""
    if not os.path.exists(os.path.join(folder, "index.html")):
        print("no web edition at %s (bash scripts/build-web builds it)" % folder)
        sys.exit(browser.SKIP)
    lack = missing(engine)
    if lack:
        print(lack)
        sys.exit(browser.SKIP)


class started:
    """with started("firefox") as engine: ..."""

    def __init__(self, engine, **size):
        self.engine = ENGINES[engine](**size)

    def __enter__(self):
        return self.engine

    def __exit__(self, *failure):
        self.engine.close()
