// The same scene drawn by the native build and by the page must be the same
// pixels: the main window's client area after the first pointer move (the
// target and the "x" button), and the hit message's client area. The native
// game runs on Xvfb at depth 24 with no window manager (tests/e2e's
// flinkor_scene saves its pictures); the page runs in Chromium at device
// pixel ratio 1, its clock set so that its game puts the target where the
// native one did. The pictures of both and, on a difference, of where they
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
import { crop, differences, readPicture } from './pictures.mjs';
import { CLIENT, clientOrigin, findTarget, inKeepOut, shot } from './screen.mjs';

const OUTPUT = join(process.env.FLINKOR_WEB_OUTPUT || '.', 'web-screenshots', 'identity');
// The first move's client point, as in flinkor_scene.
const FIRST_MOVE = { x: 100, y: 100 };
// The game's placement: both coordinates drawn anew, x first, from
// rand() % 300 until the pointer is clear of the target's keep-out zone.
const PLACEMENT_RANGE = 300;

// The page's C library (musl, in emscripten) as the game seeds and draws
// it: srand(s) keeps s - 1, rand() steps a 64-bit linear congruential
// generator and returns its top 31 bits.
function pageRand(seed) {
  let state = BigInt.asUintN(64, BigInt(seed) - 1n);
  return () => {
    state = BigInt.asUintN(64, state * 6364136223846793005n + 1n);
    return Number(state >> 33n);
  };
}

// Where the page's game puts the target on the first move when seeded with
// seed (its srand(time(NULL)) takes the page's clock in whole seconds).
function firstPlacement(seed, pointer) {
  const rand = pageRand(seed);
  for (;;) {
    const x = rand() % PLACEMENT_RANGE;
    const y = rand() % PLACEMENT_RANGE;
    if (!inKeepOut({ x, y }, pointer.x, pointer.y)) return { x, y };
  }
}

// A seed that makes the page's game put its first target at target: one
// in about 80,000 does.
function seedPlacing(target, pointer) {
  for (let seed = 1; seed < 100000000; ++seed) {
    const placed = firstPlacement(seed, pointer);
    if (placed.x === target.x && placed.y === target.y) return seed;
  }
  assert.fail(`no seed places the target at ${JSON.stringify(target)}`);
}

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
    assert.deepEqual([native.main.width, native.main.height], [CLIENT.width, CLIENT.height]);
    const nativeTarget = findTarget(native.main, { x: 0, y: 0 });
    assert.ok(nativeTarget, 'the native picture shows the target');
    const seed = seedPlacing(nativeTarget, FIRST_MOVE);
    const page = await browser.context.newPage();
    await page.clock.setFixedTime(seed * 1000 + 500);
    await openGame(browser.context, server.url, page);
    assert.equal(await page.evaluate(() => devicePixelRatio), 1);
    const origin = await clientOrigin(page);
    await page.mouse.move(origin.x + FIRST_MOVE.x + 0.5, origin.y + FIRST_MOVE.y + 0.5);
    await settle(page);
    const web = await clientPicture(page, 'identity-main');
    assert.deepEqual(findTarget(web, { x: 0, y: 0 }), nativeTarget,
                     `the page's game, seeded with ${seed}, puts the target where the native one did`);
    const mainDifference = differences(join(OUTPUT, 'main'), native.main, web, ['native', 'web']);
    assert.equal(mainDifference, '', `the main window, the target at ${JSON.stringify(nativeTarget)}: ${mainDifference}`);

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
