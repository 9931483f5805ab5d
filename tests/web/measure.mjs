// Figures of the browser build in headless Chromium (not a test: timings on a
// shared machine are noisy). Prints one JSON object:
//   firstFrameMs    page start to the first drawn frame (the splash)
//   homeMs          navigation to the home screen being open
//   board           during a roll and walk on the board: frames, frame
//                   intervals (ms, from the page's animation frames) and the
//                   time the game's loop spent per frame (ms)
//   memory          the page's JavaScript heap and the wasm memory (MB)
//   usage: node measure.mjs [--size 540x960] [--seconds 6]
import { click, launch, openGame, serve, waitForPanels } from './harness.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const size = arg('size', '540x960');
const seconds = Number(arg('seconds', '6'));
const [w, h] = size.split('x').map(Number);

function stats(xs) {
  const s = [...xs].sort((a, b) => a - b);
  const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
  const mean = s.reduce((a, b) => a + b, 0) / (s.length || 1);
  return { n: s.length, mean: +mean.toFixed(2), p50: +q(0.5).toFixed(2), p95: +q(0.95).toFixed(2), max: +s.at(-1).toFixed(2) };
}

const server = await serve();
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: w, height: h } });
  // Time every animation-frame callback: the game's loop is one of them.
  await context.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.__frames = { recording: false, busy: [], stamps: [] };
    window.requestAnimationFrame = (cb) => raf((t) => {
      const t0 = performance.now();
      cb(t);
      if (window.__frames.recording) {
        window.__frames.busy.push(performance.now() - t0);
        window.__frames.stamps.push(t);
      }
    });
  });
  const { page, started } = await openGame(context, server.url, `lang=English&seed=7&size=${size}`);
  await page.waitForFunction(() => window.__firstFrameMs !== undefined, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.__firstFrameMs);
  await waitForPanels(page, (p) => p.includes('DiceStartPanel'), 'the home screen', 60000);
  const homeMs = Date.now() - started;
  await click(page, 'DiceStartPanel', 'BG/ToDice');
  await waitForPanels(page, (p) => p.includes('DicePanel') && !p.includes('DiceStartPanel'), 'the board');
  await page.waitForTimeout(1500);
  await page.evaluate(() => { window.__frames.recording = true; });
  await click(page, 'DicePanel', 'BG/DiceGO/GOButton');
  await page.waitForTimeout(seconds * 1000);
  const frames = await page.evaluate(() => { window.__frames.recording = false; return window.__frames; });
  const intervals = frames.stamps.slice(1).map((t, i) => t - frames.stamps[i]);
  const memory = await page.evaluate(() => ({
    jsHeapMB: performance.memory ? +(performance.memory.usedJSHeapSize / 1048576).toFixed(1) : null,
    wasmMB: typeof wasmMemory !== 'undefined' ? +(wasmMemory.buffer.byteLength / 1048576).toFixed(1) : null,
  }));
  console.log(JSON.stringify({ size, firstFrameMs, homeMs, board: { seconds, interval: stats(intervals), loop: stats(frames.busy) }, memory }, null, 1));
} finally {
  await browser.close();
  server.stop();
}
