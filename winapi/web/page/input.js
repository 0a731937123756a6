// The page's input: pointer and keyboard events become the layer's input
// queue, read by flinkor_next_input; the program sleeps in
// flinkor_wait_input until an event wakes it. Moving windows (by the caption
// with the pointer, or with the keyboard) is the desktop's own business and
// never reaches the program.
'use strict';

(() => {
  const D = FlinkorDesktop;
  const MOVE = 1, DOWN = 2, UP = 3, KEY_DOWN = 4, KEY_UP = 5, CLOSE = 6, REPAINT = 7;
  const queue = [];
  let waiter = null;
  let lastX = NaN, lastY = NaN;
  let moving = null;  // keyboard move: { id, left, top }
  let ended = false;
  D.wakeups = 0;
  D.busyMs = 0;

  // A new device pixel ratio (zoom, another screen) is noticed by a media
  // query, or at the latest with the next event: the canvases get new
  // backing stores and the program presents every window again.
  function followPixelRatio() {
    if ((window.devicePixelRatio || 1) === D.dpr()) return false;
    D.rescale();
    return true;
  }

  function push(event) {
    if (ended) return;
    if (followPixelRatio()) queue.push([REPAINT, 0, 0, 0, 0, 0]);
    queue.push(event);
    if (waiter) {
      const wake = waiter;
      waiter = null;
      ++D.wakeups;
      // The program runs from here until it waits again: its time, for the
      // benchmark.
      const start = performance.now();
      wake();
      D.busyMs += performance.now() - start;
    }
  }
  D.nextInput = () => queue.shift() || null;
  D.waitForInput = (wakeUp) => {
    if (queue.length > 0) wakeUp();
    else waiter = wakeUp;
  };
  D.isWaiting = () => waiter !== null;

  // The top-level window a window belongs to, and the one to activate when
  // it is clicked: a disabled window hands over to the window it waits for.
  function topOf(id) {
    let win = D.windows.get(id);
    while (win && !win.frame) win = D.windows.get(win.parent);
    return win;
  }
  function activateFor(id) {
    const top = topOf(id);
    if (!top) return;
    if (top.enabled) return D.activate(top.id);
    const owned = [...D.windows.values()].filter((w) => w.frame && w.owner === top.id && !w.frame.hidden);
    if (owned.length > 0) D.activate(owned[owned.length - 1].id);
  }

  function where(win, e) {
    const rect = win.canvas.getBoundingClientRect();
    return [Math.floor(e.clientX - rect.left), Math.floor(e.clientY - rect.top)];
  }

  // Moves with the pointer standing still (a window moved under it, or a
  // page re-layout) are not pointer moves.
  document.addEventListener('pointermove', (e) => {
    e.flinkorStill = e.clientX === lastX && e.clientY === lastY;
    lastX = e.clientX;
    lastY = e.clientY;
  }, true);

  function dragByCaption(win) {
    win.caption.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target === win.close) return;
      activateFor(win.id);
      win.caption.setPointerCapture(e.pointerId);
      const start = { x: e.clientX, y: e.clientY, left: win.frame.offsetLeft, top: win.frame.offsetTop };
      const onMove = (m) => moveFrame(win, start.left + m.clientX - start.x, start.top + m.clientY - start.y);
      const onUp = () => {
        win.caption.removeEventListener('pointermove', onMove);
        win.caption.removeEventListener('pointerup', onUp);
      };
      win.caption.addEventListener('pointermove', onMove);
      win.caption.addEventListener('pointerup', onUp);
      e.preventDefault();
    });
    if (win.close) {
      win.close.addEventListener('click', () => push([CLOSE, win.id, 0, 0, 0, 0]));
    }
  }

  // Keeps some of the caption on the desktop so the window can come back.
  function moveFrame(win, left, top) {
    const desk = win.frame.parentElement;
    const maxLeft = desk.clientWidth - 40;
    const maxTop = desk.clientHeight - 20;
    win.frame.style.left = `${Math.max(40 - win.frame.offsetWidth, Math.min(maxLeft, left))}px`;
    win.frame.style.top = `${Math.max(0, Math.min(maxTop, top))}px`;
  }

  D.bindWindow = (win) => {
    const canvas = win.canvas;
    canvas.addEventListener('pointerdown', (e) => {
      activateFor(win.id);
      if (e.button !== 0) return;
      canvas.setPointerCapture(e.pointerId);
      push([DOWN, win.id, ...where(win, e), 1, 0]);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!e.flinkorStill) push([MOVE, win.id, ...where(win, e), e.buttons & 1, 0]);
    });
    canvas.addEventListener('pointerup', (e) => {
      if (e.button === 0) push([UP, win.id, ...where(win, e), 0, 0]);
    });
    if (win.frame) {
      win.frame.addEventListener('pointerdown', () => activateFor(win.id));
      if (win.caption) dragByCaption(win);
    }
  };

  const CHARACTERS = { Enter: 13, Escape: 27, Backspace: 8 };
  const STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

  // Keyboard move, as the platform's window menu offers it: the arrow keys
  // move the window (8 pixels, 1 with Shift), Enter keeps the place and
  // Escape puts the window back.
  function keyboardMove(e) {
    const win = D.windows.get(moving.id);
    if (!win) {
      moving = null;
      return;
    }
    if (STEPS[e.key]) {
      const step = e.shiftKey ? 1 : 8;
      moveFrame(win, win.frame.offsetLeft + STEPS[e.key][0] * step, win.frame.offsetTop + STEPS[e.key][1] * step);
    } else if (e.key === 'Escape' || e.key === 'Enter') {
      if (e.key === 'Escape') moveFrame(win, moving.left, moving.top);
      win.frame.classList.remove('moving');
      moving = null;
    }
  }

  // Ctrl and Meta shortcuts stay the browser's, and Tab leaves the game.
  const browserKey = (e) => e.ctrlKey || e.metaKey || e.key === 'Tab';

  document.addEventListener('keydown', (e) => {
    if (ended || browserKey(e)) return;
    const active = D.windows.get(D.active);
    if (moving) {
      keyboardMove(e);
    } else if (e.altKey && e.key === 'F7' && active && active.caption) {
      moving = { id: active.id, left: active.frame.offsetLeft, top: active.frame.offsetTop };
      active.frame.classList.add('moving');
    } else if (active) {
      const character = e.key.length === 1 ? e.key.charCodeAt(0) : CHARACTERS[e.key] || 0;
      push([KEY_DOWN, active.id, 0, 0, e.keyCode, character]);
    } else {
      return;
    }
    e.preventDefault();
  });
  document.addEventListener('keyup', (e) => {
    if (ended || browserKey(e) || moving || !D.windows.get(D.active)) return;
    push([KEY_UP, D.active, 0, 0, e.keyCode, 0]);
    e.preventDefault();
  });

  function watchPixelRatio() {
    matchMedia(`(resolution: ${D.dpr()}dppx)`).addEventListener('change', () => {
      if (followPixelRatio()) push([REPAINT, 0, 0, 0, 0, 0]);
      watchPixelRatio();
    }, { once: true });
  }
  D.watchPixelRatio = watchPixelRatio;

  // The program has ended: its windows go, and the page says so.
  D.ended = (code) => {
    ended = true;
    waiter = null;
    queue.length = 0;
    for (const win of D.windows.values()) (win.frame || win.box).remove();
    D.windows.clear();
    D.exitCode = code;
  };
})();
