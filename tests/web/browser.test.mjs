// The browser build played in a real browser: the first screen, real taps
// through to the board, a roll, a reload that finds the save; and a drive
// script the desktop program answers, replayed through the page.
//   cd tests/web && npm ci && node --test      (scripts/test runs it)
// DRESSUP_DESKTOP_PROGRAM names the desktop build's program for the replay.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { click, drive, launch, openGame, panels, runDesktop, scriptLines, serve, waitForPanels } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// Whether a sprite's picture was decoded yet depends on whether a frame drew
// it: the page draws every animation frame, the headless desktop only on
// request. Everything else must match.
function withoutDrawState(v) {
  if (Array.isArray(v)) return v.map(withoutDrawState);
  if (v && typeof v === 'object') {
    return Object.fromEntries(Object.entries(v).filter(([k]) => k !== 'decoded').map(([k, x]) => [k, withoutDrawState(x)]));
  }
  return v;
}

// What the page itself would get wrong: a script error, a file the server
// did not give (bundles, music), saves that IndexedDB refused.
function pageFaults(log) {
  const signs = ['pageerror', 'is not on the server', 'sprite bundle', 'cannot load music', 'IndexedDB', 'Aborted('];
  return log.filter((l) => signs.some((s) => l.includes(s)));
}

// The contact panel shows itself 3 s after start over the first screens;
// these tests are about other screens: the player chose "never" first.
async function noWelcome(page) {
  const r = await drive(page, { cmd: 'prefs', op: 'set', key: 'welcomeNeverTip', value: 1 });
  assert.ok(r.ok, JSON.stringify(r));
}

async function prefInt(page, key) {
  const r = await drive(page, { cmd: 'prefs', op: 'get', key });
  assert.ok(r.ok, JSON.stringify(r));
  return r.exists ? r.value : null;
}

test('a new player reaches the board with real taps, rolls, and a reload finds the save', async () => {
  // A context of its own: empty IndexedDB, as for a first visit.
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const { page, log, started } = await openGame(context, server.url, 'lang=English&seed=7');
    await noWelcome(page);
    // The first screen is the splash: its first frame, as the game logs it.
    await page.waitForFunction(() => window.__firstFrameMs !== undefined, null, { timeout: 30000 });
    console.log(`first frame ${await page.evaluate(() => window.__firstFrameMs)} ms after the page started`);
    const home = await waitForPanels(page, (p) => p.includes('DiceStartPanel'), 'the home screen', 30000);
    console.log(`home screen ${Date.now() - started} ms after navigation`);
    assert.deepEqual(home, ['DiceStartPanel'], log.join('\n'));

    await click(page, 'DiceStartPanel', 'BG/ToDice');
    await waitForPanels(page, (p) => p.includes('DicePanel') && !p.includes('DiceStartPanel'), 'the board');
    assert.equal(await prefInt(page, 'CurrentPos') ?? 1, 1);

    // Roll; a second tap during the die's animation must not roll again.
    await click(page, 'DicePanel', 'BG/DiceGO/GOButton');
    await page.waitForTimeout(300);
    await click(page, 'DicePanel', 'BG/DiceGO/GOButton');
    let pos = null;
    const end = Date.now() + 20000;
    while (Date.now() < end) {
      pos = await prefInt(page, 'CurrentPos');
      if (pos !== null && pos > 1) break;
      await page.waitForTimeout(100);
    }
    assert.ok(pos >= 3 && pos <= 7, `the first roll walks 2 to 6 cells, CurrentPos is ${pos}\n${log.join('\n')}`);
    const rolls = await prefInt(page, 'CollectData4');
    assert.equal(rolls, 1, 'one roll counted');

    // Everything acknowledged is written back within the save delay.
    const writes = await page.evaluate(() => Module.dressupSave.settled());
    assert.ok(writes >= 1, 'at least one write-back to IndexedDB');

    await page.reload();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
    await waitForPanels(page, (p) => p.length > 0, 'a screen after the reload');
    assert.equal(await prefInt(page, 'CurrentPos'), pos, 'the position survived the reload');
    assert.deepEqual(pageFaults(log), [], log.join('\n'));
  } finally {
    await context.close();
  }
});

