// SHOW by touch on a phone: a brought board played into its dead end, SHOW on the notice paid
// with coins, PAUSE, STEP and DONE by finger, and the board as it was afterwards.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, PHONE } from './lib/game.mjs';
import { onePlayer } from './lib/session.mjs';

// Four tubes, the last empty; the top ball of the third into the empty one loses the board.
const CODE = 'F396EXWN';

const session = onePlayer();


test('SHOW by touch: the way out of a dead end played, paused, stepped and ended', async () => {
  const game = await Game.open(session.browser, `${session.server.url}#b=${CODE}`, PHONE);
  // The question of a first start comes first; the link's board opens once it is answered.
  await game.tapText('YES');
  for (const end = Date.now() + 10_000; !(await game.storeHas('ConsentAnswered'));) {
    assert.ok(Date.now() < end, 'the answer to the question is stored');
    await new Promise((r) => setTimeout(r, 100));
  }
  await game.setStoreInt('Coins', 1000);
  await game.page.reload({ waitUntil: 'load' });
  await game.ready();
  await game.waitScene('Main');
  const first = await game.waitFor('the board or the tutorial', (l) =>
    (Game.findText(l, 'GOT IT!') || l.tapAreas.length === 4) && l);
  if (Game.findText(first, 'GOT IT!')) await game.tapText('GOT IT!');
  const board = await game.waitFor('the four tubes', (l) => l.tapAreas.length === 4 &&
    !Game.findText(l, 'GOT IT!') && l);
  await new Promise((r) => setTimeout(r, 1000));
  const tubes = Game.tubes(board);
  await game.tapPixel(tubes[2].x, tubes[2].y, board);
  await new Promise((r) => setTimeout(r, 300));
  await game.tapPixel(tubes[3].x, tubes[3].y, board);
  await game.waitFor('the dead-end notice', (l) => Game.findText(l, /can't be sorted/) && l, 30_000);

  await game.tapText('SHOW');
  await game.waitFor('the offer', (l) => Game.findText(l, /see every move to the win/i) && l, 30_000);
  await game.tapText(/^\s*100\s*$/);
  await game.waitFor('the way playing', (l) => Game.findText(l, 'PAUSE') && l);
  assert.equal(await game.storeInt('Coins'), 900);

  await game.tapText('PAUSE');
  await game.waitFor('paused', (l) => Game.findText(l, 'PLAY') && Game.findText(l, /^PAUSED: /) && l);
  await game.tapText('STEP');
  await game.waitFor('one step: the careless move back', (l) =>
    Game.findText(l, 'PAUSED: TAKE BACK 1 OF 1') && l);
  await game.tapText('STEP');
  await game.waitFor('the next step', (l) => Game.findText(l, /^PAUSED: MOVE 1 OF \d+$/) && l);
  await game.tapText('DONE');
  const back = await game.waitFor('the board back, notice and all', (l) =>
    !Game.findText(l, 'PAUSE') && Game.findText(l, /can't be sorted/) && l);
  assert.ok(Game.findText(back, 'UNDO'), 'the boosters are back');
  // The board plays on as it was: UNDO takes the careless move back and the notice goes.
  await game.tapButton('Boosters/UndoButton');
  await game.waitFor('the notice gone', (l) => !Game.findText(l, /can't be sorted/) && l, 30_000);
  assert.equal(await game.storeInt('Coins'), 900, 'the way was paid once');
  assert.deepEqual(game.errors, []);
});
