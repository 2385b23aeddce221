// The loopback server of `make web-serve` and of these tests: the headers the game's threads
// need on every answer, the types a browser insists on, and nothing served from outside the
// site's folder.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { HEADERS, serve } from '../../scripts/serve-web.mjs';

let base, site, server;

before(async () => {
  base = mkdtempSync(join(tmpdir(), 'tubesort-serve-'));
  site = join(base, 'site');
  mkdirSync(join(site, 'icons'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<!doctype html>page');
  writeFileSync(join(site, 'tubesort.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  writeFileSync(join(site, 'icons', 'index.html'), 'icons page');
  // Beside the site, never to be served.
  writeFileSync(join(base, 'secret.txt'), 'secret');
  symlinkSync(join(base, 'secret.txt'), join(site, 'link.txt'));
  server = await serve(site);
});

after(async () => {
  await server?.close();
  rmSync(base, { recursive: true, force: true });
});

/// One request with the path exactly as written (a browser or fetch would tidy it first).
function ask(method, path) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port: server.port, method, path }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('error', fail);
    req.end();
  });
}

const CASES = [
  // method, path, status, type, body
  ['GET', '/', 200, 'text/html; charset=utf-8', '<!doctype html>page'],
  ['GET', '/index.html?v=2#x', 200, 'text/html; charset=utf-8', '<!doctype html>page'],
  ['GET', '/tubesort.wasm', 200, 'application/wasm', '\0asm'],
  ['HEAD', '/tubesort.wasm', 200, 'application/wasm', ''],
  ['GET', '/icons/', 200, 'text/html; charset=utf-8', 'icons page'],
  ['GET', '/missing.js', 404],
  ['GET', '/..%2Fsecret.txt', 403],
  ['GET', '/icons/..%2F..%2Fsecret.txt', 403],
  ['GET', '/link.txt', 403],
  ['GET', '/%E0%A4%A', 400],
  ['GET', '/index.html%00.png', 400],
  ['POST', '/index.html', 405],
  ['PUT', '/index.html', 405],
];

for (const [method, path, status, type, body] of CASES) {
  test(`${method} ${path}: ${status}, with the isolation headers`, async () => {
    const got = await ask(method, path);
    assert.equal(got.status, status);
    for (const [name, value] of Object.entries(HEADERS))
      assert.equal(got.headers[name.toLowerCase()], value, name);
    if (status !== 200) {
      assert.doesNotMatch(got.body, /secret/);
      return;
    }
    assert.equal(got.headers['content-type'], type);
    assert.equal(got.body, body);
  });
}

test('a path that climbs out through plain dots stays inside the site', async () => {
  // The request line keeps the dots; the server's URL reading removes them, so what is asked
  // for is a file of the site's own, which does not exist.
  const got = await ask('GET', '/../secret.txt');
  assert.equal(got.status, 404);
  assert.doesNotMatch(got.body, /secret/);
});
