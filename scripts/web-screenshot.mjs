// The README's picture of the game in a phone's browser: the built site on a 390 x 844 touch
// screen at three device pixels a point, the first start's question answered, the menu.
//   node scripts/web-screenshot.mjs OUT.png [SITE_DIR]
import { join, resolve } from 'node:path';

import { launch, newProfile, removeProfile } from '../tests/web/lib/browser.mjs';
import { Game, PHONE } from '../tests/web/lib/game.mjs';
import { serve } from './serve-web.mjs';
import { REPO } from '../tests/web/lib/setup.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node scripts/web-screenshot.mjs OUT.png [SITE_DIR]');
  process.exit(2);
}
const server = await serve(resolve(process.argv[3] || join(REPO, 'build', 'web', 'site')));
const profile = newProfile();
const browser = await launch(profile);
try {
  const game = await Game.open(browser, server.url, PHONE);
  await game.tapText('YES');
  await game.waitScene('MainMenu');
  await new Promise((r) => setTimeout(r, 2500)); // the menu's entrance is over
  if ((await game.saveProblem()) !== 0) throw new Error('the game says progress cannot be saved');
  await game.page.screenshot({ path: out });
} finally {
  await browser.close();
  removeProfile(profile);
  await server.close();
}
