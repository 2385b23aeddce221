// The player's saves in the browser's storage when the page has bad luck: a tab that dies the
// moment after a write, a storage slow to answer at the start, a quota that runs out during
// play; and the game area inside a phone's safe area. Each test has a browser profile of its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, PHONE, layoutFaults } from './lib/game.mjs';
import { browserEach } from './lib/session.mjs';

const session = browserEach();
const { freshBrowser } = session;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Kills the page's process the moment `write` has run in it (the crash comes on the
/// renderer's own message thread, whatever its main thread is doing then).
async function writeAndCrash(game, write) {
  const cdp = await game.page.createCDPSession();
  await game.page.evaluate(write);
  // The crash never answers; the page reports it.
  const crashed = new Promise((r) => game.page.once('error', r));
  cdp.send('Page.crash').catch(() => {});
  await Promise.race([crashed, sleep(5000)]);
  await game.page.close().catch(() => {});
}

// Writes as the game makes them (the debug export's store write is one committed write).
const KILLED = [
  ['one write', () => {
    Module.ccall('tubesort_debug_store_set_int', null, ['string', 'number'], ['Coins', 4321]);
  }, { Coins: 4321 }],
  ['several writes in one task', () => {
    for (const [k, v] of [['Coins', 77], ['All_Level_Complete', 9], ['LevelStars_9', 3]])
      Module.ccall('tubesort_debug_store_set_int', null, ['string', 'number'], [k, v]);
  }, { Coins: 77, All_Level_Complete: 9, LevelStars_9: 3 }],
  // Writes a few milliseconds apart, the last of them just before the crash: copies cut off
  // in the middle must leave a sound store at one of the written values. The last few
  // milliseconds may be lost (a killed page's messages to the browser die with it: 27 of 30
  // kept was seen on two busy cores), as a tap's own move may be; never the store.
  ['writes in quick tasks', () => new Promise((done) => {
    let n = 0;
    const next = () => {
      Module.ccall('tubesort_debug_store_set_int', null, ['string', 'number'], ['Coins', ++n]);
      if (n < 30) setTimeout(next, n % 3); else done();
    };
    next();
  }), { Coins: [1, 30] }],
];

for (const [name, write, expected] of KILLED) {
  test(`a tab killed right after a write keeps it (${name})`, async () => {
    const browser = await freshBrowser();
    const game = await Game.open(browser, session.server.url, PHONE);
    await game.answerQuestion();
    await game.savesCopied();
    await writeAndCrash(game, write);
    const again = await Game.open(browser, session.server.url, PHONE);
    for (const [k, v] of Object.entries(expected)) {
      const stored = await again.storeInt(k, -1);
      if (Array.isArray(v)) assert.ok(stored >= v[0] && stored <= v[1], `${k}: ${stored}`);
      else assert.equal(stored, v, k);
    }
    assert.ok(await again.storeHas('ConsentAnswered'));
    assert.equal(await again.saveProblem(), 0);
  });
}

/// Makes the page's IndexedDB answer its open only after `delayMs` (never, for Infinity); once
/// it answers, it is the browser's own.
function slowStorage(page, delayMs) {
  return page.evaluateOnNewDocument((delay) => {
    const factory = window.indexedDB;
    const open = factory.open.bind(factory);
    factory.open = (name, version) => {
      const late = {};
      if (delay === null) return late;
      setTimeout(() => {
        const real = open(name, version);
        real.onupgradeneeded = (e) => {
          late.result = real.result;
          late.transaction = real.transaction;
          late.onupgradeneeded?.(e);
        };
        real.onsuccess = (e) => {
          late.result = real.result;
          late.onsuccess?.(e);
        };
        real.onerror = (e) => {
          late.error = real.error;
          late.onerror?.(e);
        };
      }, delay);
      return late;
    };
  }, Number.isFinite(delayMs) ? delayMs : null);
}

