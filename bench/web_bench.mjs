// The web build's figures, measured in the system's Chromium: page load to
// the first painted window, the sizes the page downloads (raw and gzip), the
// CPU a relocation of the target costs, and the CPU an idle page uses.
//   node bench/web_bench.mjs [PAGE_DIR]   (default build-web/page)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openGame, serve, settle } from '../tests/web/browser.mjs';

const dir = process.argv[2] || 'build-web/page';
const LOADS = 15;
const RELOCATIONS = 200;
const IDLE_MS = 5000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function sizes() {
  let raw = 0;
  let packed = 0;
  for (const file of ['flinkor.wasm', 'flinkor.js', 'desktop.js', 'input.js', 'index.html', 'style.css']) {
    const bytes = readFileSync(join(dir, file));
    const gzip = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gzip;
    console.log(`size ${file.padEnd(13)} ${kib(bytes.length).padStart(10)} raw ${kib(gzip).padStart(10)} gzip`);
  }
  console.log(`size ${'(all)'.padEnd(13)} ${kib(raw).padStart(10)} raw ${kib(packed).padStart(10)} gzip`);
}

async function metrics(cdp) {
  const { metrics: list } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(list.map((m) => [m.name, m.value]));
}

// Navigation start to the end of the first WM_PAINT of the window, and to
// the first frame the browser drew after it.
async function loadTimes(context, url) {
  const painted = [];
  const shown = [];
  for (let i = 0; i < LOADS; ++i) {
    const page = await openGame(context, url);
    const [paint, frame] = await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => resolve([FlinkorDesktop.firstPaint, performance.now()]))));
    painted.push(paint);
    shown.push(frame);
    await page.close();
  }
  console.log(`load to first painted window: median ${median(painted).toFixed(1)} ms ` +
              `(to the next frame ${median(shown).toFixed(1)} ms), ${LOADS} loads`);
}

// Moves the pointer onto the target again and again; the target is found by
// reading the canvas in the page, which is not counted as the program's time.
async function relocations(context, url) {
  const page = await openGame(context, url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const origin = await page.locator('.window canvas').first().boundingBox();
  await page.mouse.move(origin.x + 100.5, origin.y + 100.5);
  await settle(page);
  const findTarget = () => page.evaluate(() => {
    const canvas = document.querySelector('.window canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < data.length; i += 4) {
      const x = (i / 4) % canvas.width;
      const y = Math.floor(i / 4 / canvas.width);
      if (data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0 && !(x >= 325 && y >= 300)) return { x, y };
    }
    return null;
  });
  const before = await metrics(cdp);
  const busyBefore = await page.evaluate(() => FlinkorDesktop.busyMs);
  for (let i = 0; i < RELOCATIONS; ++i) {
    const target = await findTarget();
    await page.mouse.move(origin.x + target.x + 20.5, origin.y + target.y + 10.5);
    await settle(page);
  }
  const after = await metrics(cdp);
  const busy = (await page.evaluate(() => FlinkorDesktop.busyMs)) - busyBefore;
  // The same loop without the moves: what the bench's own reading costs.
  for (let i = 0; i < RELOCATIONS; ++i) {
    await findTarget();
    await settle(page);
  }
  const reading = (await metrics(cdp)).TaskDuration - after.TaskDuration;
  const renderer = (after.TaskDuration - before.TaskDuration - reading) / RELOCATIONS * 1e6;
  console.log(`relocation: the program ${(busy / RELOCATIONS * 1000).toFixed(0)} us (pointer event to sleep, ` +
              `drawing calls included); the renderer's main thread ${renderer.toFixed(0)} us (event, program, ` +
              `frame; the bench's own canvas reads left out), per relocation, ${RELOCATIONS} relocations`);
  await page.close();
}

// An idle game, a second after loading, beside a static page of plain
// text that runs no script: what is left is the browser's own.
async function idle(context, url) {
  const page = await openGame(context, url);
  const blank = await context.newPage();
  await blank.setContent('<p>A static page.</p>');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const blankCdp = await context.newCDPSession(blank);
  await blankCdp.send('Performance.enable');
  const blankBefore = await metrics(blankCdp);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const before = await metrics(cdp);
  const wakeups = await page.evaluate(() => FlinkorDesktop.wakeups);
  await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
  const after = await metrics(cdp);
  const woken = (await page.evaluate(() => FlinkorDesktop.wakeups)) - wakeups;
  const script = (after.ScriptDuration - before.ScriptDuration) * 1000;
  const task = (after.TaskDuration - before.TaskDuration) * 1000;
  const blankTask = ((await metrics(blankCdp)).TaskDuration - blankBefore.TaskDuration) * 1000;
  console.log(`idle for ${IDLE_MS} ms: program woken ${woken} times, script ${script.toFixed(2)} ms, ` +
              `main-thread tasks ${task.toFixed(2)} ms (${(task / IDLE_MS * 100).toFixed(3)} % of a core); ` +
              `a static page meanwhile ${blankTask.toFixed(2)} ms`);
  await blank.close();
  await page.close();
}

sizes();
const server = await serve(dir);
const browser = await launch();
try {
  await loadTimes(browser.context, server.url);
  await relocations(browser.context, server.url);
  await idle(browser.context, server.url);
} finally {
  await browser.close();
  server.close();
}
