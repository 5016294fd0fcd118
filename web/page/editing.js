// Each field is an element the platform treats as editable, so that a tap
// brings up the on-screen keyboard (a decimal one) and a screen reader
// works in it as in any text box. Nothing the browser would do to it
// happens: what a keyboard, an on-screen keyboard or an input method
// delivers (input events, a composition, Android's keys without a name)
// goes to the window's session as the same keys and text a keyboard gives,
// and the field shows the text, caret and selection the session answers
// with. The browser's selection inside the field mirrors the session's,
// for the input method and the screen reader that read it, and a selection
// the platform makes there (a screen reader, a touch selection's handles)
// goes to the session too.
// page: { run(line, text), state(), elementOf(name), redraw(name) }
function trumbelEditableFields(page) {
  'use strict';

  // Enter in the pesetas field turns them into euros, an action; in the
  // other fields it settles what was typed.
  const enterActions = { CurrencyEdit2: 'go' };

  // What an input event asks for, in the session's keys; absent: nothing.
  const editKeys = {
    insertLineBreak: 'Enter', insertParagraph: 'Enter',
    deleteContentBackward: 'Backspace', deleteContentForward: 'Delete',
    deleteWordBackward: 'Ctrl+Backspace', deleteWordForward: 'Ctrl+Delete',
    deleteSoftLineForward: 'Ctrl+K', deleteHardLineForward: 'Ctrl+K',
    historyUndo: 'Ctrl+Z',
  };

  let composing = null;

  function makeEditable(el, name) {
    el.contentEditable = 'true';
    el.setAttribute('inputmode', 'decimal');
    el.setAttribute('enterkeyhint', enterActions[name] || 'done');
    el.setAttribute('autocapitalize', 'off');
    el.setAttribute('autocorrect', 'off');
    el.setAttribute('autocomplete', 'off');
    el.spellcheck = false;
    // One line: a screen reader says so, and Enter is the field's own.
    el.setAttribute('aria-multiline', 'false');
    // The field's frame and the box its text is clipped to are no objects
    // of their own to a screen reader: the text drawn is the field's text.
    for (const part of el.children) part.setAttribute('role', 'none');
  }

  const fieldOf = (node) => {
    const el = node && (node.nodeType === 1 ? node : node.parentElement);
    const field = el && el.closest('[contenteditable=true][data-name]');
    return field && page.state() && page.state().fields[field.dataset.name] ? field : null;
  };

  // --- The session's selection in the browser's ---

  const faceOf = (field) => field.querySelector('.face');

  // The place `offset` characters into the face's text.
  function pointAt(face, offset) {
    const walker = document.createTreeWalker(face, NodeFilter.SHOW_TEXT);
    let node = walker.nextNode();
    while (node) {
      if (offset <= node.length) return [node, offset];
      offset -= node.length;
      const next = walker.nextNode();
      if (!next) return [node, node.length];
      node = next;
    }
    return [face, 0];
  }

  // How many characters of the face's text come before a place in it.
  function offsetOf(face, node, offset) {
    const range = document.createRange();
    range.setStart(face, 0);
    try {
      range.setEnd(node, offset);
    } catch (e) {
      return 0;
    }
    return face.contains(node) || node === face ? range.toString().length
      : (face.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING ? face.textContent.length : 0);
  }

  // The session's anchor and caret in the drawn part of the text.
  function drawnSelection(field, face) {
    const from = Number(face.dataset.from || 0);
    const length = face.textContent.length;
    const inDrawn = (position) => Math.min(Math.max(position - from, 0), length);
    const end = field.selStart + field.selLength;
    const anchor = field.selLength === 0 ? field.caret : (field.caret === field.selStart ? end : field.selStart);
    return [inDrawn(anchor), inDrawn(field.caret), from];
  }

  function domSelection(face) {
    const selection = document.getSelection();
    if (!selection || !selection.anchorNode || !face.parentElement.contains(selection.anchorNode)) return null;
    return [offsetOf(face, selection.anchorNode, selection.anchorOffset),
      offsetOf(face, selection.focusNode, selection.focusOffset)];
  }

  // After each state: the focused field's selection as the session has it,
  // set when the page is next drawn, where the browser lays the page out
  // once for both (setting it at once would lay it out a second time for
  // each keystroke). Until then the browser's selection is stale: what it
  // says of itself is not the platform's.
  let mirrorFrame = 0;
  function showSelection() {
    if (!mirrorFrame) mirrorFrame = requestAnimationFrame(mirrorSelection);
  }

  function mirrorSelection() {
    mirrorFrame = 0;
    const state = page.state();
    if (composing || !state || state.error) return;
    const el = state.focus && page.elementOf(state.focus);
    const field = el && state.fields[state.focus];
    if (!field || document.activeElement !== el) return;
    const face = faceOf(el);
    const [anchor, caret] = drawnSelection(field, face);
    const now = domSelection(face);
    if (now && now[0] === anchor && now[1] === caret) return;
    const [anchorNode, anchorOffset] = pointAt(face, anchor);
    const [focusNode, focusOffset] = pointAt(face, caret);
    // A selection set by a script is not scrolled to: the field keeps
    // scrolling its own text.
    document.getSelection().setBaseAndExtent(anchorNode, anchorOffset, focusNode, focusOffset);
  }

  // A selection the platform made in the focused field: to the session.
  function onSelectionChange() {
    const state = page.state();
    if (mirrorFrame || composing || !state || state.error) return;
    const el = page.elementOf(state.focus);
    const field = state.fields[state.focus];
    if (!field || document.activeElement !== el) return;
    const face = faceOf(el);
    const now = domSelection(face);
    if (!now) return;
    const [anchor, caret, from] = drawnSelection(field, face);
    if (now[0] !== anchor || now[1] !== caret) page.run('select ' + (now[0] + from) + ' ' + (now[1] + from));
  }

  // --- What the browser would type ---

  function onBeforeInput(event) {
    if (!fieldOf(event.target)) return;
    const type = event.inputType;
    // A composition's text is the input method's until committed.
    if (type === 'insertCompositionText') return;
    event.preventDefault();
    if (type === 'insertFromComposition' || type === 'deleteCompositionText') return;
    const text = event.data !== null && event.data !== undefined ? event.data
      : event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
    if (type === 'insertText' || type === 'insertReplacementText') {
      if (text) page.run('commit', text);
    } else if (type === 'insertFromPaste' || type === 'insertFromPasteAsQuotation') {
      page.run('paste', text);
    } else if (type === 'deleteSoftLineBackward' || type === 'deleteHardLineBackward') {
      page.run('key Shift+Home');
      page.run('key Backspace');
    } else if (editKeys[type]) {
      page.run('key ' + editKeys[type]);
    }
  }

  function onCompositionStart(event) {
    const field = fieldOf(event.target);
    composing = field ? field.dataset.name : null;
  }

  // Committed once, whatever the browser did to the field meanwhile: the
  // session's text is drawn again over it.
  function onCompositionEnd(event) {
    const name = composing || (fieldOf(event.target) || { dataset: {} }).dataset.name;
    composing = null;
    if (!name) return;
    page.redraw(name);
    if (event.data) page.run('commit', event.data);
    else page.run('state');
  }

  function listen() {
    document.addEventListener('beforeinput', onBeforeInput);
    document.addEventListener('compositionstart', onCompositionStart);
    document.addEventListener('compositionend', onCompositionEnd);
    document.addEventListener('selectionchange', onSelectionChange);
  }

  // A field the input method is composing in keeps what it draws there.
  const composingIn = (name) => composing === name;

  return { makeEditable, showSelection, listen, composingIn };
}
