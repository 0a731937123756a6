// Bringing the target under a still pointer, as a player catches it on the
// page: the window moves under the pointer, so the game sees no move onto
// the target. What the tests that click the target share.
import assert from 'node:assert/strict';
import { settle } from './browser.mjs';
import { TARGET, clientOrigin, findTarget, shot } from './screen.mjs';

// The target appears at the first move (and is chased out of the middle of
// the window, where the message box will be); then the pointer comes to
// rest 60 pixels beside the target's middle, on its left or right, and
// Alt+F7 and the arrow keys move the window (at most 60 pixels sideways, so that it
// and its message box stay on the desktop) until the target's middle is
// under the pointer. Returns the pointer's page position and the target.
export async function catchTarget(page) {
  let origin = await clientOrigin(page);
  await page.mouse.move(origin.x + 100.5, origin.y + 100.5);
  await settle(page);
  let target = findTarget(await shot(page, 'catch-start'), origin);
  assert.ok(target, 'the target appeared');
  // The message box comes up over the middle of the window: chase the
  // target out of there first, so that the box never hides it.
  const underBox = (t) => t.x + TARGET.width > 90 && t.x < 260 && t.y + TARGET.height > 85 && t.y < 225;
  for (let chase = 0; underBox(target) && chase < 20; ++chase) {
    await page.mouse.move(origin.x + target.x + 20.5, origin.y + target.y + 10.5);
    await settle(page);
    target = findTarget(await shot(page, 'catch-start'), origin);
    assert.ok(target, 'the target ran');
  }
  assert.ok(!underBox(target), 'the target left the middle of the window');
  const middle = { x: target.x + TARGET.width / 2, y: target.y + TARGET.height / 2 };
  const dx = middle.x < 260 ? 60 : -60;
  const pointer = { x: origin.x + middle.x + dx + 0.5, y: origin.y + middle.y + 0.5 };
  await page.mouse.move(pointer.x, pointer.y);
  await settle(page);
  assert.deepEqual(findTarget(await shot(page, 'catch-beside'), origin), target, 'a move beside it');

  await page.keyboard.press('Alt+F7');
  const key = dx > 0 ? 'ArrowRight' : 'ArrowLeft';
  for (let i = 0; i < Math.floor(Math.abs(dx) / 8); ++i) await page.keyboard.press(key);
  for (let i = 0; i < Math.abs(dx) % 8; ++i) await page.keyboard.press(`Shift+${key}`);
  await page.keyboard.press('Enter');
  await settle(page);
  origin = await clientOrigin(page);
  assert.deepEqual(findTarget(await shot(page, 'caught'), origin), target, 'moving the window moved no target');
  assert.deepEqual([pointer.x - origin.x - 0.5, pointer.y - origin.y - 0.5], [middle.x, middle.y],
                   'the target is under the pointer');
  return { pointer, target };
}
