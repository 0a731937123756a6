// What the browser tests share: the static server for a build's page on
// 127.0.0.1, and the system's Chromium under Playwright (no browser of
// Playwright's own is ever downloaded).
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export { serve } from '../../scripts/serve-page.mjs';

export const CHROMIUM = process.env.FLINKOR_CHROMIUM || '/usr/bin/chromium';

// Chromium as root in a container: no sandbox, no GPU, nothing fetched in
// the background, and a profile of its own that goes with it.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'flinkor-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 900, height: 760 },
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the game's page (in a new tab, or in `page` when given) and waits
// until it has painted its window and sleeps, waiting for input.
export async function openGame(context, url, page = null) {
  page = page || (await context.newPage());
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await gameStarted(page);
  return page;
}

// Waits for the page's game to paint its window and sleep; also across a
// reload, while the new document has no scripts yet.
export async function gameStarted(page) {
  await page.waitForFunction(() => typeof FlinkorDesktop !== 'undefined' && FlinkorDesktop.firstPaint !== null &&
                                   FlinkorDesktop.isWaiting());
}

// Lets the game handle what was sent until it sleeps again (or ends), then
// lets the browser draw.
export async function settle(page) {
  await page.waitForFunction(() => FlinkorDesktop.isWaiting() || FlinkorDesktop.exitCode !== undefined);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}
