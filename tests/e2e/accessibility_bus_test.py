"""What a screen reader gets of the running program through the accessibility
bus, driven with real X input: the tree of the window, its texts, and the
events a listener receives while a pupil uses it. Writes the tree after a
purchase and the events of the keystroke that causes a shortfall to the
transcript folder.

usage: accessibility_bus_test.py <X window id> <transcript folder>
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

window_id, transcripts = sys.argv[1], sys.argv[2]

# The library gives up on a question to the program after 0,8 s by
# default; the program under the sanitizers on a loaded machine takes
# longer to answer, and a question it answers late is no fault of its own.
pyatspi.setTimeout(60000, 60000)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def pump(seconds, until=None):
    """Runs the event loop for `seconds`, or until `until()` holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if until and until():
            return True
        time.sleep(0.02)
    return bool(until and until())


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "trumbel":
            return app
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def describe(node, depth=0):
    """One line per node: role, name, text (where it has a text), description."""
    line = "  " * depth + f"[{node.getRoleName()}] {node.name!r}"
    text = text_of(node)
    if text is not None:
        line += f" text={text!r}"
    if node.description:
        line += f" description={node.description!r}"
    if not showing(node):
        line += " (not showing)"
    lines = [line]
    for i in range(node.childCount):
        lines += describe(node.getChildAtIndex(i), depth + 1)
    return lines


def find(role, name):
    found = [n for n in nodes(frame()) if n.getRoleName() == role and n.name == name]
    return found[0] if len(found) == 1 else None


def frame():
    app = application()
    frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return next(f for f in frames if f.getRoleName() == "frame")


def field(name_start):
    found = [n for n in nodes(frame()) if n.getRoleName() == "text" and n.name.startswith(name_start)]
    return found[0]


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1"],
                   check=True)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def synced():
    """A round trip to the program: a call it answers in its event loop.
    Once the answer is back, every event it sent before has arrived (one
    connection keeps its order); they are handed to the listener here.
    Call it only once the program has shown that it took the last key or
    click (an event or a state waited for), so that it has sent what that
    key or click made it send, the reports it holds to the end of its turn
    included."""
    frame().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "100", text], check=True)


def wait_for(what, condition, seconds=60):
    """Waits for what the program does, with room for a loaded machine."""
    if not pump(seconds, condition):
        check(False, what)
        if "listener" in globals():
            print("    events since the last step:\n      " + "\n      ".join(listener.lines()))


class Listener:
    """Records every event of the program a screen reader would hear of."""

    kinds = ["object:text-changed", "object:state-changed", "object:property-change:accessible-name",
             "object:text-caret-moved", "focus:", "window:create", "window:activate"]

    def __init__(self):
        self.events = []
        self.paths = []  # the source path of each event, to tell apart two sources of one name
        self.text_changes = []  # (source path, "insert" or "delete", offset, length, text)
        for kind in self.kinds:
            pyatspi.Registry.registerEventListener(self.record, kind)

    def record(self, event):
        try:
            source = f"[{event.source.getRoleName()}] {event.source.name!r}"
        except Exception:
            source = "[gone]"
        data = event.any_data
        if not isinstance(data, (str, int)):
            data = None
        self.events.append((event.type, source, event.detail1, event.detail2, data))
        try:
            self.paths.append(event.source.path)
        except Exception:
            self.paths.append(None)
        if event.type.startswith("object:text-changed:"):
            self.text_changes.append((event.source.path, event.type.split(":")[2], event.detail1,
                                      event.detail2, data))

    def clear(self):
        """Forgets what came so far: the last step's events, once synced."""
        synced()
        self.events = []
        self.paths = []

    def index(self, type_start, source, detail1=None, start=0):
        """Where the first such event came from `start` on, or None."""
        for i in range(start, len(self.events)):
            e = self.events[i]
            if e[0].startswith(type_start) and e[1] == source and (detail1 is None or e[2] == detail1):
                return i
        return None

    def has(self, type_start, source, detail1=None):
        return any(e[0].startswith(type_start) and e[1] == source and (detail1 is None or e[2] == detail1)
                   for e in self.events)

    def lines(self):
        return [f"{t} source={s} detail1={d1} detail2={d2}" + (f" data={d!r}" if d not in (None, "") else "")
                for t, s, d1, d2, d in self.events]


