#!/usr/bin/env node
// A static server for the built site on loopback, with the two headers that make the page
// cross-origin isolated (the game's threads need them; a real host must send them too, see
// docs/web.md). `make web-serve` runs it for a person to try the game; the browser tests and
// benchmarks import serve() from it.
//
//   node scripts/serve-web.mjs [PORT] [FOLDER]    (default 8080, build/web/site)
import { createServer } from 'node:http';
import { createReadStream, existsSync, realpathSync, statSync } from 'node:fs';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.css': 'text/css; charset=utf-8',
};

/// Sent with every answer.
export const HEADERS = Object.freeze({
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cache-Control': 'no-cache',
});

function inside(root, full) {
  return full === root || full.startsWith(root + sep);
}

/// What a request for `urlPath` gets from the folder `root`: { status, file }. Only files inside
/// the folder are served: a path that leaves it (../, an encoded slash or dot, a link that
/// points out) is refused with 403; a folder means its index.html.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(new URL(urlPath, 'http://localhost').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.includes('\0')) return { status: 400 };
  let full = resolve(root, '.' + path);
  if (!inside(root, full)) return { status: 403 };
  try {
    if (statSync(full).isDirectory()) full = join(full, 'index.html');
    const real = realpathSync(full);
    if (!inside(realpathSync(root), real)) return { status: 403 };
    return statSync(real).isFile() ? { status: 200, file: real } : { status: 404 };
  } catch {
    return { status: 404 };
  }
}

const REASONS = { 400: 'bad request', 403: 'forbidden', 404: 'not found', 405: 'method not allowed' };

/// Serves `dir` on 127.0.0.1 (a free port unless `port` is given). Resolves to
/// { url, port, requests, close() }; `requests` lists the paths asked for, in order.
export function serve(dir, { port = 0, log = false } = {}) {
  const root = resolve(dir);
  const requests = [];
  const server = createServer((req, res) => {
    requests.push(req.url);
    const found = req.method === 'GET' || req.method === 'HEAD' ? fileFor(root, req.url) : { status: 405 };
    if (log) console.log(`${found.status} ${req.method} ${req.url}`);
    if (found.status !== 200) {
      res.writeHead(found.status, { ...HEADERS, 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(REASONS[found.status] + '\n');
      return;
    }
    res.writeHead(200, {
      ...HEADERS,
      'Content-Type': TYPES[extname(found.file)] || 'application/octet-stream',
      'Content-Length': statSync(found.file).size,
    });
    if (req.method === 'HEAD') return res.end();
    createReadStream(found.file).on('error', () => res.destroy()).pipe(res);
  });
  const sockets = new Set();
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      const p = server.address().port;
      ok({
        url: `http://127.0.0.1:${p}/`,
        port: p,
        requests,
        close: () => new Promise((done) => {
          for (const s of sockets) s.destroy();
          server.close(() => done());
        }),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = dirname(fileURLToPath(import.meta.url));
  const port = Number(process.argv[2] || process.env.PORT || 8080);
  const root = resolve(process.argv[3] || join(here, '..', 'build', 'web', 'site'));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web: '${process.argv[2]}' is no port number`);
    process.exit(2);
  }
  if (!existsSync(join(root, 'index.html'))) {
    console.error(`serve-web: ${root} holds no index.html; run make web first`);
    process.exit(1);
  }
  serve(root, { port }).then(
    (s) => console.log(`serve-web: ${s.url} (${root}); Ctrl+C stops it`),
    (e) => {
      console.error(`serve-web: cannot listen on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
