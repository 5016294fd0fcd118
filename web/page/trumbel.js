// The page's side of the window: it draws the controls from the window's
// table, sends what the pupil does to the module as one line of text an
// action, and draws the state the module answers with. It decides nothing
// about amounts, keys, the caret or the focus: the window's session in the
// module does. The page supplies what only it can: the character under the
// pointer, the clock and its timer, the clipboard and the sound.
(function () {
  'use strict';

  const unsupported = () => { document.getElementById('unsupported').hidden = false; };
  if (typeof WebAssembly !== 'object' || typeof TrumbelCore !== 'function') {
    unsupported();
    return;
  }

  // The browser's key names in the session's words; the session decides
  // what each does.
  const keyNames = {
    Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', Delete: 'Delete', Insert: 'Insert',
    Tab: 'Tab', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    Home: 'Home', End: 'End', ' ': 'Space', F2: 'F2', F14: 'F14', F16: 'F16', F18: 'F18', F20: 'F20',
    Undo: 'F14', Copy: 'F16', Paste: 'F18', Cut: 'F20',
  };
  // The keys for which the browser itself fires its clipboard events.
  const clipboardShortcuts = { 'Ctrl+C': 'copy', 'Ctrl+X': 'cut', 'Ctrl+V': 'paste' };
  const buttons = ['left', 'middle', 'right'];
  // Where the desktop's accelerator is Command, it is the session's Ctrl.
  const commandIsMeta = /^Mac|^iP/.test(navigator.platform || '');

  let module = null;
  let layout = null;
  const elements = new Map();
  let last = null;
  let sound = null;
  let faltaControl = null;
  let vueltaGroup = null;
  let wakeTimer = null;
  let pressed = null;
  let menu = null;
  // The part of each focused field's text its box shows: from character
  // `first`, that character's left `cut` pixels scrolled out of the box.
  const scrolls = new Map();

  // The fields as the platform's editable elements, and fingers on them.
  const editing = trumbelEditableFields({
    run: (line, text) => run(line, text), state: () => last,
    elementOf: (name) => elements.get(name), redraw: (name) => drawnFields.delete(name),
  });
  const touch = trumbelTouch({
    act: (line) => act(line), run: (line) => run(line),
    fieldAt: (target) => { const name = controlAt(target); return name && isField(name) ? name : null; },
    positionAt: (name, clientX) => positionAt(name, clientX),
  });

  // Every action carries the page's clock, unless it brings its own.
  function stamped(line) {
    return line[0] === '@' ? line : '@' + performance.now().toFixed(3) + ' ' + line;
  }

  function exchange(line, text) {
    const answer = trumbelModuleCall(module, stamped(line), text);
    const state = JSON.parse(answer);
    keepTexts(state.fields);
    show(state);
    return [answer, state];
  }

  // A state carries a field's text only where it changed: the others are
  // the ones the page has.
  function keepTexts(fields) {
    for (const [name, field] of Object.entries(fields)) {
      if (field.text === undefined) field.text = last.fields[name].text;
    }
  }

  // One action, with the text it takes if any; the state after it, drawn,
  // as the module's text (run: a field's text only where it changed, all
  // of them for 'state') or read, every text in it (act).
  const run = (line, text) => exchange(line, text)[0];
  const act = (line, text) => exchange(line, text)[1];

  // --- Building the window from its table -------------------------------------------

  function fontStyle(el, font) {
    el.style.fontSize = font.size + 'px';
    el.style.fontWeight = font.bold ? 'bold' : 'normal';
    el.style.fontStyle = font.italic ? 'italic' : 'normal';
    el.style.color = font.color;
    // The line is the font's ascent and descent, each rounded, as the
    // desktop measures it.
    el.style.lineHeight = (Math.round(font.size * 0.905) + Math.round(font.size * 0.212)) + 'px';
  }

  function place(el, box) {
    el.style.left = box[0] + 'px';
    el.style.top = box[1] + 'px';
    el.style.width = box[2] + 'px';
    el.style.height = box[3] + 'px';
  }

  function element(tag, className, parent) {
    const el = document.createElement(tag);
    if (className) el.className = className;
    if (parent) parent.appendChild(el);
    return el;
  }

  function frameWithCaption(el, c) {
    const frame = element('div', 'frame', el);
    const lineHeight = Math.round(c.font.size * 0.905) + Math.round(c.font.size * 0.212);
    frame.style.top = (Math.floor(lineHeight / 2) - 1) + 'px';
    if (c.text) {
      const caption = element('span', 'caption', el);
      caption.textContent = c.text;
      caption.setAttribute('aria-hidden', 'true');
    }
  }

  function radio(parent, name, text, box, font) {
    const el = element('div', 'control radio', parent);
    el.dataset.name = name;
    el.setAttribute('role', 'radio');
    el.setAttribute('aria-label', text);
    el.tabIndex = -1;
    place(el, box);
    fontStyle(el, font);
    const mark = element('span', 'mark', el);
    mark.style.top = Math.floor((box[3] - 13) / 2) + 'px';
    const caption = element('span', 'text', el);
    caption.textContent = text;
    caption.style.top = Math.floor((box[3] - parseInt(el.style.lineHeight, 10)) / 2) + 'px';
    caption.setAttribute('aria-hidden', 'true');
    elements.set(name, el);
    return el;
  }

  function build(c, parent) {
    let el;
    if (c.kind === 'RadioButton') {
      el = radio(parent, c.name, c.text, c.box, c.font);
      el.style.zIndex = 1;
      return el;
    }
    el = element('div', 'control ' + c.kind, parent);
    el.dataset.name = c.name;
    place(el, c.box);
    fontStyle(el, c.font);
    if (c.kind === 'Label') {
      el.textContent = c.text;
      if (!c.transparent) el.style.background = 'rgb(212, 208, 200)';
      el.style.pointerEvents = 'none';
      if (c.decorative) el.setAttribute('aria-hidden', 'true');
    } else if (c.kind === 'Picture') {
      // Drawn at its own size from the box's top left corner and clipped
      // by the box, as the desktop draws it; never stretched.
      const art = (file) => (window.trumbelPictures && window.trumbelPictures[file]) || 'art/' + file;
      const doubled = c.picture.replace('.png', '@2x.png');
      const img = element('img', '', el);
      img.src = art(c.picture);
      img.srcset = art(c.picture) + ' 1x, ' + art(doubled) + ' 2x';
      img.alt = c.pictureName || '';
      if (c.pictureDescription) img.setAttribute('aria-description', c.pictureDescription);
      el.style.pointerEvents = 'none';
    } else if (c.kind === 'CurrencyBox') {
      el.setAttribute('role', 'textbox');
      el.tabIndex = -1;
      element('div', 'inner', el);
      element('span', 'face', element('div', 'clip', el));
      // The width the text is clipped to, four pixels inside the outer
      // one-pixel edge each side (trumbel.css), known without a layout.
      el.dataset.clipWidth = c.box[2] - 2 * (1 + 4);
      editing.makeEditable(el, c.name);
      el.dataset.color = c.font.color;
    } else if (c.kind === 'GroupBox') {
      el.setAttribute('role', 'group');
      el.setAttribute('aria-label', c.text);
      frameWithCaption(el, c);
    } else if (c.kind === 'RadioGroup') {
      el.setAttribute('role', 'radiogroup');
      el.setAttribute('aria-label', c.text);
      frameWithCaption(el, c);
      for (const item of c.items) radio(el, item.name, item.text, item.box, c.font);
    }
    if (c.kind !== 'Label' && c.kind !== 'Picture') el.style.zIndex = 1;
    if (!c.visible) el.style.visibility = 'hidden';
    elements.set(c.name, el);
    return el;
  }

  // --- Small screens and fingers -------------------------------------------------------

  // The least a finger can aim at, in CSS px (the accessibility guidelines'
  // minimum target size).
  const smallestTarget = 24;

  // The radio buttons of one group, stacked one above the other inside a
  // parent HEIGHT px high, each take a press in a box of their own of at
  // least 24 × 24 px around what they draw, and only there: neighbours
  // share the room between them half way, and the first and the last reach
  // further out where they must, inside the parent; all span the width of
  // the widest. Nothing drawn moves.
  function addHitAreas(radios, height) {
    const stack = [...radios].sort((a, b) => a.box[1] - b.box[1]);
    const bottom = (box) => box[1] + box[3];
    const edges = [stack[0].box[1]];
    for (let i = 1; i < stack.length; ++i) edges.push(Math.round((bottom(stack[i - 1].box) + stack[i].box[1]) / 2));
    edges.push(bottom(stack[stack.length - 1].box));
    const last = stack.length;
    edges[0] = Math.min(edges[0], edges[1] - smallestTarget);
    for (let i = 1; i <= last; ++i) edges[i] = Math.max(edges[i], edges[i - 1] + smallestTarget);
    if (edges[last] > height) {
      edges[last] = height;
      for (let i = last - 1; i >= 0; --i) edges[i] = Math.min(edges[i], edges[i + 1] - smallestTarget);
    }
    let left = Math.min(...stack.map(({ box }) => box[0]));
    let right = Math.max(...stack.map(({ box }) => box[0] + box[2]));
    const grow = Math.max(0, smallestTarget - (right - left)) / 2;
    left -= grow;
    right += grow;
    stack.forEach(({ el, box }, i) => {
      const hit = element('span', 'hit', el);
      hit.style.left = left - box[0] + 'px';
      hit.style.width = right - left + 'px';
      hit.style.top = edges[i] - box[1] + 'px';
      hit.style.height = edges[i + 1] - edges[i] + 'px';
    });
  }

  function addRadioHitAreas() {
    const groups = new Map();
    const join = (parent, name, box) => {
      if (!groups.has(parent)) groups.set(parent, []);
      groups.get(parent).push({ el: elements.get(name), box });
    };
    for (const c of layout.controls) {
      if (c.kind === 'RadioButton') join(c.parent, c.name, c.box);
      if (c.kind === 'RadioGroup') c.items.forEach((item) => join(c.name, item.name, item.box));
    }
    for (const [parent, radios] of groups) {
      const box = layout.controls.find((c) => c.name === parent);
      addHitAreas(radios, box ? box.box[3] : layout.clientHeight);
    }
  }

  // A screen narrower than the window (a phone, a narrow browser window)
  // shows the whole window scaled down to its width. The layout is scaled,
  // not a picture of it, so the text stays sharp at any scale, and pinch
  // zoom enlarges it again. A screen as wide as the window shows it as it is.
  function fitToScreen() {
    const win = document.getElementById('window');
    const scale = Math.min(1, document.documentElement.clientWidth / layout.clientWidth);
    const scaled = scale < 1;
    win.style.transform = scaled ? 'scale(' + scale + ')' : '';
    // The scaled window takes up only the room it shows.
    win.style.marginRight = scaled ? (scale - 1) * layout.clientWidth + 'px' : '';
    win.style.marginBottom = scaled ? (scale - 1) * layout.clientHeight + 'px' : '';
  }

  // The focused control stays in what the screen shows of the page when an
  // on-screen keyboard covers part of it (the visual viewport shrinks at
  // the same zoom) and when the focus moves. A pupil zooming or panning
  // with two fingers is left where they went.
  let viewScale = null;
  function keepFocusInView(event) {
    const view = window.visualViewport;
    if (!view) return;
    const zoomed = viewScale !== null && view.scale !== viewScale;
    viewScale = view.scale;
    if (event && event.type === 'resize' && event.target === view && zoomed) return;
    const focused = document.activeElement;
    if (!focused || !focused.closest('#window, #errorbox')) return;
    const box = focused.getBoundingClientRect();
    const inView = box.top >= view.offsetTop && box.bottom <= view.offsetTop + view.height
      && box.left >= view.offsetLeft && box.right <= view.offsetLeft + view.width;
    if (!inView) focused.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // The page lays itself out once, when it is first drawn: nothing it does
  // before asks for a layout, so a keystroke can be taken sooner.
  function followScreen() {
    requestAnimationFrame(fitToScreen);
    window.addEventListener('resize', () => {
      fitToScreen();
      keepFocusInView();
    });
    if (window.visualViewport) {
      viewScale = window.visualViewport.scale;
      window.visualViewport.addEventListener('resize', keepFocusInView);
    }
  }

  function buildWindow() {
    const win = document.getElementById('window');
    win.style.width = layout.clientWidth + 'px';
    win.style.height = layout.clientHeight + 'px';
    win.style.background = layout.color;
    fontStyle(win, layout.font);
    document.title = layout.caption;
    for (const c of layout.controls) build(c, c.parent ? elements.get(c.parent) : win);
    faltaControl = layout.controls.find((c) => c.shortfall);
    vueltaGroup = layout.controls.find((c) => c.kind === 'RadioGroup');
    // Said through the live region instead, with the rest of the outcome.
    elements.get(faltaControl.name).setAttribute('aria-hidden', 'true');
    addRadioHitAreas();
    followScreen();
  }

  // --- Drawing the state -----------------------------------------------------------------

  function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
  }

  // --- A field's text in its box ---
  // A field draws only what its box can show, so that a pasted megabyte is
  // never laid out whole: no character of a field is narrower than a
  // pixel, so a box W pixels wide shows at most W of them.

  const measurer = document.createElement('canvas').getContext('2d');
  let measuredFont = null;

  // The width in pixels of text.slice(from, to) in the face's font.
  function measure(face, text, from, to) {
    if (!face.dataset.font) {
      const style = getComputedStyle(face);
      face.dataset.font = [style.fontStyle, style.fontWeight, style.fontSize, style.fontFamily].join(' ');
    }
    // Setting the font parses it: only when it changes.
    if (measuredFont !== face.dataset.font) {
      measurer.font = face.dataset.font;
      measuredFont = face.dataset.font;
    }
    return measurer.measureText(text.slice(from, to)).width;
  }

  // The greatest index in [low, high] for which test(index) holds, test
  // holding at low and turning false once past some index.
  function lastWhere(low, high, test) {
    while (low < high) {
      const middle = Math.ceil((low + high) / 2);
      if (test(middle)) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  // Where the box's left edge falls, `offset` pixels before the end of
  // text.slice(0, to): from a character and the pixels cut off it.
  function edgeBefore(face, text, to, offset) {
    const first = lastWhere(Math.max(0, to - Math.ceil(offset) - 1), to,
      (i) => i === Math.max(0, to - Math.ceil(offset) - 1) || measure(face, text, i, to) >= offset);
    return { first, cut: Math.max(0, measure(face, text, first, to) - offset) };
  }

  // Scrolls a text wider than its box as the desktop's line edit does: the
  // caret kept in view at the edge it left by, and no room left after the
  // text's end while the text could fill it.
  function scrollFor(name, face, text, caret, width) {
    let view = scrolls.get(name) || { first: 0, cut: 0 };
    view = { first: Math.min(view.first, text.length), cut: view.first < text.length ? view.cut : 0 };
    const within = (to) => to - view.first <= width + view.cut;
    const left = (to) => measure(face, text, view.first, to) - view.cut;
    if (caret < view.first || (caret === view.first && view.cut > 0)) {
      view = { first: caret, cut: 0 };
    } else if (!within(caret) || left(caret) >= width) {
      view = edgeBefore(face, text, caret, width - 1);
    } else if (within(text.length) && left(text.length) + 1 < width) {
      view = edgeBefore(face, text, text.length, width - 2);
    }
    scrolls.set(name, view);
    return view;
  }

  // The range of a focused field's text drawn, and where the face starts.
  function focusedView(name, face, field, width) {
    const text = field.text;
    const fits = text.length <= width && measure(face, text, 0, text.length) + 1 <= width;
    if (fits) {
      scrolls.delete(name);
      return { from: 0, to: text.length, left: field.alignRight ? null : 0 };
    }
    const view = scrollFor(name, face, text, field.caret, width);
    return { from: view.first, to: Math.min(text.length, view.first + Math.ceil(width + view.cut) + 1), left: -view.cut };
  }

  function drawFocused(el, face, name, field, state) {
    const width = Number(el.dataset.clipWidth);
    const { from, to, left } = focusedView(name, face, field, width);
    const text = field.text;
    const start = clamp(field.selStart, from, to);
    const end = clamp(field.selStart + field.selLength, from, to);
    const caretShown = state.focus === name && !state.error && field.caret >= from && field.caret <= to;
    // Text, selection and the caret at its place, even inside a selection
    // made backwards.
    const cuts = [...new Set([from, start, end, to].concat(caretShown ? [field.caret] : []))]
      .sort((x, y) => x - y);
    for (let i = 0; i < cuts.length; ++i) {
      if (caretShown && cuts[i] === field.caret) element('span', 'caret', face);
      if (i + 1 === cuts.length) break;
      const part = text.slice(cuts[i], cuts[i + 1]);
      if (start < end && cuts[i] >= start && cuts[i + 1] <= end) element('span', 'sel', face).textContent = part;
      else face.append(part);
    }
    face.dataset.from = from;
    face.style.left = left === null ? '' : left + 'px';
    face.style.right = left === null ? '0px' : '';
  }

  // The display text, drawn from the right: its end always shows.
  function drawDisplay(el, face, text) {
    const width = Number(el.dataset.clipWidth);
    const from = Math.max(0, text.length - width);
    face.textContent = text.slice(from);
    face.dataset.from = from;
    face.style.left = '';
    face.style.right = '3px';
  }

  // What each field was last drawn from. Most keystrokes change one field:
  // the others keep what they show.
  const drawnFields = new Map();

  function showField(name, field, state) {
    const el = elements.get(name);
    if (editing.composingIn(name)) return;
    const shown = { ...field, showsFocus: state.focus === name, withoutBox: !state.error };
    const before = drawnFields.get(name);
    if (before && Object.keys(shown).every((key) => shown[key] === before[key])) return;
    drawnFields.set(name, shown);
    const face = el.querySelector('.face');
    face.textContent = '';
    if (field.focused) drawFocused(el, face, name, field, state);
    else drawDisplay(el, face, field.text);
    // The text the field shows is its value for a screen reader, as an
    // editable element's content: a copy of it beside the face would be
    // read twice.
    el.setAttribute('aria-label', field.name);
  }

  // The character position nearest to the pointer's x in a field's text as
  // drawn: the page's own part of a press, a drag or a drop.
  function positionAt(name, clientX) {
    const el = elements.get(name);
    const face = el.querySelector('.face');
    const text = last.fields[name].text;
    const from = Number(face.dataset.from || 0);
    // In the window's own pixels, however a narrow screen scales it.
    const scale = el.getBoundingClientRect().width / el.offsetWidth || 1;
    const x = (clientX - face.getBoundingClientRect().left) / scale;
    const offset = (i) => (i >= from ? measure(face, text, from, i) : -measure(face, text, i, from));
    const low = x >= 0 ? from : Math.max(0, from - Math.ceil(-x) - 1);
    const high = x >= 0 ? Math.min(text.length, from + Math.ceil(x) + 1) : from;
    const before = lastWhere(low, high, (i) => i === low || offset(i) <= x);
    if (before < text.length && offset(before + 1) - x < x - offset(before)) return before + 1;
    return before;
  }

  function showCaption(name, caption, spoken) {
    const el = elements.get(name);
    if (el.dataset.caption === caption && el.dataset.spoken === spoken) return;
    el.dataset.caption = caption;
    el.dataset.spoken = spoken || '';
    // A label grows and shrinks with its caption, as the desktop's does.
    el.style.width = 'auto';
    el.textContent = caption;
    if (spoken) {
      el.setAttribute('aria-label', spoken);
      el.setAttribute('role', 'img');
    }
  }

  function showRadio(name, checked) {
    const el = elements.get(name);
    if (el) el.setAttribute('aria-checked', checked ? 'true' : 'false');
  }

  // The beep: a short tone written once as a sound file and played by an
  // audio element. An audio context would hold up the page while it is
  // made, on a machine without a sound device for more than half a second.
  function beepSound() {
    const rate = 8000;
    const count = rate * 0.12;
    const bytes = new Uint8Array(44 + count);
    const header = new DataView(bytes.buffer);
    const put = (at, word) => [...word].forEach((c, i) => { bytes[at + i] = c.charCodeAt(0); });
    put(0, 'RIFF');
    header.setUint32(4, 36 + count, true);
    put(8, 'WAVEfmt ');
    header.setUint32(16, 16, true);
    header.setUint16(20, 1, true); // plain samples
    header.setUint16(22, 1, true); // one channel
    header.setUint32(24, rate, true);
    header.setUint32(28, rate, true);
    header.setUint16(32, 1, true);
    header.setUint16(34, 8, true);
    put(36, 'data');
    header.setUint32(40, count, true);
    for (let i = 0; i < count; ++i) {
      bytes[44 + i] = 128 + Math.round(13 * Math.sin(2 * Math.PI * 880 * i / rate));
    }
    return URL.createObjectURL(new Blob([bytes], { type: 'audio/wav' }));
  }

  function beep() {
    try {
      sound = sound || beepSound();
      new Audio(sound).play().catch(() => {});
    } catch (e) {
      // No audio on this machine: the refusal is silent, as without a speaker.
    }
  }

  function showErrorBox(text) {
    let veil = document.getElementById('veil');
    if (!text) {
      if (veil) veil.remove();
      return;
    }
    if (veil) return;
    veil = element('div', '', document.body);
    veil.id = 'veil';
    // A press beside the box leaves the focus on its button.
    veil.addEventListener('mousedown', (event) => {
      if (event.target === veil) event.preventDefault();
    });
    const box = element('div', '', veil);
    box.id = 'errorbox';
    // A dialog, said once as its button takes the focus: a screen reader
    // says an alert's contents when it appears, and then again with the
    // focus.
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-labelledby', 'errortitle');
    box.setAttribute('aria-describedby', 'errortext');
    const title = element('div', 'title', box);
    title.id = 'errortitle';
    title.textContent = layout.caption;
    const message = element('div', 'message', box);
    message.id = 'errortext';
    message.textContent = text;
    const ok = element('button', '', box);
    // The window's box is in Spanish, as every text of the window is.
    ok.textContent = 'Aceptar';
    ok.addEventListener('click', () => run('ok'));
    const win = document.getElementById('window').getBoundingClientRect();
    box.style.left = Math.max(0, win.left + (win.width - 260) / 2) + 'px';
    box.style.top = Math.max(0, win.top + (win.height - 110) / 2) + 'px';
    beep();
    ok.focus();
  }

  // What was said, into the live region as a new text: said even when its
  // words are the last ones again. A screen reader may take a text equal
  // to the last one it was given for the same change told twice and drop
  // it, so every other text ends in a no-break space, which nobody hears.
  let sayingAgain = false;
  function say(said) {
    if (!said.length) return;
    const words = said.map((announcement) => announcement.text).join('. ');
    sayingAgain = !sayingAgain;
    document.getElementById('announce').replaceChildren(document.createTextNode(words + (sayingAgain ? '\u00a0' : '')));
  }

  // The session asks for its clock again when something is due.
  function wakeAt(wake) {
    clearTimeout(wakeTimer);
    wakeTimer = wake === null ? null : setTimeout(() => run('tick'), Math.max(0, wake - performance.now()));
  }

  // The browser's focus follows the session's, never the other way, from
  // the page's first frame on: focusing asks for a layout, which the first
  // frame makes anyway.
  let drawn = false;
  function followFocus(state) {
    if (!drawn || state.error || menu) return;
    const focused = elements.get(state.focus);
    if (focused && document.activeElement !== focused) {
      focused.focus({ preventScroll: true });
      keepFocusInView();
    }
  }

  function show(state) {
    // The field the focus moves to shows its text before it takes the
    // focus, and the field it leaves shows its own after: a screen reader
    // takes neither change for typing and reads neither out.
    const arriving = state.fields[state.focus];
    if (arriving) showField(state.focus, arriving, state);
    followFocus(state);
    editing.showSelection(state);
    for (const [name, field] of Object.entries(state.fields)) showField(name, field, state);
    for (const [name, caption] of Object.entries(state.captions)) {
      showCaption(name, caption, state.spoken[name]);
    }
    elements.get(faltaControl.name).style.visibility = state.falta ? 'visible' : 'hidden';
    const change = elements.get('CurrencyEdit1');
    change.style.color = state.changeColor === 'clRed' ? 'rgb(255,0,0)' : change.dataset.color;
    if (change.getAttribute('aria-description') !== state.summary) {
      change.setAttribute('aria-description', state.summary);
    }
    showRadio('Pesetas', state.pesetas);
    showRadio('Euros', !state.pesetas);
    vueltaGroup.items.forEach((item, i) => showRadio(item.name, i === state.itemIndex));
    if (last && state.beeps > last.beeps) beep();
    showErrorBox(state.error);
    followFocus(state);
    say(state.said);
    wakeAt(state.wake);
    last = state;
  }

  // --- The clipboard ---------------------------------------------------------------------------

  function writeClipboard(text) {
    if (text && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  }

  function pasteFromClipboard(line) {
    if (!navigator.clipboard || !navigator.clipboard.readText) return;
    navigator.clipboard.readText().then((text) => run(line, text), () => {});
  }

  // The session's copy, cut or paste after a key: where the browser fires
  // its own clipboard event for the key, that event carries the text;
  // otherwise the asynchronous clipboard does, if the browser lets it.
  let clipboardEventFired = false;
  function clipboardAfterKey(what, chord) {
    const byEvent = clipboardShortcuts[chord] === what;
    clipboardEventFired = false;
    if (byEvent) {
      setTimeout(() => { if (!clipboardEventFired) clipboardWithoutEvent(what); }, 0);
      return false;
    }
    clipboardWithoutEvent(what);
    return true;
  }

  function clipboardWithoutEvent(what) {
    if (what === 'paste') pasteFromClipboard('paste');
    else writeClipboard(act(what).clipboard);
  }

  function onPaste(event) {
    clipboardEventFired = true;
    event.preventDefault();
    run('paste', (event.clipboardData || window.clipboardData).getData('text'));
  }

  // With nothing from the session, the browser copies what the pupil may
  // have selected elsewhere on the page (the error box's message).
  function onCopyOrCut(event) {
    clipboardEventFired = true;
    const text = act(event.type).clipboard;
    if (!text) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', text);
  }

  // --- Keys --------------------------------------------------------------------------------------

  // The key as the session names it, with its modifiers ("Ctrl+Shift+Left"),
  // or null for a key that only types (or none the session knows).
  function chordOf(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const control = !altGraph && (commandIsMeta ? event.metaKey : event.ctrlKey);
    const meta = commandIsMeta ? event.ctrlKey : event.metaKey;
    const alt = !altGraph && event.altKey;
    const key = event.key === 'Unidentified' ? event.code : event.key;
    let name = keyNames[key];
    if (!name && [...key].length === 1 && (control || alt || meta)) {
      const letter = /^[a-z]$/i.test(key) ? key : (/^Key([A-Z])$/.exec(event.code) || [])[1];
      name = letter ? letter.toUpperCase() : 'Other';
    }
    if (!name) return null;
    return (event.shiftKey ? 'Shift+' : '') + (control ? 'Ctrl+' : '') + (alt ? 'Alt+' : '') +
      (meta ? 'Meta+' : '') + name;
  }

  function onKeyDown(event) {
    if (menu) {
      menuKey(event);
      return;
    }
    // An input method's keys are its own: what it commits comes as text.
    if (event.isComposing || event.keyCode === 229) return;
    const chord = chordOf(event);
    const types = !chord && [...event.key].length === 1;
    if (!chord && !types) return;
    const result = act(chord ? 'key ' + chord : 'type ' + event.key).result;
    if (result === 'notHandled') return;
    if (result === 'copy' || result === 'cut' || result === 'paste') {
      if (clipboardAfterKey(result, chord)) event.preventDefault();
      return;
    }
    event.preventDefault();
  }

  // --- The mouse ---------------------------------------------------------------------------------

  // The control of the session under the pointer, or null.
  function controlAt(target) {
    const el = target.closest && target.closest('[data-name]');
    const role = el && el.getAttribute('role');
    return role === 'textbox' || role === 'radio' ? el.dataset.name : null;
  }

  const isField = (name) => elements.get(name).getAttribute('role') === 'textbox';

  function onMouseDown(event) {
    // The browser's focus stays where the session has it, on a control or
    // the window's background alike.
    event.preventDefault();
    closeMenu();
    followFocus(last);
    const name = controlAt(event.target);
    const button = buttons[event.button];
    if (!name || !button || act('press ' + name + ' ' + button).result !== 'pressed') return;
    pressed = { name, button, position: null };
    if (isField(name)) {
      pressed.position = positionAt(name, event.clientX);
      run('pressat ' + pressed.position + ' ' + button + ' ' + Math.max(1, event.detail) +
        (event.shiftKey ? ' shift' : ''));
    }
  }

  function onMouseMove(event) {
    if (!pressed || pressed.button !== 'left' || !(event.buttons & 1) || !isField(pressed.name)) return;
    const position = positionAt(pressed.name, event.clientX);
    if (position === pressed.position) return;
    pressed.position = position;
    run('drag ' + position);
  }

  function onMouseUp(event) {
    if (!pressed || buttons[event.button] !== pressed.button) return;
    const inside = controlAt(event.target) === pressed.name;
    const button = pressed.button;
    pressed = null;
    run('release ' + button + (inside ? ' in' : ' out'));
  }

  // Text dragged over a field may be dropped: a paste where it falls.
  function onDragOver(event) {
    const name = controlAt(event.target);
    if (!name || !isField(name) || !event.dataTransfer.types.includes('text/plain')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  }

  function onDrop(event) {
    const name = controlAt(event.target);
    if (!name || !isField(name)) return;
    event.preventDefault();
    const text = event.dataTransfer.getData('text/plain');
    run('drop ' + name + ' ' + positionAt(name, event.clientX), text);
  }

  // --- The context menu --------------------------------------------------------------------------

  // Whether the clipboard has text to paste, where the browser says so
  // without asking the pupil; otherwise it may.
  async function clipboardHasText() {
    try {
      const permission = await navigator.permissions.query({ name: 'clipboard-read' });
      if (permission.state === 'granted') return (await navigator.clipboard.readText()) !== '';
    } catch (e) {
      // No such permission here: Pegar asks the clipboard when chosen.
    }
    return true;
  }

  async function onContextMenu(event) {
    event.preventDefault();
    const name = controlAt(event.target) || (last && last.focus);
    if (!name || name !== last.focus || !isField(name) || last.error) return;
    const x = event.clientX;
    const y = event.clientY;
    const items = act('menu' + ((await clipboardHasText()) ? ' clipboard' : '')).menu;
    const box = elements.get(name).getBoundingClientRect();
    openMenu(items, x || box.left, y || box.bottom);
  }

  // "&Pegar": the letter after "&" is the item's access key, underlined.
  function menuLabel(el, label) {
    const at = label.indexOf('&');
    if (at < 0 || at + 1 >= label.length) {
      el.textContent = label;
      return '';
    }
    el.append(label.slice(0, at));
    element('u', '', el).textContent = label[at + 1];
    el.append(label.slice(at + 2));
    return label[at + 1].toLowerCase();
  }

  function openMenu(items, x, y) {
    closeMenu();
    menu = { el: element('div', '', document.body), entries: [], active: -1 };
    menu.el.id = 'menu';
    menu.el.setAttribute('role', 'menu');
    menu.el.tabIndex = -1;
    for (const item of items) {
      if (item.separatorBefore) element('div', 'separator', menu.el).setAttribute('role', 'separator');
      const el = element('div', 'item', menu.el);
      el.id = 'menu-' + item.command;
      el.setAttribute('role', 'menuitem');
      el.setAttribute('aria-disabled', item.enabled ? 'false' : 'true');
      const accessKey = menuLabel(el, item.label);
      const entry = { item, el, accessKey };
      el.addEventListener('mousedown', (e) => e.preventDefault());
      el.addEventListener('mousemove', () => item.enabled && highlight(menu.entries.indexOf(entry)));
      el.addEventListener('mouseup', () => item.enabled && choose(entry));
      menu.entries.push(entry);
    }
    menu.el.addEventListener('mousedown', (e) => { e.preventDefault(); e.stopPropagation(); });
    menu.el.style.left = Math.min(x, window.innerWidth - menu.el.offsetWidth) + 'px';
    menu.el.style.top = Math.min(y, window.innerHeight - menu.el.offsetHeight) + 'px';
    menu.el.focus({ preventScroll: true });
  }

  function closeMenu() {
    if (!menu) return;
    menu.el.remove();
    menu = null;
    if (last) followFocus(last);
  }

  function highlight(index) {
    menu.entries.forEach((entry, i) => entry.el.classList.toggle('active', i === index));
    menu.active = index;
    if (index >= 0) menu.el.setAttribute('aria-activedescendant', menu.entries[index].el.id);
  }

  // The next enabled item up or down, wrapping round.
  function step(direction) {
    const count = menu.entries.length;
    for (let i = 1; i <= count; ++i) {
      const index = (menu.active + direction * i + count * 2) % count;
      if (menu.entries[index].item.enabled) {
        highlight(index);
        return;
      }
    }
  }

  function menuKey(event) {
    event.preventDefault();
    const key = event.key;
    if (key === 'Escape' || key === 'Tab') closeMenu();
    else if (key === 'ArrowDown') step(1);
    else if (key === 'ArrowUp') step(-1);
    else if ((key === 'Enter' || key === ' ') && menu.active >= 0) choose(menu.entries[menu.active]);
    else {
      const entry = menu.entries.find((e) => e.item.enabled && e.accessKey && e.accessKey === key.toLowerCase());
      if (entry) choose(entry);
    }
  }

  function choose(entry) {
    const command = entry.item.command;
    closeMenu();
    if (command === 'Paste') pasteFromClipboard('menucmd Paste');
    else writeClipboard(act('menucmd ' + command).clipboard);
  }

  // The separators of the browser's language, through the same rule as
  // the desktop's locale.
  function browserSeparators() {
    let decimal = '.';
    let group = '';
    try {
      for (const part of new Intl.NumberFormat(navigator.language).formatToParts(1234567.5)) {
        if (part.type === 'decimal') decimal = part.value;
        if (part.type === 'group') group = part.value;
      }
    } catch (e) {
      // No Intl: the rule's fallbacks.
    }
    return 'formats ' + decimal + ' ' + group;
  }

  // The separators' first look-up loads the browser's number formats, tens
  // of milliseconds on the way to the first keystroke: a visit keeps them
  // for the next one in the browser's storage, and looks them up again
  // once the page is up, the window taking them at once if they changed.
  const separatorsKey = 'trumbel separators ' + navigator.language;
  function keptSeparators() {
    try {
      return localStorage.getItem(separatorsKey);
    } catch (e) {
      return null; // No storage (a private window may have none): looked up.
    }
  }
  function keepSeparators(taken) {
    const formats = browserSeparators();
    try {
      localStorage.setItem(separatorsKey, formats);
    } catch (e) {
      // Kept nowhere: looked up again next time.
    }
    if (formats !== taken) run(formats);
  }

  // The offline copy is made once the page is up, so that its fetches do
  // not compete with the page's own.
  function keepForOffline() {
    if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    }
  }

  function start(loaded, formats) {
    module = loaded;
    run(formats);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('paste', onPaste);
    document.addEventListener('copy', onCopyOrCut);
    document.addEventListener('cut', onCopyOrCut);
    editing.listen();
    document.addEventListener('mousemove', onMouseMove);
    document.addEventListener('mouseup', onMouseUp);
    document.addEventListener('mousedown', closeMenu);
    window.addEventListener('blur', closeMenu);
    const win = document.getElementById('window');
    touch.listen(win);
    win.addEventListener('mousedown', onMouseDown);
    win.addEventListener('contextmenu', onContextMenu);
    win.addEventListener('dragenter', onDragOver);
    win.addEventListener('dragover', onDragOver);
    win.addEventListener('drop', onDrop);
    requestAnimationFrame(() => {
      drawn = true;
      followFocus(last);
      editing.showSelection(last);
    });
    window.trumbel = { run, layout, readyAt: performance.now() };
    document.documentElement.dataset.ready = 'true';
    if (document.readyState === 'complete') keepForOffline();
    else window.addEventListener('load', keepForOffline);
  }

  // While the module is compiled the page asks the browser for its
  // language's separators (the first use of its number formats takes a
  // while), in a task of its own so that the compiling starts first. The
  // window is built from its table, which the build wrote into the page,
  // once the module is ready: the browser then lays it out once, with its
  // first state.
  const loading = TrumbelCore();
  let formats = keptSeparators();
  if (!formats) setTimeout(() => { formats = formats || browserSeparators(); }, 0);
  loading.then((loaded) => {
    layout = JSON.parse(document.getElementById('window-table').textContent);
    buildWindow();
    const taken = formats || browserSeparators();
    start(loaded, taken);
    setTimeout(() => keepSeparators(taken), 0);
  }, unsupported);
})();
