// The game on its page, end to end: served from 127.0.0.1, played in the
// system's Chromium with real pointer and keyboard events, and checked on
// screenshots read back pixel by pixel.
//   node --test game.test.mjs   (FLINKOR_WEB_PAGE: the build's page/ folder)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, serve, settle } from './browser.mjs';
import { BLACK, BUTTON, CLIENT, FACE, WHITE, clientOrigin, clientProblems, findTarget, inKeepOut, shot }
  from './screen.mjs';

const PAGE_DIR = process.env.FLINKOR_WEB_PAGE;
let server;
let browser;

before(async () => {
  assert.ok(PAGE_DIR, 'FLINKOR_WEB_PAGE names the page to test');
  server = await serve(PAGE_DIR);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function moveTo(page, origin, x, y) {
  await page.mouse.move(origin.x + x + 0.5, origin.y + y + 0.5);
  await settle(page);
}

async function targetAfterFirstMove(page, name, x = 320, y = 320) {
  const origin = await clientOrigin(page);
  await moveTo(page, origin, x, y);
  const target = findTarget(await shot(page, name), origin);
  assert.ok(target, 'the first move in the window shows the target');
  return { origin, target };
}

describe('the page', () => {
  test('shows the window: caption, no close box, a white 344 x 325 client area and the x button', async () => {
    const page = await openGame(browser.context, server.url);
    const origin = await clientOrigin(page);
    assert.deepEqual([origin.width, origin.height], [CLIENT.width, CLIENT.height]);
    const frame = page.locator('.window').first();
    assert.equal(await frame.locator('.caption').innerText(), 'Flinkor');
    assert.equal(await frame.locator('.close').count(), 0, 'the window has no close box');
    const outer = await frame.boundingBox();
    assert.deepEqual([outer.width, outer.height], [350, 350]);

    const image = await shot(page, 'window');
    assert.deepEqual(clientProblems(image, origin, 1, null), []);
    // The button: a raised grey face, white on its top left edge, black on
    // its bottom right, and an "x" in the middle.
    const at = (x, y) => image.at(origin.x + x, origin.y + y);
    assert.equal(at(BUTTON.left, BUTTON.top), WHITE);
    assert.equal(at(BUTTON.right - 1, BUTTON.bottom - 1), BLACK);
    assert.equal(at(BUTTON.left + 2, BUTTON.top + 2), FACE);
    let ink = 0;
    for (let y = BUTTON.top + 3; y < BUTTON.bottom - 3; ++y) {
      for (let x = BUTTON.left + 3; x < BUTTON.right - 3; ++x) ink += at(x, y) !== FACE ? 1 : 0;
    }
    assert.ok(ink > 3, 'the button shows its label');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the target appears on the first move, framed and labelled, clear of the pointer', async () => {
    const page = await openGame(browser.context, server.url);
    const { origin, target } = await targetAfterFirstMove(page, 'first-move', 100, 100);
    assert.ok(!inKeepOut(target, 100, 100), `target at ${JSON.stringify(target)}`);
    const image = await shot(page, 'target');
    assert.deepEqual(clientProblems(image, origin, 1, target), []);
    let ink = 0;
    for (let y = target.y + 2; y < target.y + 14; ++y) {
      for (let x = target.x + 2; x < target.x + 38; ++x) ink += image.at(origin.x + x, origin.y + y) !== WHITE ? 1 : 0;
    }
    assert.ok(ink > 20, 'the label "Click!" is inside the target');
    await page.close();
  });

  test('the target runs from a pointer moving onto it, and stays for moves and clicks beside it', async () => {
    const page = await openGame(browser.context, server.url);
    let { origin, target } = await targetAfterFirstMove(page, 'before-run', 100, 100);
    for (let round = 0; round < 3; ++round) {
      // Beside the target: it stays.
      const beside = { x: target.x > 60 ? target.x - 5 : target.x + 45, y: target.y + 10 };
      await moveTo(page, origin, beside.x, beside.y);
      // A click beside it shows nothing.
      await page.mouse.down();
      await page.mouse.up();
      await settle(page);
      assert.deepEqual(findTarget(await shot(page, `beside-${round}`), origin), target);
      assert.equal(await page.locator('.window').count(), 1, 'no message box for a click beside the target');
      // Onto it: it jumps somewhere clear of the pointer.
      const onto = { x: target.x + 20, y: target.y + 10 };
      await moveTo(page, origin, onto.x, onto.y);
      const moved = findTarget(await shot(page, `ran-${round}`), origin);
      assert.ok(moved, 'a target after the jump');
      assert.ok(!inKeepOut(moved, onto.x, onto.y), `${JSON.stringify(moved)} is clear of ${JSON.stringify(onto)}`);
      target = moved;
    }
    await page.close();
  });

  test('moves over the x button do not reach the game', async () => {
    const page = await openGame(browser.context, server.url);
    const origin = await clientOrigin(page);
    await moveTo(page, origin, 330, 305);
    await moveTo(page, origin, 335, 310);
    assert.equal(findTarget(await shot(page, 'over-button'), origin), null);
    await page.close();
  });
});