wait_for("the program is on the accessibility bus", lambda: application() is not None, 20)
wait_for("the window has its controls", lambda: field("Te devuelven") is not None)

# --- The window at the start --------------------------------------------------------
check(frame().name == "Trumbel", "the main window is a frame named by its title")
pictures = {n.name: n.description for n in nodes(frame()) if n.getRoleName() == "image"}
check(set(pictures) == {"Monedas y billetes de euro", "Moneda de 1 euro", "Billete de 1000 pesetas",
                        "Bandera de la Unión Europea", "Bandera de España"}, f"picture names: {pictures}")
check(all(pictures.values()), "every picture has a description")
labels = [n for n in nodes(frame()) if n.getRoleName() == "label"]
captions = [text_of(n) for n in labels]
check(captions.count("La vuelta en Euros") == 1 and captions.count("ESO / BACHILLERATO") == 1,
      "the shadow copies of the headline and the school panel are not in the tree")
for caption in ["¿Cuanto cuesta tu compra..?", "Te devuelven ...", "que son ...", "Curso 2001/02"]:
    check(find("label", caption) is not None and text_of(find("label", caption)) == caption,
          f"the label {caption!r} has its caption as name and text")
# A count has no text of its own (a review of the screen would read a bare
# digit): its name says the digit shown with the coin or note.
check(find("label", "ningún billete de 20 euros") is not None and
      text_of(find("label", "ningún billete de 20 euros")) is None, "a count says its coin, not a bare digit")
check(len([n for n in labels if n.name.startswith(("ningún billete de", "ninguna moneda de"))]) == 15,
      "the 15 counts showing 0 say so with their coin or note")
warning = find("notification", "¡ FALTA DINERO !")
check(warning is not None and not showing(warning), "the shortfall warning is a hidden notification")
check(text_of(field("¿Cuanto cuesta")) == "0,00 euros", "an empty price reads as it shows")
check(text_of(field("Te devuelven")) == "00,00 euros", "the change reads as it shows")

# --- A purchase: 10 euros paid with 20 ---------------------------------------------------
listener = Listener()
field_names = ["Te devuelven", "Que son", "¿Cuanto cuesta", "¿Cuanto entregas?"]
heard = {field(name).path: text_of(field(name)) for name in field_names}


def type_into(name, text):
    click(field(name))
    wait_for(f"{name!r} takes the focus", lambda: focused(field(name)))
    type_text(text)


type_into("¿Cuanto cuesta", "10")
type_into("¿Cuanto entregas?", "20")
wait_for("the count under the 10-euro note is said",
         lambda: find("label", "1 billete de 10 euros") is not None)
# The outcome is announced once the typing pauses, by a notification
# that appears with it as its name (the warning, whose going is reported
# then, is out of the tree meanwhile); F2 says the summary the same way.
outcome = "[notification] 'Te devuelven 10,00 euros, que son 1.664 ptas'"
wait_for("the outcome is announced after the pause",
         lambda: listener.has("object:state-changed:showing", outcome, 1))
synced()
check(sum(1 for e in listener.events if e[0] == "object:state-changed:showing" and e[1] == outcome) == 1,
      "the outcome is announced once")
check(not showing(find("notification", "¡ FALTA DINERO !")), "no warning once 20 euros pay 10")
check(text_of(find("label", "1 billete de 10 euros")) is None, "the count reads its coin, not its digit")
# A count blank on the screen has nothing to read (a review skips a
# nameless label); every count keeps the states of a shown label, so a
# screen reader that keeps states has none that goes stale: only names and
# the tree's order change.
count_labels = [n for n in nodes(frame()) if n.getRoleName() == "label" and text_of(n) is None]
check(len(count_labels) == 15, f"the 15 counts stay in the tree: {len(count_labels)}")
check(sorted(n.name for n in count_labels if n.name) == ["1 billete de 10 euros"],
      f"only the count shown has a name: {[n.name for n in count_labels if n.name]}")
