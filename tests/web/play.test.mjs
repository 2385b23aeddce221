// A player on a phone-sized touch screen: the first start through level 1 by finger, the saves
// across a reload, a restarted browser and a killed tab, then the shop and
// the hint. The tests run in order on one browser profile, as one player's days.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, newProfile, removeProfile } from './lib/browser.mjs';
import { Game, PHONE, applyMove, balls, boardOnScreen, hintArrow, levelOf, renumbered, solve } from './lib/game.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import { LEVELS, desktopAfterAutoplay, requireSite } from './lib/setup.mjs';
import { stored } from './lib/session.mjs';

// What a win of level 1 leaves in the store, compared with the desktop's.
const PROGRESS_KEYS = ['Coins', 'TotalCoins', 'All_Level_Complete', 'LevelStars_1', 'GameHeart',
  'GameUndo', 'TOTAL_GAME_COUNT', 'IsFirstTime'];
// What must come back after a reload or a restart: the progress and the hearts' countdown.
const KEPT_INTS = ['Coins', 'All_Level_Complete', 'LevelStars_1', 'GameHeart'];
const COUNTDOWN = 'Current_DayTime';

let server, profile, browser, game;

before(async () => {
  server = await serve(requireSite());
  profile = newProfile();
  browser = await launch(profile);
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (profile) removeProfile(profile);
});


