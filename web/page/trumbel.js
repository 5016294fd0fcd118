// The page's side of the window: it draws the controls from the window's
// table, sends what the pupil does to the module as one line of text an
// action, and draws the state the module answers with. It decides nothing
// about amounts, keys or focus: the form in the module does.
(function () {
  'use strict';

  const unsupported = () => { document.getElementById('unsupported').hidden = false; };
  if (typeof WebAssembly !== 'object' || typeof TrumbelCore !== 'function') {
    unsupported();
    return;
  }

  const keyNames = {
    Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', Delete: 'Delete',
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    Home: 'Home', End: 'End',
  };

  // Ctrl+A and Ctrl+Z; Ctrl+X and Ctrl+C go through the cut and copy events.
  const editKeys = { a: 'SelectAll', z: 'Undo' };

  let module = null;
  let layout = null;
  const elements = new Map();
  let last = null;
  let sound = null;
  let faltaControl = null;
  let vueltaGroup = null;

  const encoder = new TextEncoder();

  function call(name, line) {
    // The browser's own encoder: a pasted megabyte goes in at once.
    const bytes = encoder.encode(line);
    const buffer = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, buffer);
    module.HEAPU8[buffer + bytes.length] = 0;
    try {
      return module.UTF8ToString(module.ccall(name, 'number', ['number'], [buffer]));
    } finally {
      module._free(buffer);
    }
  }

  // One action; the state after it, as text and drawn.
  function run(line) {
    const text = call('trumbel_run', line);
    show(JSON.parse(text));
    return text;
  }

  // Many actions in one call (the differential test): every state, the
  // last one drawn.
  function runAll(lines) {
    const states = lines.map((line) => call('trumbel_run', line));
    show(JSON.parse(states[states.length - 1]));
    return states;
  }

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
      element('span', 'face', el);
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

  function followScreen() {
    fitToScreen();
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
    // Said through the live region instead, once, when it appears.
    elements.get(faltaControl.name).setAttribute('aria-hidden', 'true');
    addRadioHitAreas();
    followScreen();
  }

  // --- Drawing the state -----------------------------------------------------------------

  function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
  }

  // The part of a field's text its box can show: no character is narrower
  // than a pixel, so past as many characters as the box is wide nothing
  // more can be seen, from the side the text is drawn from. A pasted
  // megabyte is then not laid out whole.
  function visibleRange(text, fromTheLeft, width) {
    if (text.length <= width) return [0, text.length];
    return fromTheLeft ? [0, width] : [text.length - width, text.length];
  }

  function showField(name, field, state) {
    const el = elements.get(name);
    // Most keystrokes change one field: the others keep what they show.
    const shown = JSON.stringify(field) + (state.focus === name) + !state.error;
    if (el.dataset.shown === shown) return;
    el.dataset.shown = shown;
    const face = el.querySelector('.face');
    const text = field.text;
    face.textContent = '';
    if (field.focused) {
      const [from, to] = visibleRange(text, !field.alignRight, parseInt(el.style.width, 10));
      const start = clamp(field.selStart, from, to);
      const end = clamp(field.selStart + field.selLength, from, to);
      face.append(text.slice(from, start));
      if (field.selLength > 0) {
        element('span', 'sel', face).textContent = text.slice(start, end);
      } else if (state.focus === name && !state.error && field.selStart === start) {
        element('span', 'caret', face);
      }
      face.append(text.slice(end, to));
      face.style.left = field.alignRight ? '' : '4px';
      face.style.right = field.alignRight ? '4px' : '';
    } else {
      const [from, to] = visibleRange(text, false, parseInt(el.style.width, 10));
      face.textContent = text.slice(from, to);
      face.style.left = '';
      face.style.right = '7px';
    }
    // The text the field shows is its value for a screen reader: a copy of
    // it beside the face would be read twice.
    el.setAttribute('aria-label', field.name);
    el.setAttribute('aria-valuetext', text);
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
    const box = element('div', '', veil);
    box.id = 'errorbox';
    box.setAttribute('role', 'alertdialog');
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
    ok.textContent = 'OK';
    ok.addEventListener('click', () => run('ok'));
    const win = document.getElementById('window').getBoundingClientRect();
    box.style.left = Math.max(0, win.left + (win.width - 260) / 2) + 'px';
    box.style.top = Math.max(0, win.top + (win.height - 110) / 2) + 'px';
    beep();
    ok.focus();
  }

  function show(state) {
    for (const [name, field] of Object.entries(state.fields)) showField(name, field, state);
    for (const [name, caption] of Object.entries(state.captions)) {
      showCaption(name, caption, state.spoken[name]);
    }
    const falta = faltaControl;
    elements.get(falta.name).style.visibility = state.falta ? 'visible' : 'hidden';
    const change = elements.get('CurrencyEdit1');
    change.style.color = state.changeColor === 'clRed' ? 'rgb(255,0,0)' : change.dataset.color;
    if (change.getAttribute('aria-description') !== state.summary) {
      change.setAttribute('aria-description', state.summary);
    }
    showRadio('Pesetas', state.pesetas);
    showRadio('Euros', !state.pesetas);
    vueltaGroup.items.forEach((item, i) => showRadio(item.name, i === state.itemIndex));
    // The shortfall is announced once, when it appears.
    const announce = document.getElementById('announce');
    if (state.falta && !(last && last.falta)) announce.textContent = falta.text;
    if (!state.falta) announce.textContent = '';
    if (last && state.beeps > last.beeps) beep();
    showErrorBox(state.error);
    if (!state.error) {
      const focused = elements.get(state.focus);
      if (focused && document.activeElement !== focused) {
        focused.focus({ preventScroll: true });
        keepFocusInView();
      }
    }
    last = state;
  }

  // --- What the pupil does -----------------------------------------------------------------

  function onKeyDown(event) {
    // The error box keeps the focus on its OK button; which keys answer
    // it is the module's to say.
    if (last && last.error && event.key === 'Tab') {
      event.preventDefault();
      return;
    }
    const command = event.ctrlKey || event.altKey || event.metaKey;
    const edit = (event.ctrlKey || event.metaKey) && !event.altKey ? editKeys[event.key.toLowerCase()] : null;
    if (edit) {
      event.preventDefault();
      run('key ' + edit);
      return;
    }
    if (event.key === 'Tab' && !command) {
      event.preventDefault();
      run(event.shiftKey ? 'key BackTab' : 'key Tab');
    } else if (keyNames[event.key] && !command) {
      event.preventDefault();
      run('key ' + keyNames[event.key]);
    } else if ([...event.key].length === 1 && !command) {
      event.preventDefault();
      run('type ' + event.key);
    }
  }

  function onPaste(event) {
    event.preventDefault();
    if (last && last.error) return;
    const text = (event.clipboardData || window.clipboardData).getData('text');
    run('paste ' + text.replace(/\\/g, '\\\\').replace(/\r\n?|\n/g, '\\n'));
  }

  function selectedText() {
    const field = last && last.fields[last.focus];
    return field ? field.text.substr(field.selStart, field.selLength) : '';
  }

  function onCopy(event) {
    const text = selectedText();
    if (!text) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', text);
  }

  function onCut(event) {
    const text = selectedText();
    if (!text || (last && last.error)) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', text);
    run('key Cut');
  }

  function onMouseDown(event) {
    if (event.button !== 0) return;
    const target = event.target.closest('[data-name]');
    if (!target) return;
    const name = target.dataset.name;
    if (target.getAttribute('role') === 'textbox' || target.getAttribute('role') === 'radio') {
      event.preventDefault();
      run('click ' + name);
    }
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
    document.addEventListener('copy', onCopy);
    document.addEventListener('cut', onCut);
    document.getElementById('window').addEventListener('mousedown', onMouseDown);
    window.trumbel = { run, runAll, layout, readyAt: performance.now() };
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
  let formats = null;
  setTimeout(() => { formats = formats || browserSeparators(); }, 0);
  loading.then((loaded) => {
    layout = JSON.parse(document.getElementById('window-table').textContent);
    buildWindow();
    start(loaded, formats || browserSeparators());
  }, unsupported);
})();
