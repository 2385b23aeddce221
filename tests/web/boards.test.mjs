// The board maker and SHOW on a phone by finger: a dealt board gets the solver's answer, a
// placed board that cannot be sorted is refused, a placed one that can is saved, shared,
// listed, played to a free win and deleted; on a won level SHOW plays a shortest way move by move,
// pauses and steps by touch, costs the hint's price the first time only and puts the board
// back. One player's profile, in order.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, PHONE, applyMove, boardOnScreen, levelOf, renumbered, solve } from './lib/game.mjs';
import { onePlayer, stored } from './lib/session.mjs';
import { LEVELS } from './lib/setup.mjs';

// What a made board must never touch.
const PROGRESS_KEYS = ['Coins', 'GameHeart', 'All_Level_Complete', 'TOTAL_GAME_COUNT'];
const VERDICT = /^\s*(SOLVABLE IN (\d+) MOVES?|NOT SOLVABLE|TOO LARGE TO DECIDE)\s*$/;
// The hint's price: what the first SHOW on a board costs.
const SHOW_PRICE = 100;

const session = onePlayer();
let game;


const pause = (ms) => new Promise((r) => setTimeout(r, ms));


async function waitStored(g, what, test, timeout = 20_000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await test()) return;
    await pause(100);
  }
  throw new Error(`${what}: not stored within ${timeout} ms; the screen: ${await g.snapshot()}`);
}

/// The shown button of `panel` named `name` (its last path part).
function buttonOf(layout, panel, name) {
  return layout.buttons.find((b) => b.path.includes(`${panel}/`) && b.path.endsWith(`/${name}`));
}

/// A finger on the button `name` of `panel`, once it can be tapped, and a moment for the frame
/// to take it (two taps in one frame would be one).
async function tapIn(g, panel, name) {
  let before = '';
  const t = await g.waitFor(`${panel}'s ${name}`, (l) => {
    const b = buttonOf(l, panel, name);
    const now = b ? JSON.stringify(b.rect) : '';
    const still = b && now === before;
    before = now;
    return still && b.interactable && b.rect.w > 0 && { b, l };
  });
  await g.tapRect(t.b.rect, t.l);
  await pause(150);
}

const tapMaker = (g, name, times = 1) =>
  (async () => { for (let i = 0; i < times; ++i) await tapIn(g, 'MakerPanel', name); })();

/// The maker's verdict on the board it shows, once its search has answered.
function verdictOf(layout) {
  const t = layout.texts.find((x) => x.path.includes('MakerPanel/') && VERDICT.test(x.text));
  return t && t.text.trim();
}

function seedOf(layout) {
  const t = layout.texts.find((x) => x.path.includes('MakerPanel/SeedField') && /\d/.test(x.text));
  return t && Number(t.text.replace(/\D/g, ''));
}

/// Places `map` (bottom ball first, colour numbers of the palette) on the cleared maker board.
async function place(g, map) {
  await tapMaker(g, 'ClearButton');
  const total = map.flat().length;
  await g.waitFor('the cleared board', (l) => Game.findText(l, `PLACE ${total} MORE BALLS`));
  for (let t = 0; t < map.length; ++t) {
    for (const colour of map[t]) {
      await tapMaker(g, `Colour${colour}`);
      await tapMaker(g, `Tube${t}`);
    }
  }
}

/// The maker's PLAY, SAVE and SHARE refuse the board: not offered, and a finger on them
/// anyway leaves the menu, the store and the clipboard as they were.
async function expectRefused(g) {
  const l = await g.layout();
  for (const name of ['PlayButton', 'SaveButton', 'ShareButton']) {
    const b = buttonOf(l, 'MakerPanel', name);
    assert.ok(b, `the maker shows ${name}`);
    assert.equal(b.interactable, false, `${name} is not offered`);
    await g.tapRect(b.rect, l);
    await pause(300);
  }
  assert.equal((await g.layout()).scene, 'MainMenu');
  assert.equal(await g.storeText('MadeBoards'), '');
  assert.deepEqual(await g.page.evaluate(() => window.handed), { sheet: [], clipboard: [] });
}

/// Catches what the page hands to the share sheet or the clipboard.
function stubSharing() {
  window.handed = { sheet: [], clipboard: [] };
  Object.defineProperty(navigator, 'clipboard', { configurable: true, value: {
    writeText: (text) => {
      window.handed.clipboard.push(text);
      return Promise.resolve();
    },
  } });
  navigator.share = (data) => {
    window.handed.sheet.push(data.text);
    return Promise.resolve();
  };
}