check(all(showing(n) for n in count_labels), "every count is showing, blank or not")
check(not [e for e in listener.events if e[0].startswith("object:state-changed") and e[1].startswith("[label]")],
      "no count changes its state")
check(listener.has("object:property-change:accessible-name", "[label] '1 billete de 10 euros'"),
      "the count reports its new name")
check(text_of(field("Te devuelven")) == "10,00 euros", "the change in euros reads as it shows")
check(text_of(field("Que son")) == "1.664 ptas", "the change in pesetas reads as it shows")
check(text_of(field("¿Cuanto cuesta")) == "10,00 euros", "the price reads as it shows without focus")
check(text_of(field("¿Cuanto entregas?")) == "20", "the focused field reads its edit text")
check(field("Te devuelven").description == "Te devuelven 10,00 euros: 1 billete de 10 euros",
      f"the change's summary: {field('Te devuelven').description!r}")
# A review of the screen by lines (Orca's flat review) puts text boxes on
# one line where they overlap and their middles are at most 5 pixels apart,
# and reads a line from left to right: each caption is given on its field's
# line, left of it, so that it is read just before the field, and the two
# columns' fields stay on lines of their own.
def text_box(node):
    text = node.queryText()
    return text.getRangeExtents(0, text.characterCount, pyatspi.DESKTOP_COORDS)


def on_one_line(a, b):
    (_, a_top, _, a_height), (_, b_top, _, b_height) = a, b
    return (max(a_top, b_top) < min(a_top + a_height, b_top + b_height) and
            abs((a_top + a_height / 2) - (b_top + b_height / 2)) <= 5)


for caption, name in [("¿Cuanto cuesta tu compra..?", "¿Cuanto cuesta"), ("¿Cuanto entregas?", "¿Cuanto entregas?"),
                      ("Te devuelven ...", "Te devuelven"), ("que son ...", "Que son")]:
    words, box = text_box(find("label", caption)), text_box(field(name))
    check(on_one_line(words, box) and words[0] < box[0],
          f"{caption!r} is reviewed on its field's line, before it: {tuple(words)} {tuple(box)}")
check(not on_one_line(text_box(field("¿Cuanto cuesta")), text_box(field("Te devuelven"))),
      "the price and the change are reviewed on lines of their own")
check(not on_one_line(text_box(field("¿Cuanto entregas?")), text_box(field("Que son"))),
      "the money handed over and the change in pesetas are reviewed on lines of their own")

listener.clear()
keys("F2")
wait_for("F2 says the change and its coins",
         lambda: listener.has("object:state-changed:showing",
                              "[notification] 'Te devuelven 10,00 euros: 1 billete de 10 euros'", 1))

# Tab into a field. Its focus comes after the text it rewrites on arrival
# ("10,00 euros" shown, "10" edited: to a screen reader still in the field
# before, no typing to echo) and before its caret and selection (or the
# move reads as a silent one); the field left reports its own rewriting
# after that focus (or its selection reads as deleted by the pupil).
listener.clear()
keys("Tab")
price = "[text] '¿Cuanto cuesta tu compra?, en euros'"
handed = "[text] '¿Cuanto entregas?, en euros'"
wait_for("the price takes the focus", lambda: listener.has("focus:", price))
wait_for("the price reports its caret", lambda: listener.has("object:text-caret-moved", price))
synced()
about_price = [e[0] for e in listener.events if e[1] == price]
focus_at = about_price.index("focus:") if "focus:" in about_price else len(about_price)
check("object:state-changed:focused" in about_price[:focus_at + 1],
      f"the price reports its focused state with its focus: {about_price}")
check(about_price.count("focus:") == 1 and about_price.count("object:state-changed:focused") == 1,
      f"the price reports its focus once: {about_price}")
check(not [t for t in about_price[:focus_at] if t.startswith(("object:text-caret", "object:text-selection"))],
      f"the price reports no caret or selection before its focus: {about_price}")
check(any(t.startswith("object:text-changed") for t in about_price[:focus_at]),
      f"the price reports its new text before its focus: {about_price}")
