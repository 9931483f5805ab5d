// The browser build under test: the page served on 127.0.0.1 by
// scripts/web-serve.py, played in Debian's Chromium (never a downloaded
// browser) through playwright-core, WebGL drawn by SwiftShader.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.DRESSUP_WEB_PAGE || path.join(repoRoot, 'build-web/page');

// Chromium from DRESSUP_CHROMIUM or the PATH (chromium, then chromium-browser).
export function findChromium() {
  if (process.env.DRESSUP_CHROMIUM) return process.env.DRESSUP_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const r = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (r.status === 0 && r.stdout.trim()) return r.stdout.trim();
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs Debian\'s), or set DRESSUP_CHROMIUM');
}

// Starts the page's server on a free port; resolves to { url, stop }.
export function serve() {
  if (!existsSync(path.join(pageDir, 'index.html'))) {
    throw new Error(`no page in ${pageDir}: build it first (scripts/web --build)`);
  }
  const child = spawn('python3', [path.join(repoRoot, 'scripts/web-serve.py'), '--root', pageDir, '--port', '0'], {
    env: { ...process.env, DRESSUP_WEB_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`web-serve exited (${code}) before serving`)));
  });
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: [
      // WebGL without a GPU.
      '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Nothing reaches out to the network (the machine may have none).
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic',
      // The page keeps its animation frames while the browser is headless.
      '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
}

// A page of the game with its log collected; `query` is the address's options.
export async function openGame(context, url, query = '') {
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  const started = Date.now();
  await page.goto(url + (query ? `?${query}` : ''));
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, null, { timeout: 60000 });
  return { page, log, started };
}

// One drive command through the page.
export async function drive(page, command) {
  return page.evaluate((c) => Module.dressupDrive(c), command);
}

// Open panels' names.
export async function panels(page) {
  const r = await drive(page, { cmd: 'panels' });
  if (!r.ok) throw new Error(`panels: ${JSON.stringify(r)}`);
  return r.panels.map((p) => p.name);
}

// Waits (in real time) until `pred(panelNames)` holds.
export async function waitForPanels(page, pred, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last = [];
  while (Date.now() < end) {
    last = await panels(page);
    if (pred(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; open panels: ${JSON.stringify(last)}`);
}

// A real mouse click on the page at the centre of a game object (drive query
// gives its position in screen pixels, origin bottom-left).
export async function click(page, panel, objectPath) {
  const q = await drive(page, { cmd: 'query', panel, path: objectPath });
  if (!q.ok || !q.exists) throw new Error(`${panel}/${objectPath}: ${JSON.stringify(q)}`);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
  });
  const [sx, sy] = q.screenPosition;
  const x = box.left + (sx / box.w) * box.width;
  const y = box.top + ((box.h - sy) / box.h) * box.height;
  await page.mouse.click(x, y);
  return { x, y };
}

// Lines of a drive script: one JSON command per line, '#' starts a comment.
export function scriptLines(text) {
  return text.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
}

// Runs a drive script through the desktop program (headless, drive mode).
export function runDesktop(program, args, lines) {
  const r = spawnSync(program, ['--headless', '--drive', ...args], {
    input: lines.join('\n') + '\n',
    encoding: 'utf8',
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy', ASAN_OPTIONS: process.env.ASAN_OPTIONS || 'detect_leaks=0' },
    timeout: 120000,
    maxBuffer: 64 << 20,
  });
  if (r.error) throw r.error;
  return r.stdout.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}