/// The board on the screen once no ball moves any more.
async function boardStanding(g) {
  let before = '';
  const l = await g.waitFor('the balls standing still', (x) => {
    const now = JSON.stringify(x.sprites);
    const still = now === before;
    before = now;
    return still && x;
  });
  return boardOnScreen(l);
}

test('the board maker by touch: the solver answers, an unsolvable board is refused', async () => {
  game = await Game.open(session.browser, session.server.url, PHONE);
  await game.answerQuestion();
  await game.page.evaluate(stubSharing);
  await game.tapButton('MenuPanel/MakerButton');

  // It opens on a dealt board, and DEAL deals the next seed; each gets the solver's answer.
  const first = await game.waitFor('the answer on the first board', (l) => verdictOf(l) && l);
  const seed = seedOf(first);
  assert.ok(Number.isInteger(seed), 'the seed is shown');
  await tapMaker(game, 'DealButton');
  const dealt = await game.waitFor('the answer on the next seed',
    (l) => seedOf(l) === seed + 1 && verdictOf(l) && l);
  const answer = verdictOf(dealt);
  const play = buttonOf(dealt, 'MakerPanel', 'PlayButton');
  assert.equal(play.interactable, /^SOLVABLE/.test(answer), `PLAY offered only when solvable: ${answer}`);

  // Two colours and no empty tube, crossed: nothing can move to a sorted board.
  await tapMaker(game, 'ColoursLess', 2);
  await tapMaker(game, 'EmptiesLess', 2);
  await place(game, [[0, 1, 0, 1], [1, 0, 1, 0]]);
  await game.waitFor('the verdict', (l) => verdictOf(l) === 'NOT SOLVABLE');
  await expectRefused(game);
  assert.deepEqual(game.errors, []);
});

test('a placed board is proven, saved, listed, played to a free win by touch and deleted', async () => {
  await game.savesCopied();
  const before = await stored(game, PROGRESS_KEYS);
  const map = [[0, 0, 1, 1], [1, 1, 0, 0], []];
  const shortest = solve(map).length;
  await tapMaker(game, 'EmptiesMore');
  await place(game, map);
  const proven = await game.waitFor('the verdict', (l) => verdictOf(l) &&
    !Game.findText(l, /PLACE \d+ MORE/) && l);
  assert.equal(verdictOf(proven), `SOLVABLE IN ${shortest} MOVES`);

  await tapMaker(game, 'SaveButton');
  await waitStored(game, 'the saved board', async () => (await game.storeText('MadeBoards')) !== '');
  const line = await game.storeText('MadeBoards');
  const m = line.match(/^([0-9A-Z]+) (\d+)$/);
  assert.ok(m, `the stored row: ${line}`);
  assert.equal(Number(m[2]), shortest);
  const code = m[1];

  // SHARE of a proven board hands the phone's share sheet the line with the board's link.
  await tapMaker(game, 'ShareButton');
  await game.page.waitForFunction(() => window.handed.sheet.length > 0, { timeout: 10_000 });
  assert.deepEqual(await game.page.evaluate(() => window.handed), {
    sheet: [`Tube Sort board I made: 2 colours, best ${shortest} moves. Can you sort it? ` +
      `${session.server.url}#b=${code}`],
    clipboard: [],
  });

  await tapMaker(game, 'ShelfButton');
  const shelf = await game.waitFor('MY BOARDS', (l) =>
    Game.findText(l, '2 COLOURS, 3 TUBES', { inList: true }) && l);
  assert.ok(Game.findText(shelf, code.replace(/(.{4})(?=.)/g, '$1 '), { inList: true }),
    'the code, in fours');
  await tapIn(game, 'MadeBoardsPanel', 'PlayButton');
  await game.waitScene('Main');

  // The board of the code (its tubes may come in another order, its colours repainted).
  const layout = await game.boardStill(map.length);
  const board = boardOnScreen(layout);
  assert.deepEqual(board.map((t) => t.length).sort(), map.map((t) => t.length).sort());
  const moves = solve(board);
  assert.equal(moves.length, shortest);
  await game.playMoves(layout, moves);
  await game.waitFor('the win panel of a made board', (l) =>
    Game.findText(l, `${shortest} MOVES`) && Game.findText(l, 'MENU') && l);
  await game.savesCopied();
  assert.deepEqual(await stored(game, PROGRESS_KEYS), before, 'no heart, coin or progress');

  await game.tapText('MENU');
  await game.waitScene('MainMenu');
  await game.tapButton('MenuPanel/MakerButton');
  await tapMaker(game, 'ShelfButton');
  await tapIn(game, 'MadeBoardsPanel', 'DeleteButton');
  await game.waitFor('the emptied list', (l) => Game.findText(l, 'No boards yet: make one and SAVE it.'));
  await waitStored(game, 'the board deleted', async () => (await game.storeText('MadeBoards')) === '');
  assert.deepEqual(game.errors, []);
});

