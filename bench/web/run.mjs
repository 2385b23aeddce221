// The browser benchmarks, each printed against its goal: the site's size as a host sends it
// compressed; navigation to the first frame, against the floor program (bench/web/floor.c, the
// same libraries and flags) in the same browser and run; one frame of the largest board with
// the CPU slowed four times; a still menu's CPU against the floor's page presenting every
// frame; and the page's memory (wasm and JS heap) on level 549.
//   node bench/web/run.mjs [SITE_DIR [FLOOR_DIR]]   (default build/web/site, build/web/floor)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { launch, newProfile, removeProfile } from '../../tests/web/lib/browser.mjs';
import { Game, PHONE } from '../../tests/web/lib/game.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import { REPO } from '../../tests/web/lib/setup.mjs';

const site = resolve(process.argv[2] || join(REPO, 'build', 'web', 'site'));
const floor = resolve(process.argv[3] || join(REPO, 'build', 'web', 'floor'));
const RUNS = Number(process.env.WEB_BENCH_RUNS || 5);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function report(name, figure, goal, ok) {
  console.log(`${name.padEnd(44)} ${figure.padEnd(34)} goal ${goal.padEnd(16)} ${ok ? 'met' : 'MISSED'}`);
}

function files(dir) {
  return readdirSync(dir, { recursive: true }).map((f) => join(dir, f)).filter((f) => statSync(f).isFile());
}

function siteSize() {
  let raw = 0, gz = 0, br = 0;
  for (const f of files(site)) {
    const data = readFileSync(f);
    raw += data.length;
    gz += gzipSync(data, { level: 9 }).length;
    br += brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  report('site transferred, gzip (brotli; raw)', `${mb(gz)} MB (${mb(br)}; ${mb(raw)})`, '<= 3 MB', gz <= 3 * 1024 * 1024);
}

// Notes the moment of the page's first draw call, the same for the game and the floor.
function markFirstDraw() {
  window.firstDraw = 0;
  for (const C of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const f of ['drawArrays', 'drawElements']) {
      const orig = C.prototype[f];
      C.prototype[f] = function (...args) {
        if (!window.firstDraw) window.firstDraw = performance.now();
        return orig.apply(this, args);
      };
    }
  }
}

// Times every animation frame's work on the page's main thread.
function timeFrames() {
  window.frameWork = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    window.frameWork.push(performance.now() - start);
  });
}

async function firstFrame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(markFirstDraw);
  await page.goto(url);
  await page.waitForFunction(() => window.firstDraw > 0, { timeout: 60_000, polling: 20 });
  const t = await page.evaluate(() => window.firstDraw);
  await page.close();
  return t;
}

async function startup(siteUrl, floorUrl) {
  // Each run in a fresh profile: a first visit, nothing kept by the browser or its worker.
  const game = [], base = [];
  for (let i = 0; i < RUNS; ++i) {
    for (const [url, out] of [[floorUrl, base], [siteUrl, game]]) {
      const profile = newProfile();
      const browser = await launch(profile);
      try {
        out.push(await firstFrame(browser, url));
      } finally {
        await browser.close();
        removeProfile(profile);
      }
    }
  }
  const g = median(game), f = median(base);
  report('navigation to first frame, game / floor', `${g.toFixed(0)} / ${f.toFixed(0)} ms = ${(g / f).toFixed(2)}x`, '<= 2x', g <= 2 * f);
}

async function mainThreadCpu(page, ms) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const a = await busy();
  const t0 = Date.now();
  await sleep(ms);
  const b = await busy();
  return (b - a) / ((Date.now() - t0) / 1000);
}

async function stillMenu(browser, siteUrl, floorUrl) {
  const game = await Game.open(browser, siteUrl, PHONE);
  await game.tapText('YES');
  await game.waitScene('MainMenu');
  await sleep(3000); // the menu's entrance is over
  const menu = await mainThreadCpu(game.page, 5000);
  await game.page.close();
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.goto(floorUrl + '?loop');
  await sleep(2000);
  const base = await mainThreadCpu(page, 5000);
  await page.close();
  report('still menu CPU / floor presenting each frame', `${(menu * 100).toFixed(1)}% / ${(base * 100).toFixed(1)}% of a core`, '<= floor', menu <= base);
}

async function largestBoard(browser, siteUrl) {
  const game = await Game.open(browser, siteUrl, PHONE, { beforeLoad: (p) => p.evaluateOnNewDocument(timeFrames) });
  if (!(await game.storeHas('ConsentAnswered'))) {
    await game.tapText('YES');
    await game.waitScene('MainMenu');
  }
  await game.setStoreInt('All_Level_Complete', 548);
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  await game.waitScene('MainMenu');
  await game.tapText('PLAY');
  const board = await game.waitFor('the board of level 549', (l) => l.scene === 'Main' && l.tapAreas.length === 16 && l);
  await sleep(3000); // the board's entrance and its art are done

  const cdp = await game.page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await game.page.evaluate(() => { window.frameWork = []; });
  // Lifting and dropping balls: every frame draws the whole board.
  for (let i = 0; i < 6; ++i) {
    const t = board.tapAreas[i % 16];
    await game.tapPixel(t.x, t.y, board);
    await sleep(400);
  }
  const work = await game.page.evaluate(() => window.frameWork);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const drawn = work.filter((w) => w > 0.5);
  const sorted = [...drawn].sort((a, b) => a - b);
  const p95 = sorted[Math.floor(sorted.length * 0.95)] || 0;
  report('largest board frame, CPU 4x slower (p50/p95)', `${median(drawn).toFixed(1)} / ${p95.toFixed(1)} ms over ${drawn.length} frames`, '<= 16.7 ms', p95 <= 16.7);

  // Memory on that level: the wasm memory and the JS heap.
  const wasm = await game.page.evaluate(() => Module.HEAP8.buffer.byteLength);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = (await cdp.send('Runtime.getHeapUsage')).usedSize;
  report('memory on level 549, wasm + JS heap', `${mb(wasm)} + ${mb(heap)} = ${mb(wasm + heap)} MB`, '<= 64 MB', wasm + heap <= 64 * 1024 * 1024);
  await game.page.close();
}

siteSize();
const siteServer = await serve(site);
const floorServer = await serve(floor);
try {
  await startup(siteServer.url, floorServer.url);
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    await stillMenu(browser, siteServer.url, floorServer.url);
    await largestBoard(browser, siteServer.url);
  } finally {
    await browser.close();
    removeProfile(profile);
  }
} finally {
  await siteServer.close();
  await floorServer.close();
}
