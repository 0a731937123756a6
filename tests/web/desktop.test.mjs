// What the page does around the game: it sleeps while nothing happens, it is
// crisp on high-density screens, and its windows can be dragged by the title.
//   node --test desktop.test.mjs   (FLINKOR_WEB_PAGE: the build's page/ folder)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, serve, settle } from './browser.mjs';
import { BLACK, WHITE, clientOrigin, clientProblems, findTarget, shot } from './screen.mjs';

let server;
let browser;

before(async () => {
  assert.ok(process.env.FLINKOR_WEB_PAGE, 'FLINKOR_WEB_PAGE names the page to test');
  server = await serve(process.env.FLINKOR_WEB_PAGE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Counts every timer and animation frame the page asks for after loading,
// whoever asks.
function countTimers() {
  window.flinkorTimers = 0;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
    const original = window[name];
    if (original) {
      window[name] = function (...args) {
        if (document.readyState === 'complete') ++window.flinkorTimers;
        return original.apply(this, args);
      };
    }
  }
}

// Waits until fn holds in the page, asking from here: Playwright's own
// waitForFunction polls inside the page with animation frames or timers,
// which countTimers would take for the page's own.
async function untilInPage(page, fn, failure) {
  const deadline = Date.now() + 10000;
  while (!(await page.evaluate(fn))) {
    assert.ok(Date.now() < deadline, failure);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe('the desktop', () => {
  test('an idle game is never woken and asks for no timer', async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(countTimers);
    // Loaded and started without openGame, whose wait polls in the page:
    // a slow start would let that polling count.
    await page.goto(server.url);
    await untilInPage(page, () => typeof FlinkorDesktop !== 'undefined' && FlinkorDesktop.firstPaint !== null &&
                                  FlinkorDesktop.isWaiting(), 'the game never painted and slept');
    const origin = await clientOrigin(page);
    await page.mouse.move(origin.x + 100.5, origin.y + 100.5);
    // The move may reach the page a frame later: wait until it has woken
    // the game and the game sleeps again.
    await untilInPage(page, () => FlinkorDesktop.wakeups > 0 && FlinkorDesktop.isWaiting(),
                      'the pointer move never woke the game, or it never slept again');
    const before = await page.evaluate(() => [FlinkorDesktop.wakeups, window.flinkorTimers]);
    assert.ok(before[0] > 0, 'the pointer move woke the game');
    // Nothing happens for a while: the program stays asleep.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const later = await page.evaluate(() => [FlinkorDesktop.wakeups, window.flinkorTimers, FlinkorDesktop.isWaiting()]);
    assert.deepEqual(later, [...before, true]);
    assert.equal(before[1], 0, 'no timer or animation frame since the page loaded');
    await page.close();
  });

  test('on a screen of device pixel ratio 2 the canvas has twice the pixels and the frame is crisp', async () => {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 760, deviceScaleFactor: 2, mobile: false });
    await openGame(browser.context, server.url, page);
    const size = await page.evaluate(() => {
      const canvas = document.querySelector('.window canvas');
      return [canvas.width, canvas.height, devicePixelRatio];
    });
    assert.deepEqual(size, [688, 650, 2]);
    const origin = await clientOrigin(page);
    await page.mouse.move(origin.x + 100.5, origin.y + 100.5);
    await settle(page);
    const image = await shot(page, 'dpr2', cdp);
    assert.equal(image.width, 1800, 'a screenshot at twice the size');
    // The target, found on the doubled image: every frame pixel black and
    // everything else white, with no grey seams at the frame's edges.
    const half = { at: (x, y) => image.at(2 * x, 2 * y) };
    const target = findTarget(half, origin);
    assert.ok(target, 'the target appeared');
    assert.deepEqual(clientProblems(image, origin, 2, target), []);
    assert.equal(image.at(2 * (origin.x + target.x), 2 * (origin.y + target.y) + 1), BLACK);
    assert.equal(image.at(2 * (origin.x + target.x) - 1, 2 * (origin.y + target.y) + 10), WHITE);
    await cdp.detach();
    await page.close();
  });

  test('a change of pixel ratio while playing rebuilds the canvases and repaints them at the next event', async () => {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await openGame(browser.context, server.url, page);
    const origin = await clientOrigin(page);
    await page.mouse.move(origin.x + 100.5, origin.y + 100.5);
    await settle(page);
    const target = findTarget(await shot(page, 'before-zoom'), origin);
    assert.ok(target, 'the target appeared');
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 760, deviceScaleFactor: 2, mobile: false });
    // Emulation fires no media query change; the next event notices it.
    await page.mouse.move(origin.x + target.x + (target.x > 60 ? -10 : 50), origin.y + target.y + 10.5);
    await settle(page);
    assert.equal(await page.evaluate(() => document.querySelector('.window canvas').width), 688);
    const image = await shot(page, 'after-zoom', cdp);
    assert.equal(image.width, 1800);
    assert.deepEqual(clientProblems(image, origin, 2, target), [], 'the same target, repainted at ratio 2');
    await cdp.detach();
    await page.close();
  });

  test('a presented box shows its colours exactly, each pixel a 2 x 2 block at ratio 2', async () => {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 760, deviceScaleFactor: 2, mobile: false });
    await openGame(browser.context, server.url, page);
    // A 4 x 3 surface of pixels 0x00RRGGBB with a row of 5 (its stride); the
    // box from (1, 1) to (4, 3) is presented on a bare window of the page's.
    const colours = [0xff0000, 0x00ff00, 0x0000ff, 0x123456, 0xfedcba, 0x010203];
    const where = await page.evaluate((colours) => {
      const D = FlinkorDesktop;
      D.createTopLevel(999, 0, 500, 300, 4, 3, 0, 0, false, 'colours');
      D.show(999, true);
      const pixels = new Uint32Array(5 * 3).fill(0x777777);
      pixels.set(colours.slice(0, 3), 5 + 1);
      pixels.set(colours.slice(3), 10 + 1);
      D.present(999, pixels.buffer, 0, 5, 1, 1, 4, 3);
      const box = document.querySelector('canvas[data-window="999"]').getBoundingClientRect();
      return { x: box.x, y: box.y };
    }, colours);
    const image = await shot(page, 'present-colours', cdp);
    // Chromium puts the canvas on whole device pixels, rounding its CSS
    // place either way: the first block is looked for near there.
    const near = { x: Math.round(2 * (where.x + 1)), y: Math.round(2 * (where.y + 1)) };
    let first = null;
    for (let y = near.y - 2; y <= near.y + 2 && !first; ++y) {
      for (let x = near.x - 2; x <= near.x + 2 && !first; ++x) {
        if (image.at(x, y) === colours[0]) first = { x, y };
      }
    }
    assert.ok(first, `the first pixel's colour near device (${near.x}, ${near.y})`);
    for (let i = 0; i < colours.length; ++i) {
      const x = first.x + 2 * (i % 3);
      const y = first.y + 2 * Math.floor(i / 3);
      const block = [image.at(x, y), image.at(x + 1, y), image.at(x, y + 1), image.at(x + 1, y + 1)];
      assert.deepEqual(block, Array(4).fill(colours[i]), `pixel ${i} at device (${x}, ${y})`);
    }
    // The box's edges: the surface's pixels outside it were not presented.
    assert.notEqual(image.at(first.x - 1, first.y), 0x777777);
    assert.notEqual(image.at(first.x, first.y - 1), 0x777777);
    await cdp.detach();
    await page.close();
  });

  test('a window dragged by its title bar moves, and the game goes on in it', async () => {
    const page = await browser.context.newPage();
    await openGame(browser.context, server.url, page);
    const before = await clientOrigin(page);
    const caption = await page.locator('.window .caption').first().boundingBox();
    await page.mouse.move(caption.x + 60, caption.y + 9);
    await page.mouse.down();
    await page.mouse.move(caption.x + 110, caption.y + 39, { steps: 5 });
    await page.mouse.up();
    const after = await clientOrigin(page);
    assert.deepEqual([after.x - before.x, after.y - before.y], [50, 30]);
    await page.mouse.move(after.x + 100.5, after.y + 100.5);
    await settle(page);
    assert.ok(findTarget(await shot(page, 'dragged'), after), 'the target appears in the moved window');
    await page.close();
  });
});