test('SHOW on a won level: a shortest way by touch, paused and stepped, then the board back', async () => {
  if (!game) {
    game = await Game.open(session.browser, session.server.url, PHONE);
    await game.answerQuestion();
  }
  await game.setStoreInt('Coins', 1000);
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  await game.tapText('PLAY');
  await game.waitScene('Main');
  const map = levelOf(LEVELS, 1);
  const layout = await game.boardStill(map.length);
  const start = boardOnScreen(layout);
  await game.playMoves(layout, solve(start));
  await waitStored(game, 'the win of level 1', async () => (await game.storeInt('All_Level_Complete')) >= 1);
  await game.waitFor('the level-complete panel', (l) => Game.findText(l, 'CONTINUE'));
  // The reward has been counted in.
  await pause(2000);
  await game.savesCopied();
  const won = await boardStanding(game);
  const coins = await game.storeInt('Coins');
  const shortest = solve(levelOf(LEVELS, 1)).length;

  // The first SHOW on the board asks the hint's price.
  await game.tapText('SHOW');
  await game.waitFor('the price', (l) => Game.findText(l, 'SHOW THE WAY'));
  await game.tapText(new RegExp(`^\\s*${SHOW_PRICE}\\s*$`));
  await waitStored(game, 'the price paid', async () => (await game.storeInt('Coins')) === coins - SHOW_PRICE);

  // From the level's start; paused, nothing moves; each STEP is one move of the rules.
  await game.waitFor('the way playing', (l) => Game.findText(l, new RegExp(`^MOVE \\d+ OF ${shortest}$`)));
  await tapIn(game, 'WayControls', 'PauseButton');
  const paused = await game.waitFor('paused', (l) =>
    Game.findText(l, new RegExp(`^PAUSED: MOVE (\\d+) OF ${shortest}$`)) && l);
  let board = await boardStanding(game);
  // The line names the move just played, and move 1 before any has played.
  let played = JSON.stringify(board) === JSON.stringify(start) ? 0 :
    Number(Game.findText(paused, /^PAUSED: MOVE/).text.match(/MOVE (\d+)/)[1]);
  await pause(2000);
  assert.deepEqual(await boardStanding(game), board, 'a paused way stands still');
  assert.ok(Game.findText(await game.layout(), `PAUSED: MOVE ${Math.max(played, 1)} OF ${shortest}`));
  for (const last = Math.min(played + 2, shortest); played < last;) {
    await tapIn(game, 'WayControls', 'StepButton');
    ++played;
    await game.waitFor(`step ${played}`, (l) => Game.findText(l, `PAUSED: MOVE ${played} OF ${shortest}`));
    let next = await boardStanding(game);
    for (const end = Date.now() + 5000; JSON.stringify(next) === JSON.stringify(board) && Date.now() < end;)
      next = await boardStanding(game);
    const legal = [];
    for (let a = 0; a < board.length; ++a)
      for (let b = 0; b < board.length; ++b) {
        const n = applyMove(board, [a, b]);
        if (n && JSON.stringify(renumbered(n)) === JSON.stringify(next)) legal.push([a, b]);
      }
    assert.ok(legal.length > 0, `step ${played}: ${JSON.stringify(board)} -> ${JSON.stringify(next)}`);
    board = next;
  }
  await tapIn(game, 'WayControls', 'DoneButton');
  await game.waitFor('the win panel back', (l) => Game.findText(l, 'CONTINUE'));
  assert.deepEqual(await boardStanding(game), won, 'the board as it was');
  assert.equal(await game.storeInt('Coins'), coins - SHOW_PRICE);

  // A second SHOW on the same board is free: it plays at once.
  await game.tapText('SHOW');
  await game.waitFor('the way playing again', (l) => Game.findText(l, /^(PAUSED: )?MOVE \d+ OF/) && l);
  assert.ok(!Game.findText(await game.layout(), 'SHOW THE WAY'), 'no price asked');
  await tapIn(game, 'WayControls', 'DoneButton');
  await game.waitFor('the win panel back', (l) => Game.findText(l, 'CONTINUE'));
  await game.savesCopied();
  assert.equal(await game.storeInt('Coins'), coins - SHOW_PRICE);
  assert.deepEqual(await boardStanding(game), won);
  assert.deepEqual(game.errors, []);
});
