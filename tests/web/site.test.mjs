// The site as a browser keeps it and lays it out: offline after one visit, a new version at the
// next start, storage refused, tablet and desktop window sizes, and frames while the largest
// board's search runs. Each test has a browser profile of its own.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launch, newProfile, removeProfile } from './lib/browser.mjs';
import { DESKTOP, Game, PHONE, TABLET, layoutFaults } from './lib/game.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import { requireSite } from './lib/setup.mjs';

const cleanups = [];
let site;

before(() => {
  site = requireSite();
});

after(async () => {
  for (const c of cleanups.reverse()) await c();
});

async function freshBrowser() {
  const profile = newProfile();
  const browser = await launch(profile);
  cleanups.push(async () => {
    await browser.close().catch(() => {});
    removeProfile(profile);
  });
  return { profile, browser };
}

async function servedCopy() {
  const dir = mkdtempSync(join(tmpdir(), 'tubesort-site-'));
  cpSync(site, dir, { recursive: true });
  const server = await serve(dir);
  cleanups.push(async () => {
    await server.close();
    rmSync(dir, { recursive: true, force: true });
  });
  return { dir, server };
}

/// Waits until the page's service worker has kept the whole site.
async function waitKept(page) {
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && reg.active.state === 'activated');
  }, { timeout: 60_000, polling: 200 });
}


test('after one visit the game starts with no network', async () => {
  const { browser } = await freshBrowser();
  const { server } = await servedCopy();
  const game = await Game.open(browser, server.url, PHONE);
  await waitKept(game.page);
  await game.answerQuestion();
  await game.page.close();

  const url = server.url;
  await server.close();
  const offline = await Game.open(browser, url, PHONE);
  await offline.waitScene('MainMenu');
  await offline.tapText('PLAY');
  await offline.waitScene('Main');
  assert.deepEqual(offline.errors.filter((e) => !/ERR_CONNECTION_REFUSED/.test(e)), []);
});

/// The page's service workers and kept caches, for a failure's message.
async function workers(game) {
  return game.page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return JSON.stringify({ active: reg?.active?.state, waiting: reg?.waiting?.state,
      installing: reg?.installing?.state, kept: await caches.keys() });
  }).catch((x) => x.message);
}

test('a new version of the site takes effect at the next start, not in the running game', async () => {
  const { browser } = await freshBrowser();
  const { dir, server } = await servedCopy();
  const first = await Game.open(browser, server.url, PHONE);
  await waitKept(first.page);
  await first.page.evaluate(() => { window.sameGame = true; });

  // The host gets a new version: a page with a mark of its own (the game sets the page's
  // title) and, as the build writes it, a new name.
  const isTwo = () => document.getElementById('version-two') !== null;
  const page = readFileSync(join(dir, 'index.html'), 'utf8');
  writeFileSync(join(dir, 'index.html'), page.replace('</body>', '<div id="version-two"></div></body>'));
  const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
  writeFileSync(join(dir, 'sw.js'), sw.replace(/const VERSION = '[^']*'/, "const VERSION = 'two'"));

  // The browser finds it while the game runs (as it does on a navigation or every day): the
  // new version is fetched whole and takes over; the running game goes on, on its own files.
  await first.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await first.page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    const kept = await caches.keys();
    return !!(reg && reg.active && reg.active.state === 'activated' && !reg.waiting &&
      !reg.installing && kept.length === 1 && kept[0] === 'tubesort-two');
  }, { timeout: 60_000, polling: 200 }).catch(async (e) => {
    throw new Error(`${e.message}: the new version did not take over; workers ${await workers(first)}`);
  });
  const frames = await first.frames();
  await new Promise((r) => setTimeout(r, 1500));
  assert.ok(await first.page.evaluate(() => window.sameGame === true), 'the running game was reloaded');
  assert.equal(await first.page.evaluate(isTwo), false);
  assert.ok((await first.frames()) > frames, 'the running game stopped');
  // The next start: the player loads the page again (on a phone, the tab stays; the page is
  // reloaded or brought back). It runs the new version, and only the new version is kept.
  const next = first;
  await next.page.reload({ waitUntil: 'load' });
  await next.page.waitForFunction(isTwo, { timeout: 30_000 }).catch(async (e) => {
    throw new Error(`${e.message}: the new version did not start; workers ${await workers(next)}`);
  });
  await next.ready();
  assert.equal(await next.page.evaluate(() => navigator.serviceWorker.controller.state), 'activated');
  await next.answerQuestion();
  assert.deepEqual(next.errors, []);
});