check(not [t for t in about_price[focus_at:] if t.startswith("object:text-changed")],
      f"the price reports no new text after its focus: {about_price}")
price_focus = listener.index("focus:", price)
left_text = [i for i, e in enumerate(listener.events) if e[1] == handed and e[0].startswith("object:text-")]
check(left_text and min(left_text) > price_focus,
      f"the field left reports its text after the price's focus: {listener.lines()}")
with open(os.path.join(transcripts, "tab-into-price-events.txt"), "w") as out:
    out.write("Price 10 euros, 20 handed over; Tab from that field into the price.\n")
    out.write("\n".join(f"{t} {s}" for t, s, *_ in listener.events) + "\n")
keys("shift+Tab", "End")
wait_for("the focus is back in the money handed over",
         lambda: focused(field("¿Cuanto entregas?")) and field("¿Cuanto entregas?").queryText().caretOffset == 2)
synced()

with open(os.path.join(transcripts, "tree-after-purchase.txt"), "w") as out:
    out.write("Price 10 euros, 20 euros handed over, the focus still in that field.\n"
              "Each node: [role] name, text= where it has a text, description= where it has one.\n")
    out.write("\n".join(describe(application())) + "\n")

# --- One keystroke that makes the money short: Backspace leaves 2 euros for 10 ---------------
listener.clear()
keys("BackSpace")
wait_for("the shortfall warning shows", lambda: listener.has("object:state-changed:showing",
                                                             "[notification] '¡ FALTA DINERO !'", 1))
synced()
check(showing(find("notification", "¡ FALTA DINERO !")), "the warning is showing")
check(not [n.name for n in nodes(frame()) if n.getRoleName() == "label" and text_of(n) is None and n.name],
      "while the money is short no count offers a coin")
check(field("Te devuelven").description == "¡ FALTA DINERO !",
      f"the summary says the money is short: {field('Te devuelven').description!r}")
check(listener.has("object:text-changed", "[text] 'Te devuelven, en euros'"),
      "the change in euros reports its new text while the focus is in the amount handed over")
with open(os.path.join(transcripts, "shortfall-keystroke-events.txt"), "w") as out:
    out.write("Price 10 euros, 20 handed over, the focus in that field; the key BackSpace leaves 2.\n"
              "Every event a listener receives, in order (detail1/detail2: offset and length for\n"
              "text changes, the new value for states):\n")
    out.write("\n".join(listener.lines()) + "\n")
showings = [e for e in listener.events
            if e[0] == "object:state-changed:showing" and e[1].startswith("[notification]")]
check(len(showings) == 1, f"the warning appears once: {showings}")

# Still short (nothing handed over): the handlers hide and show the warning
# again; a listener hears nothing of the warning itself, only the outcome
# announced after the pause.
warning_path = find("notification", "¡ FALTA DINERO !").path
listener.clear()
keys("BackSpace")
wait_for("the change follows", lambda: listener.has("object:text-changed", "[text] 'Te devuelven, en euros'"))
wait_for("the outcome is announced after the pause",
         lambda: any(e[0] == "object:state-changed:showing" and e[2] == 1 and p != warning_path
                     for e, p in zip(listener.events, listener.paths)))
synced()
check(not [e for e, p in zip(listener.events, listener.paths) if p == warning_path],
      f"nothing of the warning while the money stays short: {listener.lines()}")
type_text("2")

listener.clear()
keys("0")
wait_for("the warning goes once 20 euros pay 10 again",
         lambda: listener.has("object:state-changed:showing", "[notification] '¡ FALTA DINERO !'", 0))

# --- The currency of the amount handed over ------------------------------------------------
# It names the field and recomputes at once: 20 pesetas do not pay 10
# euros, and the warning is said after the button; back in euros the
# change is said.
listener.clear()
click(find("radio button", "Pesetas"))
wait_for("the amount handed over is named in pesetas",
         lambda: listener.has("object:property-change:accessible-name",
                              "[text] '¿Cuanto entregas?, en pesetas'"))
