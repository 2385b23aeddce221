// One served site and one browser profile for a whole test file: one player's days, in order.
import { after, before } from 'node:test';

import { serve } from '../../../scripts/serve-web.mjs';
import { launch, newProfile, removeProfile } from './browser.mjs';
import { requireSite } from './setup.mjs';

/// Serves the built site and starts a browser on a fresh profile before the file's tests, and
/// closes both after them; the returned object's `server` and `browser` are set by then.
export function onePlayer() {
  const session = {};
  before(async () => {
    session.server = await serve(requireSite());
    session.profile = newProfile();
    session.browser = await launch(session.profile);
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
    if (session.profile) removeProfile(session.profile);
  });
  return session;
}

/// The store's integers under `keys`, -1 for each one not there.
export async function stored(game, keys) {
  const out = {};
  for (const k of keys) out[k] = await game.storeInt(k, -1);
  return out;
}

/// For a file whose tests each want a browser of their own: serves the built site for the
/// file's tests and hands out browsers on fresh profiles, all closed after them.
export function browserEach() {
  const session = {};
  const cleanups = [];
  before(async () => {
    session.server = await serve(requireSite());
  });
  after(async () => {
    for (const c of cleanups.reverse()) await c();
    await session.server?.close();
  });
  session.freshBrowser = async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    cleanups.push(async () => {
      await browser.close().catch(() => {});
      removeProfile(profile);
    });
    return browser;
  };
  return session;
}
