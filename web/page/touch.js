// Fingers on the fields. A tap reaches the page as a press of the mouse
// where it landed, with its count of taps, so it puts the caret there and
// a double tap selects a word, as a double click does. A long press
// selects the word under the finger, as a phone's own text boxes do, and
// the context menu that may follow it is the session's.
// page: { fieldAt(target), positionAt(name, clientX), act(line), run(line) }
function trumbelTouch(page) {
  'use strict';

  // How long a finger rests before it selects, and how far it may wander
  // meanwhile (CSS px): further, and it is panning the page.
  const longPressMs = 500;
  const wander = 10;

  let resting = null;

  function cancel() {
    if (resting) clearTimeout(resting.timer);
    resting = null;
  }

  function selectWord() {
    if (!resting) return;
    const { name, x } = resting;
    cancel();
    if (page.act('press ' + name + ' left').result !== 'pressed') return;
    page.run('pressat ' + page.positionAt(name, x) + ' left 2');
    page.run('release left in');
  }

  function onPointerDown(event) {
    cancel();
    if (event.pointerType !== 'touch' || !event.isPrimary) return;
    const name = page.fieldAt(event.target);
    if (!name) return;
    resting = { name, x: event.clientX, y: event.clientY, timer: setTimeout(selectWord, longPressMs) };
  }

  function onPointerMove(event) {
    if (resting && Math.hypot(event.clientX - resting.x, event.clientY - resting.y) > wander) cancel();
  }

  // A browser that opens its context menu on a long press says so before
  // the timer does: the word is selected first.
  function onContextMenu() {
    if (resting) selectWord();
  }

  function listen(win) {
    win.addEventListener('pointerdown', onPointerDown);
    document.addEventListener('pointermove', onPointerMove);
    document.addEventListener('pointerup', cancel);
    document.addEventListener('pointercancel', cancel);
    win.addEventListener('contextmenu', onContextMenu, true);
  }

  return { listen };
}