async function waitStored(g, what, test, timeout = 20_000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: not stored within ${timeout} ms; the screen: ${await g.snapshot()}`);
}

/// Plays level `no` to its win by finger, the fewest moves.
async function playLevel(g, no) {
  const map = levelOf(LEVELS, no);
  const layout = await g.boardStill(map.length);
  await g.playMoves(layout, solve(map));
  await waitStored(g, `the win of level ${no}`,
    async () => (await g.storeInt('All_Level_Complete', 0)) >= no);
  // The level-complete panel has come in and its reward is counted.
  await g.waitFor('the level-complete panel', (l) => Game.findText(l, 'CONTINUE'));
  await new Promise((r) => setTimeout(r, 1500));
}

test('a first start on a phone: the question, the menu, PLAY and level 1 won by touch', async () => {
  game = await Game.open(browser, server.url, PHONE);
  const first = await game.layout();
  // Drawn at the screen's device pixels.
  assert.equal(first.window.w, PHONE.width * PHONE.deviceScaleFactor);
  assert.equal(first.window.h, PHONE.height * PHONE.deviceScaleFactor);
  await game.tapText('YES');
  await waitStored(game, 'the answer', async () => game.storeHas('ConsentAnswered'));
  await game.waitScene('MainMenu');
  await game.tapText('PLAY');
  await game.waitScene('Main');
  await playLevel(game, 1);

  const desktop = desktopAfterAutoplay(1);
  const web = await stored(game, PROGRESS_KEYS);
  for (const k of PROGRESS_KEYS) assert.equal(web[k], desktop[k], `${k}: browser vs desktop`);
  assert.deepEqual(game.errors, []);
});

test('a reload keeps progress, coins, hearts and the countdown', async () => {
  const before = await stored(game, KEPT_INTS);
  const countdown = await game.storeText(COUNTDOWN);
  assert.notEqual(countdown, '');
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  assert.deepEqual(await stored(game, KEPT_INTS), before);
  assert.equal(await game.storeText(COUNTDOWN), countdown);
  assert.equal(await game.saveProblem(), 0);
});

test('a restarted browser on the same profile keeps progress, coins, hearts and the countdown', async () => {
  const before = await stored(game, KEPT_INTS);
  const countdown = await game.storeText(COUNTDOWN);
  await browser.close();
  browser = await launch(profile);
  game = await Game.open(browser, server.url, PHONE);
  assert.deepEqual(await stored(game, KEPT_INTS), before);
  assert.equal(await game.storeText(COUNTDOWN), countdown);
  assert.equal(await game.saveProblem(), 0);
  assert.deepEqual(game.errors, []);
});

test('a tab killed right after a win keeps the win', async () => {
  // On to level 2: CONTINUE where the last win's panel still stands, else PLAY in the menu.
  const at = await game.waitFor('the menu or a won level', (l) =>
    (Game.findText(l, 'CONTINUE') || (l.scene === 'MainMenu' && Game.findText(l, 'PLAY'))) && l);
  await game.tapText(Game.findText(at, 'CONTINUE') ? 'CONTINUE' : 'PLAY');
  await game.waitFor('level 2', (l) => l.scene === 'Main' && Game.findText(l, '02'));
  await playLevel(game, 2);
  const won = await stored(game, ['Coins', 'All_Level_Complete', 'LevelStars_2']);
  assert.equal(won.All_Level_Complete, 2);
  // The tab's process dies at once: no unload, no hide, nothing more of the page runs.
  const cdp = await game.page.createCDPSession();
  const crashed = new Promise((r) => game.page.once('error', r));
  cdp.send('Page.crash').catch(() => {});
  await Promise.race([crashed, new Promise((r) => setTimeout(r, 5000))]);
  game = await Game.open(browser, server.url, PHONE);
  assert.deepEqual(await stored(game, ['Coins', 'All_Level_Complete', 'LevelStars_2']), won);
});

test('the shop: an item bought with coins by touch is kept and the coins are spent', async () => {
  // A player who has saved up 1000 coins (written before the start, as the desktop tests do).
  await game.setStoreInt('Coins', 1000);
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  assert.equal(await game.storeInt('Coins'), 1000);
  await game.waitScene('MainMenu');
  await game.tapButton('MenuPanel/ShopButton');
  // Mint Meadow, a background of 300 coins.
  await game.tapButton('/bg_mint_meadow');
  // The BUY dialog's coin button.
  await game.waitFor('the BUY dialog', (l) => Game.findText(l, /unlock this item .*300 coins?/i));
  await game.tapText(/^\s*300\s*$/);
  await waitStored(game, 'the purchase', async () => (await game.storeInt('Coins')) === 700);
  assert.ok(await game.storeHas('Unlocked_bg_mint_meadow'));
  await game.savesCopied();
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  assert.equal(await game.storeInt('Coins'), 700);
  assert.ok(await game.storeHas('Unlocked_bg_mint_meadow'));
  assert.deepEqual(game.errors, []);
});

test('a hint by touch: paid with coins, its ball lifted and its arrow over the tube of a shortest way', async () => {
  await game.waitScene('MainMenu');
  const no = (await game.storeInt('All_Level_Complete')) + 1;
  const coins = await game.storeInt('Coins');
  assert.ok(coins >= 100, `${coins} coins`);
  await game.tapText('PLAY');
  await game.waitFor(`level ${no}`, (l) => l.scene === 'Main' &&
    Game.findText(l, String(no).padStart(2, '0')));
  const map = levelOf(LEVELS, no);
  const board = await game.boardStill(map.length);
  // What the screen shows is the level's map, ball for ball.
  assert.deepEqual(boardOnScreen(board), renumbered(map));
  const shortest = solve(map).length;
  const resting = balls(board);

  await game.tapButton('Boosters/HintButton');
  await game.waitFor('the hint offer', (l) => Game.findText(l, /see the next move/i));
  assert.equal(hintArrow(await game.layout()), undefined, 'nothing is shown before it is paid for');
  await game.tapText(/^\s*100\s*$/);
  await waitStored(game, 'the price', async () => (await game.storeInt('Coins')) === coins - 100);
  const shown = await game.waitFor('the hint', (l) => hintArrow(l) && l, 30_000);

  // One ball has risen: the top ball of the hint's tube. The arrow stands over another tube.
  const risen = balls(shown).map((b, i) => ({ b, i })).filter(({ b, i }) => resting[i].y - b.y > 5);
  assert.equal(risen.length, 1, 'balls lifted');
  const tubes = board.tapAreas;
  const nearest = (x) => tubes.reduce((best, t, i) =>
    (Math.abs(t.x - x) < Math.abs(tubes[best].x - x) ? i : best), 0);
  const from = nearest(resting[risen[0].i].x);
  const arrow = hintArrow(shown);
  const to = nearest(arrow.x);
  const tubePicture = board.sprites.filter((p) => /\/Tube_[^/]*$/.test(p.path))[to];
  assert.ok(arrow.y < tubePicture.y, 'the arrow stands over the tube');
  const after = applyMove(map, [from, to]);
  assert.ok(after, `the hint ${from} -> ${to} is a move the rules allow`);
  assert.equal(solve(after).length, shortest - 1, 'the hint is a move of a shortest way');

  // Following it: one tap on the tube the arrow shows drops the ball there; the arrow goes.
  await game.tapPixel(tubes[to].x, tubes[to].y, board);
  const moved = await game.boardStill(map.length);
  assert.equal(hintArrow(moved), undefined);
  assert.deepEqual(boardOnScreen(moved), renumbered(after));
  assert.equal(await game.storeInt('Coins'), coins - 100, 'following the hint costs nothing more');

  await game.playMoves(moved, solve(after));
  await waitStored(game, `the win of level ${no}`,
    async () => (await game.storeInt('All_Level_Complete', 0)) >= no);
  assert.equal(await game.storeInt(`LevelStars_${no}`), 3, 'a shortest way wins three stars');
  assert.deepEqual(game.errors, []);
});

