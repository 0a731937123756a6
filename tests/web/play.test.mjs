// Playing the game on its page to the end: catching the target by moving
// the window under a still pointer, the hit message as a modal box, and the
// x button ending the game.
//   node --test play.test.mjs   (FLINKOR_WEB_PAGE: the build's page/ folder)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameStarted, launch, openGame, serve, settle } from './browser.mjs';
import { catchTarget } from './catching.mjs';
import { BUTTON, clientOrigin, shot, targetIntact } from './screen.mjs';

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

async function messageBoxShown(page) {
  return page.locator('.window', { has: page.locator('.caption', { hasText: 'Gotcha' }) }).count();
}

describe('playing', () => {
  test('a click on the target under a still pointer shows the hit message, modal, every time', async () => {
    const page = await openGame(browser.context, server.url);
    const { pointer, target } = await catchTarget(page);
    const ways = [
      ['Return', () => page.keyboard.press('Enter')],
      ['Space', () => page.keyboard.press('Space')],
      ['Escape', () => page.keyboard.press('Escape')],
      ['OK', async () => {
        const ok = await clientOrigin(page, 'Gotcha');
        const button = page.locator('.window', { has: page.locator('.caption', { hasText: 'Gotcha' }) })
          .locator('.client .client canvas');
        const box = await button.boundingBox();
        assert.ok(box && ok, 'the box has an OK button');
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      }],
    ];
    for (const [name, answer] of ways) {
      await page.mouse.move(pointer.x, pointer.y);
      await page.mouse.down();
      await page.mouse.up();
      await settle(page);
      assert.equal(await messageBoxShown(page), 1, `the hit message before ${name}`);
      const image = await shot(page, `hit-message-${name}`);
      const box = page.locator('.window', { has: page.locator('.caption', { hasText: 'Gotcha' }) });
      assert.match(await box.locator('.caption').innerText(), /^Gotcha/);
      assert.ok(await box.evaluate((el) => el.classList.contains('active')), 'the box has the keyboard');
      const main = page.locator('.window', { has: page.locator('.caption', { hasText: 'Flinkor' }) });
      assert.ok(await main.evaluate((el) => el.classList.contains('disabled')), 'the owner is disabled');
      const boxOrigin = await clientOrigin(page, 'Gotcha');
      let ink = 0;
      for (let x = 12; x < 12 + 16 * 6; ++x) {
        for (let y = 12; y < 25; ++y) ink += image.at(boxOrigin.x + x, boxOrigin.y + y) < 0x404040 ? 1 : 0;
      }
      assert.ok(ink > 40, 'the box shows its text');

      // Meanwhile the owner takes no input: the x button does not end the
      // game, and the target does not run.
      const origin = await clientOrigin(page);
      await page.mouse.click(origin.x + BUTTON.left + 7, origin.y + BUTTON.top + 7);
      await page.mouse.move(origin.x + target.x + 5.5, origin.y + target.y + 5.5);
      await page.mouse.move(pointer.x, pointer.y);
      await settle(page);
      const cover = await box.boundingBox();
      assert.ok(targetIntact(await shot(page, `modal-${name}`), origin, target, cover), 'the target stays');
      assert.equal(await page.locator('#ended').isHidden(), true, 'the game runs on');

      await answer();
      await settle(page);
      assert.equal(await messageBoxShown(page), 0, `${name} closes the hit message`);
      assert.ok(!(await main.evaluate((el) => el.classList.contains('disabled'))), 'the owner is enabled again');
    }
    await page.close();
  });

  test("the hit message's close box answers it too", async () => {
    const page = await openGame(browser.context, server.url);
    await catchTarget(page);
    await page.mouse.down();
    await page.mouse.up();
    await settle(page);
    assert.equal(await messageBoxShown(page), 1);
    await page.locator('.window .close').click();
    await settle(page);
    assert.equal(await messageBoxShown(page), 0);
    await page.close();
  });

  test('the x button ends the game, and the page says how to start again', async () => {
    const page = await openGame(browser.context, server.url);
    const origin = await clientOrigin(page);
    await page.mouse.click(origin.x + BUTTON.left + 7, origin.y + BUTTON.top + 7);
    await page.waitForFunction(() => FlinkorDesktop.exitCode !== undefined);
    assert.equal(await page.evaluate(() => FlinkorDesktop.exitCode), 0);
    await shot(page, 'ended');
    assert.equal(await page.locator('.window').count(), 0);
    assert.match(await page.locator('#ended').innerText(), /The game has ended[\s\S]*start it again/);
    await page.locator('#again').click();
    await gameStarted(page);
    assert.equal(await page.locator('.window').count(), 1, 'a new game');
    await page.close();
  });
});
