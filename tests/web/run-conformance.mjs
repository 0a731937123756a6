// Runs the layer's conformance suite (GoogleTest, built with emscripten) in
// Chromium on the web layer: prints the suite's output and fails unless the
// suite ran and every test passed.
//   node run-conformance.mjs PAGE_DIR
import { serve, launch } from './browser.mjs';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: run-conformance.mjs PAGE_DIR');
  process.exit(2);
}
const server = await serve(dir);
const browser = await launch();
let status = 1;
try {
  const page = await browser.context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${server.url}conformance.html`);
  await page.waitForFunction(() => flinkorSuite.exitCode !== null, null, { timeout: 240000 });
  const suite = await page.evaluate(() => flinkorSuite);
  console.log(suite.lines.join('\n'));
  const passed = suite.lines.some((line) => line.startsWith('[  PASSED  ]'));
  if (suite.exitCode !== 0 || !passed) {
    console.error(`the suite ended with exit code ${suite.exitCode}${passed ? '' : ' and no passing run'}`);
  } else {
    status = 0;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
