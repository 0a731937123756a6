// A static server for the web build's page, on 127.0.0.1 only: what
// `scripts/play.sh --web` runs, and what the browser tests serve pages with.
//   node scripts/serve-page.mjs DIR [PORT]   (PORT 0: any free port)
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.css': 'text/css', '.png': 'image/png' };

// Serves the files of dir, and nothing outside it.
export async function serve(dir, port = 0) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '') ||
                 'index.html';
    if (path.startsWith('..')) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(join(dir, path));
      response.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: serve-page.mjs DIR [PORT]');
    process.exit(2);
  }
  let server;
  try {
    server = await serve(dir, Number(port));
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    server = await serve(dir, 0);
  }
  console.log(`Flinkor is served at ${server.url} (open it in a browser; Ctrl+C stops the server)`);
}
