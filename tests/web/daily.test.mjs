// The daily puzzle on a phone by touch, its win panel's SHARE (the browser's share sheet where
// it has one, the clipboard where not), and the board link a shared line carries: one player's
// profile, in order.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, PHONE, boardOnScreen, solve } from './lib/game.mjs';
import { onePlayer, stored } from './lib/session.mjs';
import { desktopAfterDaily } from './lib/setup.mjs';

const DAILY_KEYS = ['Coins', 'DailyStreak', 'DailyBestStreak', 'DailyLastSolved', 'GameHeart',
  'All_Level_Complete'];
const WEEKDAYS = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const session = onePlayer();
let game;
// What the daily's win left for the later tests: its board, its moves and the shared code.
let daily;



/// The board on the screen, played to its win by finger along a shortest way.
async function playBoard(g) {
  const layout = await g.boardStill();
  const map = boardOnScreen(layout);
  const moves = solve(map);
  await g.playMoves(layout, moves);
  return { map, moves };
}

/// The name the game gives the daily puzzle of `date` (stored as YYYYMMDD).
function dailyName(date) {
  const d = new Date(Date.UTC(Math.floor(date / 10000), Math.floor(date / 100) % 100 - 1, date % 100));
  return `daily ${WEEKDAYS[d.getUTCDay()]} ${d.getUTCDate()} ${MONTHS[d.getUTCMonth()]}`;
}

test('the daily puzzle by touch: won, its panel, the reward and streak as on the desktop', async () => {
  game = await Game.open(session.browser, session.server.url, PHONE);
  await game.answerQuestion();
  await game.tapText('DAILY');
  const played = await playBoard(game);
  const panel = await game.waitFor('the daily win panel',
    (l) => Game.findText(l, /day streak/i) && Game.findText(l, 'SHARE') && l);
  await game.savesCopied();

  const desktop = desktopAfterDaily();
  const web = await stored(game, DAILY_KEYS);
  // A key neither has written reads as -1 here.
  for (const k of DAILY_KEYS) assert.equal(web[k], desktop[k] ?? -1, `${k}: browser vs desktop`);
  assert.equal(web.DailyStreak, 1);
  assert.ok(Game.findText(panel, '1 DAY STREAK'));
  assert.ok(Game.findText(panel, 'BEST 1'));
  assert.ok(Game.findText(panel, 'A new puzzle every day. Come back tomorrow!'));
  // The reward it shows is what the coins went up by (a fresh player has 5).
  const reward = Game.findText(panel, /^\s*\+\d+\s*$/);
  assert.ok(reward, 'the reward is shown');
  assert.equal(web.Coins - 5, Number(reward.text.trim().slice(1)));
  daily = { ...played, date: web.DailyLastSolved };
  assert.deepEqual(game.errors, []);
});

// SHARE hands the line to the share sheet where the browser has one, else to the clipboard.
// Both are stubbed in the page, so each call and its text can be seen.
function stubBoth(keepShareSheet) {
  window.handed = { sheet: [], clipboard: [] };
  Object.defineProperty(navigator, 'clipboard', { configurable: true, value: {
    writeText: (text) => {
      window.handed.clipboard.push(text);
      return Promise.resolve();
    },
  } });
  delete navigator.share;
  if (keepShareSheet) {
    navigator.share = (data) => {
      window.handed.sheet.push(data.text);
      return Promise.resolve();
    };
  } else {
    delete Navigator.prototype.share;
  }
}
const SHARE_WAYS = [
  ['the share sheet', true, 'sheet'],
  ['the clipboard, where there is no share sheet', false, 'clipboard'],
];

for (const [way, keepShareSheet, where] of SHARE_WAYS) {
  test(`SHARE on the daily win panel: the line goes to ${way}`, async () => {
    assert.ok(daily, 'the daily puzzle was won');
    await game.page.evaluate(stubBoth, keepShareSheet);
    await game.tapText('SHARE');
    await game.page.waitForFunction((w) => window.handed[w].length > 0, { timeout: 10_000 }, where);
    const handed = await game.page.evaluate(() => window.handed);
    const other = where === 'sheet' ? 'clipboard' : 'sheet';
    assert.deepEqual(handed[other], [], `nothing to the ${other}`);
    assert.equal(handed[where].length, 1, 'one tap, one line');
    const n = daily.moves.length;
    const line = new RegExp(`^Tube Sort ${dailyName(daily.date)}: ${n} moves, best ${n} \u2605\u2605\u2605 ` +
      `${session.server.url.replace(/[.]/g, '\\.')}#b=([0-9A-Z]+)$`);
    const m = handed[where][0].match(line);
    assert.ok(m, `the shared line: ${handed[where][0]}; expected: ${line}`);
    if (daily.code) assert.equal(m[1], daily.code, 'the same board, the same code');
    daily.code = m[1];
    await game.waitFor('the note', (l) => Game.findText(l, 'Copied: paste it to a friend.'));
    assert.deepEqual(game.errors, []);
  });
}

test('a board link (#b=CODE) opens that board; playing it costs no heart and makes no progress', async () => {
  assert.ok(daily?.code, 'a line was shared');
  const before = await stored(game, DAILY_KEYS);
  // The one tab of the game closes (a second would play on a store of its own) and the link
  // opens in a new one.
  await game.page.close();
  game = await Game.open(session.browser, `${session.server.url}#b=${daily.code}`, PHONE);
  const played = await playBoard(game);
  // The daily's board again (its tubes may come in another order, its colours repainted):
  // the same tubes and balls, sorted in as few moves.
  assert.equal(played.map.length, daily.map.length);
  assert.deepEqual(played.map.map((t) => t.length).sort(), daily.map.map((t) => t.length).sort());
  assert.equal(played.moves.length, daily.moves.length);

  const n = played.moves.length;
  const panel = await game.waitFor('the win panel of a brought board',
    (l) => Game.findText(l, `${n} MOVES`) && Game.findText(l, 'SHARE') && l);
  assert.ok(Game.findText(panel, `SHORTEST ${n}`));
  assert.ok(Game.findText(panel, daily.code.replace(/(.{4})(?=.)/g, '$1 ')), 'the code, in fours');
  await game.savesCopied();
  const now = await stored(game, DAILY_KEYS);
  // Hearts refill with time; a board link never takes one.
  assert.ok(now.GameHeart >= before.GameHeart, `hearts ${before.GameHeart} -> ${now.GameHeart}`);
  for (const k of DAILY_KEYS.filter((x) => x !== 'GameHeart')) assert.equal(now[k], before[k], k);
  assert.deepEqual(game.errors, []);
});
