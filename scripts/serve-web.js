#!/usr/bin/env node
// `make web-serve`: serves build/web/site/ on loopback for a person to try the browser build.
// The two headers make the page cross-origin isolated, which the game's threads need; a real
// host must send them too (docs/web.md).
//
//   node scripts/serve-web.js [PORT] [FOLDER]    (default 8080, build/web/site)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const port = Number(process.argv[2] || process.env.PORT || 8080);
const root = path.resolve(process.argv[3] || path.join(__dirname, '..', 'build', 'web', 'site'));
if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`serve-web: ${root} holds no index.html; run make web first`);
  process.exit(1);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
};

http.createServer((req, res) => {
  const headers = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cache-Control': 'no-cache',
  };
  let file;
  try {
    const url = new URL(req.url, 'http://localhost');
    // Only files inside the site: a path that leaves it (../, an encoded slash) is refused.
    file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
  } catch (e) {
    res.writeHead(400, headers).end('bad request');
    return;
  }
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403, headers).end('forbidden');
    return;
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, headers).end('method not allowed');
    return;
  }
  fs.stat(file, (err, st) => {
    if (!err && st.isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err2, body) => {
      if (err2) {
        res.writeHead(404, headers).end('not found');
        return;
      }
      headers['Content-Type'] = types[path.extname(file)] || 'application/octet-stream';
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  });
}).listen(port, '127.0.0.1', () => {
  console.log(`serve-web: http://127.0.0.1:${port}/ (${root}); Ctrl+C stops it`);
});
