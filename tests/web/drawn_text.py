"""What the page draws of a field's text, read from the browser's own layout
of it (not from the page's arithmetic): where the boundary before a
character is drawn, which characters are drawn, and the parts of the face
(text, selection, caret) in order. Each function takes a script runner,
run(body, *args), whose body ends in a return."""

# The face's parts as [kind, text], kind "text", "sel" or "caret".
_PARTS = """
    const face = document.querySelector('[data-name="' + arguments[0] + '"] .face');
    return [...face.childNodes].map((node) => node.nodeType === 3 ? ['text', node.textContent]
        : [node.classList.contains('caret') ? 'caret' : 'sel', node.textContent]);"""

# The viewport point of the boundary before character arguments[1] of the
# field's text, where the face draws it (null if it does not).
_BOUNDARY = """
    const face = document.querySelector('[data-name="' + arguments[0] + '"] .face');
    let n = arguments[1] - Number(face.dataset.from || 0);
    const range = document.createRange();
    for (const node of face.childNodes) {
        const text = node.nodeType === 3 ? node : node.firstChild;
        const size = text ? text.length : 0;
        if (text && n >= 0 && n <= size) {
            range.setStart(text, n);
            range.setEnd(text, n);
            const box = range.getBoundingClientRect();
            return [box.left, box.top + box.height / 2];
        }
        n -= size;
    }
    // An empty text: where the face starts.
    const box = face.getBoundingClientRect();
    return n === 0 ? [box.left, box.top + box.height / 2] : null;"""

# The first and last boundary the face draws.
_DRAWN = """
    const face = document.querySelector('[data-name="' + arguments[0] + '"] .face');
    const from = Number(face.dataset.from || 0);
    return [from, from + face.textContent.length];"""


def parts(run, name):
    return [tuple(part) for part in run(_PARTS, name)]


def boundary(run, name, index):
    return run(_BOUNDARY, name, index)


def drawn_range(run, name):
    return run(_DRAWN, name)
