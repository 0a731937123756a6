// The same scene drawn by the native build and by the page must be the same
// pixels: the main window's client area after the first pointer move (the
// target and the "x" button), and the hit message's client area. The native
// game runs on Xvfb at depth 24 with no window manager (tests/e2e's
// flinkor_scene saves its pictures); the page runs in Chromium at device
// pixel ratio 1. On a difference the pictures of both and of where they
// differ are left in web-screenshots/identity/ under the build tree.
//   node --test identity.test.mjs
//   FLINKOR_WEB_PAGE      the web build's page/ folder
//   FLINKOR_NATIVE_GAME   the native build's game
//   FLINKOR_NATIVE_SCENE  the native build's tests/e2e/flinkor_scene
//   FLINKOR_WITH_DISPLAY  tests/tools/with-display
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openGame, serve, settle } from './browser.mjs';
import { catchTarget } from './catching.mjs';
import { crop, differences, drawnBounds, moved, readPicture } from './pictures.mjs';
import { BUTTON, CLIENT, TARGET, WHITE, clientOrigin, findTarget, shot } from './screen.mjs';

const OUTPUT = join(process.env.FLINKOR_WEB_OUTPUT || '.', 'web-screenshots', 'identity');
// The first move's client point, as in flinkor_scene.
const FIRST_MOVE = { x: 100, y: 100 };
// The target and its label stay this far left of or above the "x" button,
// as in flinkor_scene: moving the target in a picture then moves nothing of
// the button.
const CLEAR_RIGHT = 80;
const CLEAR_BELOW = 24;
const clearOfButton = (t) => t.x + CLEAR_RIGHT <= BUTTON.left || t.y + CLEAR_BELOW <= BUTTON.top;

let native;
let scratch;
let server;
let browser;

// The native build's pictures of the scene: main.png and box.png.
function nativeScene() {
  const tools = ['FLINKOR_NATIVE_GAME', 'FLINKOR_NATIVE_SCENE', 'FLINKOR_WITH_DISPLAY'].map((name) => {
    const path = process.env[name];
    assert.ok(path && existsSync(path), `${name} (${path}) does not exist: build the native tree first ` +
                                        '(cmake --build --preset default)');
    return path;
  });
  scratch = mkdtempSync(join(tmpdir(), 'flinkor-scene-'));
  const run = spawnSync(tools[2], ['--window-manager', 'none', '--depth', '24', '--', tools[1]], {
    encoding: 'utf8',
    timeout: 120000,
    env: { ...process.env, FLINKOR_E2E_VARIANT: 'native', FLINKOR_E2E_PROGRAM: tools[0],
           FLINKOR_E2E_WINDOW_MANAGER: 'none', FLINKOR_E2E_SCREENSHOTS: OUTPUT, FLINKOR_E2E_LOGS: OUTPUT,
           FLINKOR_SCENE_DIR: scratch },
  });
  assert.equal(run.status, 0, `the native scene failed:\n${run.stdout}${run.stderr}${run.error || ''}`);
  return { main: readPicture(join(scratch, 'main.png')), box: readPicture(join(scratch, 'box.png')) };
}

before(async () => {
  assert.ok(process.env.FLINKOR_WEB_PAGE, 'FLINKOR_WEB_PAGE names the page to test');
  native = nativeScene();
  server = await serve(process.env.FLINKOR_WEB_PAGE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The client area of the page's window titled `title`, at ratio 1.
async function clientPicture(page, name, title = 'Flinkor') {
  const origin = await clientOrigin(page, title);
  return crop(await shot(page, name), origin);
}

describe('the native build and the page', () => {
  test('draw the same pixels: the main window with its target and the hit message', async () => {
    const page = await openGame(browser.context, server.url);
    assert.equal(await page.evaluate(() => devicePixelRatio), 1);
    const origin = await clientOrigin(page);
    await page.mouse.move(origin.x + FIRST_MOVE.x + 0.5, origin.y + FIRST_MOVE.y + 0.5);
    await settle(page);
    let web = await clientPicture(page, 'identity-main');
    let target = findTarget(web, { x: 0, y: 0 });
    assert.ok(target, 'the first move shows the target on the page');
    for (let chase = 0; chase < 20 && !clearOfButton(target); ++chase) {
      await page.mouse.move(origin.x + target.x + TARGET.width / 2 + 0.5, origin.y + target.y + TARGET.height / 2 + 0.5);
      await settle(page);
      web = await clientPicture(page, 'identity-main');
      target = findTarget(web, { x: 0, y: 0 });
      assert.ok(target, 'the target ran');
    }
    assert.ok(clearOfButton(target), `the target stays by the "x" button at ${JSON.stringify(target)}`);

    // The two games put their targets at random places: the native picture
    // is compared with its target's pixels moved to where the page's is.
    const nativeTarget = findTarget(native.main, { x: 0, y: 0 });
    assert.ok(nativeTarget, 'the native picture shows the target');
    const button = { ...BUTTON };
    const drawn = drawnBounds(native.main, WHITE, button);
    assert.deepEqual([native.main.width, native.main.height], [CLIENT.width, CLIENT.height]);
    const expected = moved(native.main, drawn, target.x - nativeTarget.x, target.y - nativeTarget.y, WHITE);
    const mainDifference = differences(join(OUTPUT, 'main'), expected, web, ['native', 'web']);
    assert.equal(mainDifference, '', `the main window (the native target at ${JSON.stringify(nativeTarget)} ` +
                                     `moved to the page's at ${JSON.stringify(target)}): ${mainDifference}`);

    await catchTarget(page);
    await page.mouse.down();
    await page.mouse.up();
    await settle(page);
    const box = await clientPicture(page, 'identity-box', 'Gotcha');
    const boxDifference = differences(join(OUTPUT, 'box'), native.box, box, ['native', 'web']);
    assert.equal(boxDifference, '', `the hit message: ${boxDifference}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
