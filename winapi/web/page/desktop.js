// The page's desktop: the windows the layer makes (a frame with a caption
// around a canvas for a top-level window, a canvas over its parent's for a
// child), and their pixels, which the program draws in memory and presents
// here. Input is in input.js.
'use strict';

const FlinkorDesktop = (() => {
  const windows = new Map();
  let desktop = null;
  let dpr = 1;
  // Device pixels per logical pixel: a whole number, so that every pixel of
  // the program's surfaces is a block of the same size.
  let scale = 1;
  let topZ = 1;
  const wholeScale = (ratio) => Math.max(1, Math.round(ratio));

  function sizeCanvas(win) {
    win.canvas.width = Math.max(1, win.width * scale);
    win.canvas.height = Math.max(1, win.height * scale);
  }

  function makeClient(id, width, height) {
    const box = document.createElement('div');
    box.className = 'client';
    box.style.width = `${width}px`;
    box.style.height = `${height}px`;
    const canvas = document.createElement('canvas');
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.dataset.window = id;
    box.appendChild(canvas);
    const win = { id, box, canvas, ctx: canvas.getContext('2d'), width, height, enabled: true,
                  children: [] };
    sizeCanvas(win);
    return win;
  }

  const api = {
    // Ids of the windows on the desktop, top-level first; for the tests.
    windows,
    firstPaint: null,
    attach(element) {
      desktop = element;
      dpr = window.devicePixelRatio || 1;
      scale = wholeScale(dpr);
    },
    dpr: () => dpr,
    scale: () => scale,
    size: () => ({ width: desktop ? desktop.clientWidth : 0, height: desktop ? desktop.clientHeight : 0 }),

    createTopLevel(id, owner, x, y, width, height, edge, caption, closeBox, title) {
      const win = makeClient(id, width, height);
      win.frame = document.createElement('div');
      win.frame.className = edge > 0 ? 'window framed' : 'window';
      win.frame.style.setProperty('--edge', `${edge}px`);
      win.frame.style.width = `${width + 2 * edge}px`;
      win.frame.style.height = `${height + 2 * edge + caption}px`;
      win.frame.hidden = true;
      win.owner = owner;
      if (caption > 0) {
        win.caption = document.createElement('div');
        win.caption.className = 'caption';
        const label = document.createElement('span');
        label.textContent = title;
        win.caption.appendChild(label);
        if (closeBox) {
          win.close = document.createElement('button');
          win.close.className = 'close';
          win.close.textContent = '\u00d7';
          win.close.tabIndex = -1;
          win.caption.appendChild(win.close);
        }
        win.frame.appendChild(win.caption);
      }
      win.box.style.left = `${edge}px`;
      win.box.style.top = `${edge + caption}px`;
      win.frame.appendChild(win.box);
      win.frame.dataset.window = id;
      win.frame.style.left = `${x}px`;
      win.frame.style.top = `${y}px`;
      desktop.appendChild(win.frame);
      windows.set(id, win);
      api.bindWindow(win);
    },

    createChild(id, parent, x, y, width, height) {
      const win = makeClient(id, width, height);
      win.box.style.left = `${x}px`;
      win.box.style.top = `${y}px`;
      win.box.hidden = true;
      win.parent = parent;
      const parentWin = windows.get(parent);
      parentWin.box.appendChild(win.box);
      parentWin.children.push(id);
      windows.set(id, win);
      api.bindWindow(win);
    },

    // Where a top-level window's frame is on the desktop now: the user may
    // have moved it since it was made.
    frameOrigin(id) {
      const win = windows.get(id);
      return win && win.frame ? { x: win.frame.offsetLeft, y: win.frame.offsetTop } : { x: 0, y: 0 };
    },

    show(id, visible) {
      const win = windows.get(id);
      if (!win) return;
      (win.frame || win.box).hidden = !visible;
      if (win.frame && visible) api.activate(id);
      if (win.frame && !visible && api.active === id) api.activateNext(id);
    },

    enable(id, enabled) {
      const win = windows.get(id);
      if (win) {
        win.enabled = enabled;
        (win.frame || win.box).classList.toggle('disabled', !enabled);
      }
    },

    destroy(id) {
      const win = windows.get(id);
      if (!win) return;
      for (const child of win.children) api.destroy(child);
      (win.frame || win.box).remove();
      windows.delete(id);
      const parent = windows.get(win.parent);
      if (parent) parent.children = parent.children.filter((c) => c !== id);
      if (api.active === id) api.activateNext(id);
    },

    // Raises a top-level window and gives it the keyboard.
    activate(id) {
      const win = windows.get(id);
      if (!win || !win.frame) return;
      api.active = id;
      win.frame.style.zIndex = String(++topZ);
      for (const other of windows.values()) {
        if (other.frame) other.frame.classList.toggle('active', other === win);
      }
    },
    activateNext(goneId) {
      const gone = windows.get(goneId);
      const owner = gone ? windows.get(gone.owner) : null;
      const visible = [...windows.values()].filter((w) => w.frame && !w.frame.hidden && w.id !== goneId);
      const next = owner && !owner.frame.hidden ? owner : visible[visible.length - 1];
      api.active = null;
      if (next) api.activate(next.id);
    },

    // Copies the box [left, right) x [top, bottom) of a window's surface to
    // its canvas: 32-bit pixels 0x00RRGGBB (in memory B, G, R, 0), `stride`
    // of them a row, starting at `pixels`. Each pixel becomes a scale x scale
    // block; putImageData neither blends nor smooths.
    present(id, memory, pixels, stride, left, top, right, bottom) {
      const win = windows.get(id);
      const width = Math.min(right, win ? win.width : 0) - left;
      const height = Math.min(bottom, win ? win.height : 0) - top;
      if (!win || left < 0 || top < 0 || width <= 0 || height <= 0) return;
      const source = new Uint32Array(memory, pixels, stride * (top + height));
      const rowLength = width * scale;
      const image = win.ctx.createImageData(rowLength, height * scale);
      const target = new Uint32Array(image.data.buffer);
      let at = 0;
      for (let y = 0; y < height; ++y) {
        const rowStart = at;
        for (let x = (top + y) * stride + left, end = x + width; x < end; ++x) {
          const pixel = source[x];
          // ImageData holds R, G, B, A bytes: 0xAABBGGRR on this
          // little-endian view.
          const rgba = (0xff000000 | ((pixel & 0xff) << 16) | (pixel & 0xff00) | ((pixel >>> 16) & 0xff)) >>> 0;
          for (let k = 0; k < scale; ++k) target[at++] = rgba;
        }
        for (let k = 1; k < scale; ++k, at += rowLength) target.copyWithin(at, rowStart, rowStart + rowLength);
      }
      win.ctx.putImageData(image, left * scale, top * scale);
    },

    painted(id) {
      if (api.firstPaint === null && windows.get(id) && windows.get(id).frame) api.firstPaint = performance.now();
    },

    // New backing stores for a new device pixel ratio; the program then
    // presents every window again.
    rescale() {
      dpr = window.devicePixelRatio || 1;
      scale = wholeScale(dpr);
      for (const win of windows.values()) sizeCanvas(win);
    },
  };
  return api;
})();
