// Board codes typed on a phone: ENTER CODE brings up a real input box of the page (a phone
// shows no keyboard for a canvas), what the keyboard types there reaches the game's field, a
// typo says why under the field, and a good code plays its board.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, PHONE } from './lib/game.mjs';
import { onePlayer } from './lib/session.mjs';

// A board of four colours in six tubes, and the same code with its check character wrong.
const CODE = '46307WD';
const TYPO = '46307WE';

const session = onePlayer();


test('ENTER CODE: the phone keyboard types into the field, a typo says why, a code plays', async () => {
  const game = await Game.open(session.browser, session.server.url, PHONE);
  await game.answerQuestion();
  await game.tapButton('MenuPanel/CodeButton');
  await game.waitFor('the code field', (l) => Game.findText(l, 'TYPE OR PASTE') && l);
  const box = await game.page.evaluate(() => {
    const e = document.activeElement;
    return e && { tag: e.tagName, shown: getComputedStyle(e).display !== 'none' };
  });
  assert.deepEqual(box, { tag: 'INPUT', shown: true }, 'the page input has the keyboard');

  // A tap on the field lands on the box, which keeps the keyboard.
  const field = Game.findText(await game.layout(), 'TYPE OR PASTE');
  await game.tapRect(field.rect);
  await game.page.keyboard.type(TYPO.toLowerCase());
  await game.waitFor('the typed code', (l) => Game.findText(l, new RegExp(`^${TYPO}\\|?\\s*$`)) && l);
  await game.page.keyboard.press('Enter');
  await game.waitFor('the reader\'s sentence', (l) =>
    Game.findText(l, 'That board code has a typo: check every letter and digit.') && l);
  assert.equal((await game.layout()).scene, 'MainMenu');

  await game.page.keyboard.press('Backspace');
  await game.page.keyboard.type('D');
  await game.waitFor('the mended code', (l) => Game.findText(l, new RegExp(`^${CODE}\\|?\\s*$`)) && l);
  await game.page.keyboard.press('Enter');
  await game.waitScene('Main');
  await game.waitFor('the board of the code', (l) => Game.findText(l, 'TUBES') && l);
  const gone = await game.page.evaluate(() => {
    const e = Module.tubesortTextBox;
    return !e || getComputedStyle(e).display === 'none';
  });
  assert.ok(gone, 'the input box goes with the field');
  assert.deepEqual(game.errors, []);
});