test('a storage slow to answer at the start is waited for, not taken as refused', async () => {
  const browser = await freshBrowser();
  const game = await Game.open(browser, session.server.url, PHONE,
    { beforeLoad: (p) => slowStorage(p, 6000) });
  assert.equal(await game.saveProblem(), 0);
  await game.answerQuestion();
  assert.ok(!(await game.layout()).texts.some((t) => /progress can't be saved/i.test(t.text)));
  await game.savesCopied();
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  assert.ok(await game.storeHas('ConsentAnswered'), 'the answer was not kept');
  assert.equal(await game.saveProblem(), 0);
});

test('a storage that never answers: the page offers to play without saving, and the game says so', async () => {
  const browser = await freshBrowser();
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await slowStorage(page, Infinity);
  await page.goto(session.server.url, { waitUntil: 'load' });
  const button = await page.waitForSelector('#status button', { timeout: 20_000 });
  assert.match(await page.$eval('#status', (s) => s.textContent), /waiting for the browser/i);
  assert.equal(await page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun), false,
    'the game started before the storage answered or the player chose');
  await button.tap();
  const game = new Game(page);
  game.errors = [];
  await game.ready();
  await game.tapText('YES');
  await game.waitFor('the notice', (l) => Game.findText(l, /progress can't be saved/i));
});

test('a quota that runs out during play: the game says so and plays on, and saves again once there is room', async () => {
  const browser = await freshBrowser();
  // The browser's quota for a connection already open cannot be lowered from outside: the
  // page's storage refuses its writes as a full quota does, from the moment the test says so.
  const game = await Game.open(browser, session.server.url, PHONE, {
    beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.storageFull) throw new DOMException('the quota is used up', 'QuotaExceededError');
        return put.apply(this, args);
      };
    }),
  });
  await game.answerQuestion();
  await game.savesCopied();
  assert.equal(await game.saveProblem(), 0);
  await game.page.evaluate(() => { window.storageFull = true; });
  await game.setStoreInt('Coins', 555);
  // The game plays on: PLAY opens a level, where the notice shows.
  await game.tapText('PLAY');
  await game.waitScene('Main');
  await game.tapText('GOT IT!');
  await game.waitFor('the notice', (l) => Game.findText(l, /progress can't be saved/i));
  assert.equal(await game.saveProblem(), 1, 'the problem is a full disk');
  // Room again: the next write goes through, with what was refused, and the notice goes.
  await game.page.evaluate(() => { window.storageFull = false; });
  await game.setStoreInt('GameUndo', 7);
  // The notice goes by itself after a few seconds, so its going says nothing: the store's
  // own word does.
  for (const until = Date.now() + 20000; Date.now() < until && (await game.saveProblem()) !== 0;)
    await sleep(100);
  assert.equal(await game.saveProblem(), 0, 'the store writes again');
  await game.waitFor('the notice gone', (l) => !Game.findText(l, /progress can't be saved/i));
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  assert.equal(await game.storeInt('Coins'), 555);
  assert.equal(await game.storeInt('GameUndo'), 7);
});

// A phone's notch and home bar (in CSS pixels), then the same phone turned on its side.
const INSETS = [
  ['portrait', PHONE, { top: 47, right: 0, bottom: 34, left: 0 }],
  ['landscape', { ...PHONE, width: 844, height: 390 }, { top: 0, right: 47, bottom: 21, left: 47 }],
];

test('the game area keeps inside the safe area, and follows it when it changes', async () => {
  const browser = await freshBrowser();
  const game = await Game.open(browser, session.server.url, PHONE);
  await game.answerQuestion();
  const cdp = await game.page.createCDPSession();
  for (const [name, screen, inset] of INSETS) {
    await game.page.setViewport(screen);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
    const s = screen.deviceScaleFactor;
    const w = screen.width * s, h = screen.height * s;
    const l = await game.waitFor(`the ${name} layout`, (x) => x.window.w === w && x.window.h === h &&
      x.area.y >= inset.top * s && x.area.y + x.area.h <= h - inset.bottom * s && x);
    assert.ok(l.area.y >= inset.top * s, `${name}: the top ${l.area.y} is under the notch`);
    assert.ok(l.area.x >= inset.left * s, `${name}: the left ${l.area.x} is under the notch`);
    assert.ok(l.area.x + l.area.w <= w - inset.right * s, `${name}: the right edge is under the notch`);
    assert.ok(l.area.y + l.area.h <= h - inset.bottom * s, `${name}: the bottom is under the home bar`);
    await sleep(1200);  // the menu's panels settle
    assert.deepEqual(layoutFaults(await game.layout()), [], name);
  }
  // No insets any more: the whole window is the game's again.
  await game.page.setViewport(PHONE);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  await game.waitFor('the layout without insets', (x) => x.area.y === 0 && x.area.h === PHONE.height * 3);
});
