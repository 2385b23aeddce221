// Where the tests find the built site, the shipped levels and the desktop program.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const SITE = resolve(process.env.TUBESORT_SITE || join(REPO, 'build', 'web', 'site'));
export const LEVELS = join(REPO, 'data', 'levels');
const DESKTOP = resolve(process.env.TUBESORT_DESKTOP || join(REPO, 'build', 'debug', 'app', 'tubesort'));

export function requireSite() {
  for (const f of ['index.html', 'tubesort.js', 'tubesort.wasm', 'sw.js', 'manifest.webmanifest'])
    if (!existsSync(join(SITE, f)))
      throw new Error(`the site in ${SITE} has no ${f}: run make web (or set TUBESORT_SITE)`);
  return SITE;
}

/// What the desktop program keeps after its bot has played `levels` levels from a fresh
/// folder: the stored values by key.
export function desktopAfterAutoplay(levels) {
  return desktopAfter(['--autoplay', String(levels)]);
}

/// The same after its bot has won today's daily puzzle from a fresh folder.
export function desktopAfterDaily() {
  return desktopAfter(['--autoplay-daily']);
}

function desktopAfter(args) {
  if (!existsSync(DESKTOP))
    throw new Error(`no desktop program at ${DESKTOP}: run make debug (or set TUBESORT_DESKTOP)`);
  const dir = mkdtempSync(join(tmpdir(), 'tubesort-desktop-'));
  try {
    execFileSync(DESKTOP, ['--headless', ...args, '--data-dir', dir],
      { stdio: 'ignore', timeout: 120_000 });
    const rows = execFileSync('python3', ['-c',
      'import json,sqlite3,sys; c=sqlite3.connect(sys.argv[1]);' +
      'print(json.dumps(dict(c.execute("select key, value from kv"))))', join(dir, 'settings.db')],
    { encoding: 'utf8' });
    return JSON.parse(rows);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
