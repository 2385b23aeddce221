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

  // Where the way stands when the pause lands depends on the machine's speed (a step every
  // 0.9 s): the careless move back may have played already, or the first move too.
  const line = (l) => Game.findText(l, /^PAUSED: /)?.text;
  await game.tapText('PAUSE');
  const atPause = line(await game.waitFor('paused', (l) => Game.findText(l, 'PLAY') && line(l) && l));
  await new Promise((r) => setTimeout(r, 2000));
  assert.equal(line(await game.layout()), atPause, 'nothing plays by itself while paused');
  // The line names the step about to play, then the one just played: the move back first
  // ("TAKE BACK 1 OF 1" both before and after it), then the way's moves.
  const moveAt = (text) => Number(/MOVE (\d+) OF/.exec(text)?.[1] ?? 0);
  const before = moveAt(atPause);
  for (let i = 0; i < 2; ++i) {
    await game.tapText('STEP');
    await new Promise((r) => setTimeout(r, 600));
  }
  // From a move, two steps on; from the move back (played or not), the first or second move.
  const want = before > 0 ? [before + 2] : [1, 2];
  await game.waitFor('two steps on', (l) => moveAt(line(l) ?? '') >= want[0] && l);
  await new Promise((r) => setTimeout(r, 1500));
  const stepped = line(await game.layout());
  assert.ok(want.includes(moveAt(stepped ?? '')), `two steps from "${atPause}" to "${stepped}"`);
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