wait_for("the shortfall of 20 pesetas is said", lambda: listener.has("object:state-changed:showing",
                                                                     "[notification] '¡ FALTA DINERO !'", 1))
check(text_of(field("Te devuelven")) == "-009,88 euros", f"20 pesetas for 10 euros: {text_of(field('Te devuelven'))!r}")
button_focus = listener.index("focus:", "[radio button] 'Pesetas'")
warning_shown = listener.index("object:state-changed:showing", "[notification] '¡ FALTA DINERO !'", 1)
check(button_focus is not None and warning_shown > button_focus,
      f"the warning comes after the button's focus: {listener.lines()}")
listener.clear()
click(find("radio button", "Euros"))
wait_for("the change of 20 euros is said again",
         lambda: listener.has("object:state-changed:showing", outcome, 1))
check(field("Te devuelven").description == "Te devuelven 10,00 euros: 1 billete de 10 euros",
      f"the summary follows the currency: {field('Te devuelven').description!r}")

# --- Pesetas typed into the pesetas field and Enter ------------------------------------------
pesetas = field("Que son")
click(pesetas)
wait_for("the pesetas take the focus", lambda: focused(field("Que son")))
keys("ctrl+a")
type_text("1000")
keys("Left", "Delete", "End")  # the box's own deleting, then back to "1000"
type_text("0")
listener.clear()
keys("Return")
wait_for("the change in euros reports the converted pesetas",
         lambda: listener.has("object:text-changed", "[text] 'Te devuelven, en euros'"))
synced()
check(text_of(field("Te devuelven")) == "06,01 euros", f"1000 pesetas read {text_of(field('Te devuelven'))!r}")
check(field("Te devuelven").description ==
      "Te devuelven 06,01 euros: 1 billete de 5 euros, 1 moneda de 1 euro, 1 moneda de 1 céntimo",
      f"the summary of 1000 pesetas: {field('Te devuelven').description!r}")

# A listener that only follows the text-changed events ends up with the text
# each field shows, whoever changed it and wherever the focus was.
for path, kind, offset, length, data in listener.text_changes:
    if path in heard:
        text = heard[path]
        heard[path] = text[:offset] + data + text[offset:] if kind == "insert" else \
            text[:offset] + text[offset + length:]
for name in field_names:
    check(heard[field(name).path] == text_of(field(name)),
          f"the text-changed events of {name!r} add up to {heard[field(name).path]!r}, "
          f"it shows {text_of(field(name))!r}")

# --- An error box reaches the bus as an alert --------------------------------------------------
listener.clear()
# "+" alone is refused as typed; "+5" with the 5 deleted is unchecked.
keys("ctrl+a", "5", "Home", "plus", "End", "BackSpace", "Tab")


def error_box():
    app = application()
    for i in range(app.childCount):
        box = app.getChildAtIndex(i)
        try:
            if box is not None and box.getRoleName() == "alert":
                return box
        except GLib.GError:
            pass  # a window that closed while it was being listed
    return None


wait_for("the error box is an alert on the bus", lambda: error_box() is not None)
box = error_box()
if box is not None:
    said = " ".join(n.name + " " + (text_of(n) or "") for n in nodes(box))
    check("'+' is not a valid floating point value." in said, f"the error box says its message: {said!r}")
keys("Return")
wait_for("the error box closes", lambda: error_box() is None)
# The outcome the typing left waiting is said once the box has gone, after
# the focus is back in the field; nothing while the box is up.
waiting = "[notification] 'Te devuelven 06,01 euros, que son 1.000 ptas'"
wait_for("the outcome is said after the box", lambda: listener.has("object:state-changed:showing", waiting, 1))
synced()
said_at = listener.index("object:state-changed:showing", waiting, 1)
back_at = [i for i, e in enumerate(listener.events) if e[0] == "focus:" and e[1] == "[text] 'Que son, en pesetas'"]
check(back_at and said_at > back_at[-1], f"the outcome comes after the focus back in the field: {listener.lines()}")
check(sum(1 for e in listener.events if e[0] == "object:state-changed:showing" and e[1] == waiting) == 1,
      "the outcome is said once")

sys.exit(1 if failures else 0)
