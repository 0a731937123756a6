// Reading the game back from screenshots: pixels as 0xRRGGBB, the client
// areas of the page's windows, and the target found by its black frame.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';

export const WHITE = 0xffffff;
export const BLACK = 0x000000;
export const FACE = 0xc0c0c0;
export const CLIENT = { width: 344, height: 325 };
export const BUTTON = { left: 325, top: 300, right: 340, bottom: 315 };
export const TARGET = { width: 40, height: 20 };

const SHOTS = join(process.env.FLINKOR_WEB_OUTPUT || '.', 'web-screenshots');

// A screenshot of the page, kept as a PNG under the build tree. With a CDP
// session it is taken by the browser itself, at the emulated pixel ratio.
export async function shot(page, name, cdp = null) {
  const png = cdp ? Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64')
                  : await page.screenshot();
  mkdirSync(SHOTS, { recursive: true });
  writeFileSync(join(SHOTS, `${name}.png`), png);
  const image = PNG.sync.read(png);
  return {
    width: image.width,
    height: image.height,
    at(x, y) {
      const i = (y * image.width + x) * 4;
      return (image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2];
    },
  };
}

// Where a window's client area (its canvas) is on the page, in CSS pixels.
export async function clientOrigin(page, title = 'Flinkor') {
  const frame = page.locator('.window', { has: page.locator('.caption', { hasText: title }) });
  const box = await frame.locator(':scope > .client > canvas').boundingBox();
  return { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width), height: Math.round(box.height) };
}

// Client pixels of the main window that differ from what the game shows
// with the target at `target` (or none): white, the black 2-pixel frame,
// the label inside, and the "x" button.
export function clientProblems(image, origin, scale, target) {
  const problems = [];
  for (let y = 0; y < CLIENT.height * scale; ++y) {
    for (let x = 0; x < CLIENT.width * scale; ++x) {
      const cx = x / scale;
      const cy = y / scale;
      if (cx >= BUTTON.left && cx < BUTTON.right && cy >= BUTTON.top && cy < BUTTON.bottom) continue;
      const colour = image.at(origin.x * scale + x, origin.y * scale + y);
      let want = WHITE;
      if (target && cx >= target.x && cx < target.x + TARGET.width && cy >= target.y && cy < target.y + TARGET.height) {
        const inner = cx >= target.x + 2 && cx < target.x + TARGET.width - 2 && cy >= target.y + 2 &&
                      cy < target.y + TARGET.height - 2;
        // Label cell: from (2, 1) inside the target, over the frame's inner rows.
        if (cx >= target.x + 2 && cy >= target.y + 1 && cy < target.y + 14 && cx < target.x + 38) continue;
        want = inner ? WHITE : BLACK;
      }
      if (colour !== want && problems.length < 8) {
        problems.push(`client (${cx}, ${cy}) is ${colour.toString(16)}, not ${want.toString(16)}`);
      }
    }
  }
  return problems;
}

// The target's top left corner in client coordinates, from the first black
// pixel of its frame outside the button; null when there is none.
export function findTarget(image, origin) {
  for (let y = 0; y < CLIENT.height; ++y) {
    for (let x = 0; x < CLIENT.width; ++x) {
      if (x >= BUTTON.left && x < BUTTON.right && y >= BUTTON.top && y < BUTTON.bottom) continue;
      if (image.at(origin.x + x, origin.y + y) === BLACK) {
        return { x, y };
      }
    }
  }
  return null;
}

// The keep-out zone of the rules: the target grown by 30 on every side,
// all bounds exclusive.
export function inKeepOut(target, px, py) {
  return target.x - 30 < px && px < target.x + TARGET.width + 30 && target.y - 30 < py &&
         py < target.y + TARGET.height + 30;
}

// Whether the target's frame at `target` is all black on screen, leaving
// out what `cover` (a page rectangle, e.g. a window on top) hides.
export function targetIntact(image, origin, target, cover) {
  let seen = 0;
  for (let y = target.y; y < target.y + TARGET.height; ++y) {
    for (let x = target.x; x < target.x + TARGET.width; ++x) {
      const onFrame = x < target.x + 2 || x >= target.x + TARGET.width - 2 || y < target.y + 1 ||
                      y >= target.y + TARGET.height - 2;
      const px = origin.x + x;
      const py = origin.y + y;
      const hidden = cover && px >= cover.x && px < cover.x + cover.width && py >= cover.y && py < cover.y + cover.height;
      if (!onFrame || hidden) continue;
      if (image.at(px, py) !== BLACK) return false;
      ++seen;
    }
  }
  return seen > 0;
}
