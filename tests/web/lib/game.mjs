// The game in a page, as the tests see it: what the engine's debug export says is shown (in
// the canvas's pixels, turned into the page's), taps by finger on what a player would tap,
// and the stored values the desktop tests read from the settings file.
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const TABLET = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1366, height: 768, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

const PHONE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/120.0 Mobile Safari/537.36';

/// Notes every error the page says on its console and every uncaught one, for the no-error
/// checks; `errors.lines` keeps the last lines of any kind, for a failure's message.
export function watchConsole(page) {
  const errors = [];
  Object.defineProperty(errors, 'lines', { value: [], enumerable: false });
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    errors.lines.push(`${m.type()}: ${m.text()}`);
    if (errors.lines.length > 40) errors.lines.shift();
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  return errors;
}

export class Game {
  constructor(page) {
    this.page = page;
  }

  /// A page of `browser` on the game at `url`, in the given screen, once the game has drawn.
  static async open(browser, url, screen = PHONE, { beforeLoad } = {}) {
    const page = await browser.newPage();
    const errors = watchConsole(page);
    if (screen.isMobile) await page.setUserAgent(PHONE_AGENT);
    await page.setViewport(screen);
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url, { waitUntil: 'load' });
    const game = new Game(page);
    game.errors = errors;
    await game.ready();
    return game;
  }

  /// Waits until the game runs frames and has left its start scene.
  async ready(timeout = 60_000) {
    await this.page.waitForFunction(
      // The program's functions may be called once its runtime has started main().
      () => typeof Module !== 'undefined' && Module.calledRun &&
        Module._tubesort_debug_frames() > 2,
      { timeout, polling: 100 });
  }

  async layout() {
    return JSON.parse(await this.page.evaluate(() => {
      const text = Module.ccall('tubesort_debug_layout', 'string', [], []);
      // What one canvas pixel is on the page.
      const c = Module.canvas;
      return JSON.stringify({ ...JSON.parse(text), cssPerPixel: c.getBoundingClientRect().width / c.width });
    }));
  }

  /// Writes an integer into the store as a test's starting state and waits until the page has
  /// copied it out to the browser's storage.
  async setStoreInt(key, value) {
    await this.page.evaluate((k, v) => Module.ccall('tubesort_debug_store_set_int', null,
      ['string', 'number'], [k, v]), key, value);
    await this.savesCopied();
  }

  /// Waits until no copy of the saved folder to the browser's storage is under way.
  async savesCopied() {
    await new Promise((r) => setTimeout(r, 200));
    await this.page.waitForFunction(() => !Module.tubesortSavedFolder.copying,
      { timeout: 10_000, polling: 50 });
  }

  /// The store's save problem as the game sees it (0: none).
  async saveProblem() {
    return this.page.evaluate(() => Module._tubesort_debug_save_problem());
  }

  async frames() {
    return this.page.evaluate(() => Module._tubesort_debug_frames());
  }

  async storeInt(key, def = 0) {
    return this.page.evaluate((k, d) => Module.ccall('tubesort_debug_store_int', 'number',
      ['string', 'number'], [k, d]), key, def);
  }

  async storeText(key) {
    return this.page.evaluate((k) => Module.ccall('tubesort_debug_store_text', 'string',
      ['string'], [k]), key);
  }

  async storeHas(key) {
    return (await this.page.evaluate((k) => Module.ccall('tubesort_debug_store_has', 'number',
      ['string'], [k]), key)) === 1;
  }

  /// Waits until `test(layout)` gives something truthy, and returns it.
  async waitFor(what, test, timeout = 20_000) {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
      last = await this.layout();
      const found = test(last);
      if (found) return found;
      await new Promise((r) => setTimeout(r, 150));
    }
    const shown = last ? last.texts.map((t) => t.text).join(' | ') : '(nothing)';
    throw new Error(`${what}: not seen in ${timeout} ms; scene ${last?.scene}, texts: ${shown}; ` +
      `the screen: ${await this.snapshot()}`);
  }

  /// A picture of the page for a failure's message.
  async snapshot() {
    const path = join(tmpdir(), `tubesort-web-${process.pid}-${Date.now()}.png`);
    try {
      await this.page.screenshot({ path });
      return path;
    } catch (e) {
      return `(none: ${e.message})`;
    }
  }

  /// A shown text that matches `pattern` (a text or a regular expression), outside lists
  /// unless `inList`.
  static findText(layout, pattern, { inList = false } = {}) {
    const re = pattern instanceof RegExp ? pattern : new RegExp(`^\\s*${escape(pattern)}\\s*$`, 'i');
    return layout.texts.find((t) => re.test(t.text) && (inList || !t.inList));
  }

  /// The tap areas of the board's tubes, in the order of the level's map.
  static tubes(layout) {
    return layout.tapAreas;
  }

  /// A finger's tap at a point in canvas pixels.
  async tapPixel(x, y, layout) {
    const k = (layout || (await this.layout())).cssPerPixel;
    await this.page.touchscreen.tap(x * k, y * k);
  }

  async tapRect(rect, layout) {
    await this.tapPixel(rect.x + rect.w / 2, rect.y + rect.h / 2, layout);
  }

  /// Waits for a text to be shown and to stand still (panels slide and grow in), then taps it
  /// (a button's label: the tap lands on the button).
  async tapText(pattern, timeout) {
    let before;
    const t = await this.waitFor(`the text ${pattern}`, (l) => {
      const found = Game.findText(l, pattern);
      if (!found || found.rect.w <= 0) return null;
      const r = found.rect;
      const still = before && before.x === r.x && before.y === r.y && before.w === r.w;
      before = r;
      // The button under the label must take taps already (panels open before they do).
      const cx = r.x + r.w / 2, cy = r.y + r.h / 2;
      const under = l.buttons.filter((b) => cx >= b.rect.x && cx <= b.rect.x + b.rect.w &&
        cy >= b.rect.y && cy <= b.rect.y + b.rect.h);
      const takes = under.length === 0 || under.some((b) => b.interactable);
      return still && takes && { found, l };
    }, timeout);
    await this.tapRect(t.found.rect, t.l);
    return t.found;
  }

  /// Answers the first start's question (YES) and waits until the answer is stored and the
  /// menu is free to tap.
  async answerQuestion() {
    await this.tapText('YES');
    await this.waitFor('the question answered', (l) => l.scene === 'MainMenu' &&
      !Game.findText(l, 'YES') && l);
    const end = Date.now() + 10_000;
    while (!(await this.storeHas('ConsentAnswered'))) {
      if (Date.now() > end) throw new Error('the answer to the question was not stored');
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  /// Waits until a board of `count` tubes (any, when null) stands still, closing the
  /// how-to-play panel where it comes up over the first board the player opens (a moment
  /// after the board), and returns the layout (taps during the board's entrance are not taken).
  async boardStill(count = null) {
    const fits = (l) => l.scene === 'Main' && l.tapAreas.length > 0 &&
      (count === null || l.tapAreas.length === count);
    for (let round = 0; ; ++round) {
      let before = '';
      const l = await this.waitFor(`a board of ${count ?? 'some'} tubes standing still`, (x) => {
        if (x.scene !== 'Main' || !(fits(x) || Game.findText(x, 'GOT IT!'))) return null;
        const now = JSON.stringify([x.tapAreas, x.sprites, x.texts]);
        const still = now === before;
        before = now;
        return still && x;
      });
      if (Game.findText(l, 'GOT IT!') && round < 3) {
        await this.tapText('GOT IT!');
        await this.waitFor('the how-to-play panel closed', (x) => !Game.findText(x, 'GOT IT!'));
        continue;
      }
      await new Promise((r) => setTimeout(r, 800));
      const settled = await this.layout();
      if (Game.findText(settled, 'GOT IT!') && round < 3) continue;
      if (fits(settled)) return settled;
    }
  }

  /// Makes `moves` by finger: a tap on the tube to lift its top ball and one on the tube to
  /// drop it on, with time for the glide between moves. `layout` gives the tubes' places.
  async playMoves(layout, moves) {
    const tubes = layout.tapAreas;
    for (const [from, to] of moves) {
      await this.tapPixel(tubes[from].x, tubes[from].y, layout);
      await new Promise((r) => setTimeout(r, 250));
      await this.tapPixel(tubes[to].x, tubes[to].y, layout);
      await new Promise((r) => setTimeout(r, 450));
    }
  }

  async waitScene(name, timeout) {
    return this.waitFor(`the scene ${name}`, (l) => l.scene === name && l, timeout);
  }

  /// Waits until a button whose path ends with `suffix` is shown, stands still and can be
  /// tapped, and taps it.
  async tapButton(suffix, timeout) {
    let before = '';
    const t = await this.waitFor(`the button ${suffix}`, (l) => {
      const b = l.buttons.find((x) => x.path.endsWith(suffix) && x.interactable);
      const now = b ? JSON.stringify(b.rect) : '';
      const still = b && now === before;
      before = now;
      return still && { b, l };
    }, timeout);
    await this.tapRect(t.b.rect, t.l);
  }
}

function escape(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/// The mode's file and its level that the game plays as level `no` (its catalogue: the modes'
/// slots in a cycle of eleven, and two expert levels every 25 steps).
export function catalogueEntry(no) {
  const easySlots = new Set([1, 2, 4, 5, 7, 8]);
  const next = { easy: 1, normal: 1, hard: 1, expert: 1 };
  const list = [];
  const add = (mode) => list.push({ file: `${mode}.json`, no: next[mode]++ });
  for (let i = 1, s = 1; list.length <= no; ++i) {
    if (i >= 3 && (i % 25 === 1 || i % 25 === 2)) {
      add('expert');
      continue;
    }
    if (next.easy <= 99 && easySlots.has(s)) add('easy');
    else if (next.normal <= 99 && (s === 3 || s === 9)) add('normal');
    else if (next.hard <= 99 && s === 6) add('hard');
    else if (s === 10) add('expert');
    s = s + 1 >= 11 ? 0 : s + 1;
  }
  return list[no];
}

/// The map of the game's level `no` (bottom ball first in each tube).
export function levelOf(levelsDir, no) {
  const e = catalogueEntry(no);
  return levelMap(levelsDir, e.file, e.no);
}

/// The level's map from the shipped level file (bottom ball first in each tube).
export function levelMap(levelsDir, file, no) {
  for (const line of readFileSync(`${levelsDir}/${file}`, 'utf8').split('\n')) {
    const m = line.match(/^\{"no":(\d+),/);
    if (m && Number(m[1]) === no) return JSON.parse(line.replace(/,\s*$/, '')).map.map((t) => t.values);
  }
  throw new Error(`${file} has no level ${no}`);
}

/// The fewest moves that sort `map` (tubes of `capacity`), by the game's move rule: the top
/// ball goes onto an empty tube or a ball of its colour with room. Moves are [from, to].
/// Boards that differ only in the order of their tubes are searched once.
export function solve(map, capacity = 4) {
  const key = (s) => s.map((t) => t.join(',')).sort().join('|');
  const sorted = (s) => s.every((t) => t.length === 0 ||
    (t.length === capacity && t.every((b) => b === t[0])));
  const start = { tubes: map.map((t) => [...t]), from: null, move: null };
  const seen = new Set([key(start.tubes)]);
  let frontier = [start];
  while (frontier.length) {
    const next = [];
    for (const node of frontier) {
      const s = node.tubes;
      if (sorted(s)) {
        const moves = [];
        for (let n = node; n.from; n = n.from) moves.unshift(n.move);
        return moves;
      }
      for (let a = 0; a < s.length; ++a) {
        if (!s[a].length) continue;
        const ball = s[a][s[a].length - 1];
        for (let b = 0; b < s.length; ++b) {
          if (a === b || s[b].length >= capacity) continue;
          if (s[b].length && s[b][s[b].length - 1] !== ball) continue;
          const n = s.map((t) => [...t]);
          n[b].push(n[a].pop());
          const k = key(n);
          if (seen.has(k)) continue;
          seen.add(k);
          next.push({ tubes: n, from: node, move: [a, b] });
        }
      }
    }
    frontier = next;
  }
  throw new Error('the board cannot be sorted');
}

/// `map` after the move [from, to], or null when the move rule does not allow it.
export function applyMove(map, [from, to], capacity = 4) {
  const a = map[from], b = map[to];
  if (from === to || !a || !b || !a.length || b.length >= capacity) return null;
  if (b.length && b[b.length - 1] !== a[a.length - 1]) return null;
  const n = map.map((t) => [...t]);
  n[to].push(n[from].pop());
  return n;
}

const isBall = (s) => /(^|\/)Ball[^/]*$/.test(s.path);
const isTube = (s) => /\/Tube_[^/]*$/.test(s.path);

/// The board as the screen shows it: each ball picture goes to the tube picture nearest to
/// it, bottom ball first; balls that look alike have the same number. The tubes come in the
/// order of the layout's tap areas (the level's map). A ball lifted over its tube counts as
/// that tube's top ball.
export function boardOnScreen(layout) {
  const tubes = layout.sprites.filter(isTube);
  if (tubes.length !== layout.tapAreas.length)
    throw new Error(`${tubes.length} tube pictures for ${layout.tapAreas.length} tap areas`);
  const map = tubes.map(() => []);
  for (const ball of layout.sprites.filter(isBall)) {
    let best = 0;
    for (let i = 1; i < tubes.length; ++i)
      if (Math.hypot(tubes[i].x - ball.x, tubes[i].y - ball.y) <
          Math.hypot(tubes[best].x - ball.x, tubes[best].y - ball.y)) best = i;
    map[best].push(ball);
  }
  // Colours numbered in the order they first appear, tube by tube from the bottom.
  const colours = new Map();
  return map.map((t) => t.sort((p, q) => q.y - p.y).map((b) => {
    if (!colours.has(b.look)) colours.set(b.look, colours.size);
    return colours.get(b.look);
  }));
}

/// `map` with its colours numbered as boardOnScreen numbers what it sees.
export function renumbered(map) {
  const seen = new Map();
  return map.map((t) => t.map((c) => {
    if (!seen.has(c)) seen.set(c, seen.size);
    return seen.get(c);
  }));
}

/// The ball pictures, in creation order (the same ball keeps its place in the list).
export function balls(layout) {
  return layout.sprites.filter(isBall);
}

/// The picture of the paid hint's arrow, when it is shown.
export function hintArrow(layout) {
  return layout.sprites.find((s) => /(^|\/)HintArrow\/Arrow$/.test(s.path));
}

/// The shown buttons (those of lists left out, as lists clip them) that leave the game area
/// or cover one another: the same checks as the desktop's window-shape tests.
export function layoutFaults(layout) {
  const faults = [];
  const a = layout.area;
  const shown = layout.buttons.filter((b) => !b.inList && b.rect.w > 0 && b.rect.h > 0);
  for (const b of shown) {
    const r = b.rect;
    if (r.x < a.x - 0.5 || r.y < a.y - 0.5 || r.x + r.w > a.x + a.w + 0.5 || r.y + r.h > a.y + a.h + 0.5)
      faults.push(`${b.path} leaves the game area`);
  }
  for (let i = 0; i < shown.length; ++i) {
    for (let j = i + 1; j < shown.length; ++j) {
      const p = shown[i].rect, q = shown[j].rect;
      const w = Math.min(p.x + p.w, q.x + q.w) - Math.max(p.x, q.x);
      const h = Math.min(p.y + p.h, q.y + q.h) - Math.max(p.y, q.y);
      if (w > 0.5 && h > 0.5 && !nested(shown[i].path, shown[j].path))
        faults.push(`${shown[i].path} covers ${shown[j].path}`);
    }
  }
  return faults;
}

// A button inside another (a panel that is itself a button) does not count as covering it.
function nested(p, q) {
  return p.startsWith(q + '/') || q.startsWith(p + '/');
}
