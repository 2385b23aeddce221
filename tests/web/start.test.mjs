// The start of the game in the page: the workers the page makes for its cores carry the
// game's threads without a hang, and the sound device, opened after the first frame, plays
// from the first touch. Each test has a browser profile of its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, PHONE } from './lib/game.mjs';
import { browserEach } from './lib/session.mjs';

const session = browserEach();
const { freshBrowser } = session;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A page that reports `cores` cores, as a small phone does.
const withCores = (cores) => (page) => page.evaluateOnNewDocument((n) => {
  Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => n, configurable: true });
}, cores);

// The fewest workers the page makes (one and two cores), and the most (four and more).
for (const cores of [1, 2, 8]) {
  test(`on ${cores} core(s): a first start, the largest board and its hint run without a hang`, async () => {
    const browser = await freshBrowser();
    let game = await Game.open(browser, session.server.url, PHONE, { beforeLoad: withCores(cores) });
    assert.equal(await game.page.evaluate(() => navigator.hardwareConcurrency), cores);
    await game.answerQuestion();
    await game.setStoreInt('All_Level_Complete', 548);
    await game.page.reload({ waitUntil: 'load' });
    await game.ready();
    await game.waitScene('MainMenu');
    await game.tapText('PLAY');
    const board = await game.waitFor('the board of level 549',
      (l) => l.scene === 'Main' && l.tapAreas.length === 16 && l);
    for (let i = 0; i < 4; ++i) {
      const t = board.tapAreas[i];
      await game.tapPixel(t.x, t.y, board);
      await sleep(200);
    }
    await game.tapText('HINT');
    // The frames go on: the main thread is never left waiting for a thread with no worker.
    const before = await game.frames();
    await sleep(2000);
    assert.ok((await game.frames()) - before >= 20, 'the frames stopped');
    assert.deepEqual(game.errors, []);
  });
}

test('the sound device opens after the first frame and runs from the first touch', async () => {
  const browser = await freshBrowser();
  const game = await Game.open(browser, session.server.url, PHONE);
  const state = () => game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
    Module.SDL2.audioContext.state);
  for (let i = 0; i < 50 && !(await state()); ++i) await sleep(100);
  assert.ok(await state(), 'no audio context after the first frames');
  await game.tapText('YES');
  for (let i = 0; i < 50 && (await state()) !== 'running'; ++i) await sleep(100);
  assert.equal(await state(), 'running');
});