test('the dress studio: a random outfit saved in the browser is there after a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const { page, log } = await openGame(context, server.url, 'lang=English&seed=7');
    await noWelcome(page);
    await waitForPanels(page, (p) => p.includes('DiceStartPanel'), 'the home screen', 30000);
    await click(page, 'DiceStartPanel', 'BG/Start');
    await waitForPanels(page, (p) => p.includes('DressPanel'), 'the dress studio');
    // The studio's first build on a new sign-in day shows the sign-in on top.
    await waitForPanels(page, (p) => p.includes('SigninPanel'), 'the sign-in over the studio');
    const closed = await drive(page, { cmd: 'tap', panel: 'SigninPanel', path: 'BG/Close' });
    assert.ok(closed.ok, `the sign-in's close button: ${JSON.stringify(closed)}`);
    await page.waitForTimeout(500);
    for (const path of ['UI/Random', 'UI/Save', 'UI/SaveTip/bg/Yes']) {
      const r = await drive(page, { cmd: 'tap', panel: 'DressPanel', path });
      assert.ok(r.ok, `${path}: ${JSON.stringify(r)}`);
      await page.waitForTimeout(300);
    }
    const saved = await drive(page, { cmd: 'files', dir: 'BodyDir' });
    assert.deepEqual(saved.files?.map((f) => f.name), ['BodySave_1.data'], JSON.stringify(saved));
    await page.reload();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
    await waitForPanels(page, (p) => p.length > 0, 'a screen after the reload');
    const after = await drive(page, { cmd: 'files', dir: 'BodyDir' });
    assert.deepEqual(after.files?.map((f) => [f.name, f.size]), saved.files.map((f) => [f.name, f.size]));
    assert.equal(await prefInt(page, 'BodySaveSum'), 1);
    assert.deepEqual(pageFaults(log), [], log.join('\n'));
  } finally {
    await context.close();
  }
});

test('a save made the moment before the page goes away is there when it comes back', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const { page } = await openGame(context, server.url, 'lang=English&seed=7');
    await noWelcome(page);
    await waitForPanels(page, (p) => p.length > 0, 'a first screen');
    await page.evaluate(() => Module.dressupSave.settled());
    for (const value of [41, 42]) {
      const set = await drive(page, { cmd: 'prefs', op: 'set', key: 'WebLeaveProbe', value });
      assert.ok(set.ok, JSON.stringify(set));
      // Well inside the write-back delay: only the save on leaving can keep it.
      await page.goto('about:blank');
      await page.goto(`${server.url}?lang=English&seed=7`);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
      await waitForPanels(page, (p) => p.length > 0, 'a first screen');
      assert.equal(await prefInt(page, 'WebLeaveProbe'), value);
    }
  } finally {
    await context.close();
  }
});

test('a second tab waits until the first is closed, then plays on from its save', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const first = await openGame(context, server.url, 'lang=English&seed=7');
    await noWelcome(first.page);
    await waitForPanels(first.page, (p) => p.length > 0, 'a first screen');
    assert.ok((await drive(first.page, { cmd: 'prefs', op: 'set', key: 'WebTabProbe', value: 7 })).ok);

    // Two tabs writing their own copies back would undo each other's play.
    const second = await context.newPage();
    await second.goto(`${server.url}?lang=English&seed=7`);
    await second.waitForFunction(() => typeof Module !== 'undefined' && Module.waitingForOtherTab === true);
    await second.waitForTimeout(500);
    assert.equal(await second.evaluate(() => Module.calledRun === true), false, 'the second tab must not start');
    assert.match(await second.textContent('#status'), /another tab/);

    await first.page.close();
    await second.waitForFunction(() => Module.calledRun === true, null, { timeout: 30000 });
    await waitForPanels(second, (p) => p.length > 0, 'a first screen in the second tab');
    assert.equal(await prefInt(second, 'WebTabProbe'), 7, 'the second tab reads what the first saved');
  } finally {
    await context.close();
  }
});

test('the page answers a desktop drive script as the desktop program does', async (t) => {
  const program = process.env.DRESSUP_DESKTOP_PROGRAM;
  if (!program) {
    t.skip('DRESSUP_DESKTOP_PROGRAM is not set');
    return;
  }
  const lines = scriptLines(readFileSync(new URL('./scripts/board.jsonl', import.meta.url), 'utf8'));
  const now = '2027-01-05 09:30:00';
  const data = mkdtempSync(path.join(os.tmpdir(), 'dressup-web-replay-'));
  let desktop;
  try {
    desktop = runDesktop(program, ['--data-dir', data, '--now', now, '--seed', '7', '--lang', 'English'], lines);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
  assert.equal(desktop.length, lines.length, 'the desktop answered every line');

  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const query = new URLSearchParams({ drive: '', now, seed: '7', lang: 'English' }).toString();
    const { page, log } = await openGame(context, server.url, query);
    for (let i = 0; i < lines.length; ++i) {
      const reply = await drive(page, JSON.parse(lines[i]));
      assert.deepEqual(withoutDrawState(reply), withoutDrawState(desktop[i]), `line ${i + 1}: ${lines[i]}\n${log.slice(-20).join('\n')}`);
    }
    assert.deepEqual(await panels(page), desktop.at(-2).panels.map((p) => p.name));
  } finally {
    await context.close();
  }
});
