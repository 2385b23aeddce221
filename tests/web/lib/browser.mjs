// Starts the machine's Chromium for the tests and benchmarks: headless, no traffic of its own,
// a profile folder the caller owns (so that a second start on the same folder is "the same
// browser, restarted").
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

/// The browser program: TUBESORT_CHROMIUM, else chromium (or chromium-browser) on PATH.
export function findChromium() {
  const set = process.env.TUBESORT_CHROMIUM;
  if (set) {
    try {
      accessSync(set, constants.X_OK);
      return set;
    } catch {
      throw new Error(`TUBESORT_CHROMIUM names '${set}', which is not a program`);
    }
  }
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium), nor TUBESORT_CHROMIUM set');
}

export function newProfile() {
  return mkdtempSync(join(tmpdir(), 'tubesort-browser-'));
}

export function removeProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

/// Starts the browser on `profile`. Window size only matters for the desktop sizes; the
/// tests set each page's viewport themselves.
export async function launch(profile, { width = 1366, height = 768 } = {}) {
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // WebGL in software where there is no GPU (CI), asked for rather than fallen back to.
    '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
  ];
  // The browser's sandbox refuses to run as root; as anyone else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    defaultViewport: null,
    protocolTimeout: 120_000,
  });
}