// Browsers that keep nothing: no IndexedDB at all (some private windows), one that refuses to
// open it, and one whose quota for the site is spent.
const REFUSED = [
  ['no IndexedDB', (page) => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  })],
  ['IndexedDB refuses to open', (page) => page.evaluateOnNewDocument(() => {
    const open = () => {
      const request = { error: new DOMException('refused', 'InvalidStateError') };
      setTimeout(() => request.onerror && request.onerror({ target: request }), 0);
      return request;
    };
    Object.defineProperty(window, 'indexedDB', { value: { open }, configurable: true });
  })],
  ['no quota left', async (page, url) => {
    const cdp = await page.createCDPSession();
    // A quota of 0 is taken as no override at all: one kilobyte is none left.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1024 });
  }],
];

for (const [name, refuse, todo] of REFUSED) {
  test(`storage refused (${name}): the game plays and says that progress can't be saved`, { todo }, async () => {
    const { browser } = await freshBrowser();
    const { server } = await servedCopy();
    const game = await Game.open(browser, server.url, PHONE,
      { beforeLoad: (page) => refuse(page, server.url) });
    await game.answerQuestion();
    await game.tapText('PLAY');
    await game.waitScene('Main');
    await game.tapText('GOT IT!');
    await game.waitFor('the notice', (l) => Game.findText(l, /progress can't be saved/i));
    // The board answers taps: the first tube's top ball rises and the board stays.
    const l = await game.waitFor('the tubes', (x) => x.tapAreas.length > 0 && x);
    await game.tapPixel(l.tapAreas[0].x, l.tapAreas[0].y, l);
    assert.equal((await game.layout()).scene, 'Main');
  });
}

for (const [name, screen] of [['landscape tablet', TABLET], ['desktop', DESKTOP]]) {
  test(`${name} ${screen.width}x${screen.height}: every button inside the game area, none covering another`, async () => {
    const { browser } = await freshBrowser();
    const { server } = await servedCopy();
    const game = await Game.open(browser, server.url, screen);
    const check = async (where) => {
      await new Promise((r) => setTimeout(r, 1200)); // panels settle after their tweens
      const l = await game.layout();
      assert.ok(l.buttons.length > 0, `${where}: no buttons`);
      assert.ok(l.area.x >= 0 && l.area.y >= 0 && l.area.x + l.area.w <= l.window.w &&
        l.area.y + l.area.h <= l.window.h, `${where}: the game area leaves the window`);
      assert.deepEqual(layoutFaults(l), [], where);
    };
    assert.equal((await game.layout()).window.w, screen.width * screen.deviceScaleFactor);
    await game.answerQuestion();
    await check('menu');
    await game.tapText('PLAY');
    await game.waitScene('Main');
    await game.tapText('GOT IT!');
    await game.waitFor('the tutorial closed', (l) => !Game.findText(l, 'GOT IT!'));
    await check('level');
    assert.deepEqual(game.errors, []);
  });
}

test('frames keep coming while the largest board is searched',
  { todo: 'the main thread still stops for a few hundred ms once on this board' }, async () => {
  const { browser } = await freshBrowser();
  const { server } = await servedCopy();
  let game = await Game.open(browser, server.url, PHONE);
  await game.answerQuestion();
  // A player who has come to the last level, whose board is the largest.
  await game.setStoreInt('All_Level_Complete', 548);
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  await game.waitScene('MainMenu');
  await game.tapText('PLAY');
  const board = await game.waitFor('the board of level 549',
    (l) => l.scene === 'Main' && l.tapAreas.length === 16 && l);
  // Every move starts the search for dead ends; the hint starts one from the board as it is.
  await game.page.evaluate(() => {
    window.gaps = [];
    let last = performance.now();
    const tick = (t) => {
      window.gaps.push(t - last);
      last = t;
      if (window.gaps.length < 100000) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const framesBefore = await game.frames();
  const start = Date.now();
  for (let i = 0; i < 4; ++i) {
    const t = board.tapAreas[i % 16];
    await game.tapPixel(t.x, t.y, board);
    await new Promise((r) => setTimeout(r, 150));
  }
  await game.tapText('HINT');
  await new Promise((r) => setTimeout(r, 3000));
  const seconds = (Date.now() - start) / 1000;
  const frames = (await game.frames()) - framesBefore;
  const gaps = await game.page.evaluate(() => window.gaps);
  assert.ok(frames >= 10 * seconds, `${frames} game frames in ${seconds.toFixed(1)} s`);
  assert.ok(Math.max(...gaps.slice(1)) < 250, `the longest frame gap was ${Math.max(...gaps.slice(1))} ms`);
  assert.deepEqual(game.errors, []);
});
