// The web build's figures, measured in a headless browser on this machine
// (not a test: the targets are read by people), Chromium unless
// SKYFALL_ENGINE names firefox or webkit. Prints what the page
// downloads (gzip), when the first frame came after navigation, the work
// per frame (wasm and canvas, without the waits) and the longest gaps
// between frames after the first second of a game, and takes a screenshot
// at a phone's and at a desktop's size.
//   SKYFALL_WEB_BIN=<web build>/bin node measure.mjs [screenshot folder]
// (webkit: under xvfb-run)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { serve, launch, openGame, click, touch, sleep, desktop } from './harness.mjs';

const bin = process.env.SKYFALL_WEB_BIN;
const engine = process.env.SKYFALL_ENGINE || 'chromium';
const shots = process.argv[2] || '.';
const files = ['skyfall.html', 'skyfall.js', 'skyfall.wasm', 'skyfall.data', 'manifest.webmanifest',
               'icon.png', 'sw.js'];
let total = 0;
for (const name of files) {
  const bytes = readFileSync(path.join(bin, name));
  const gzip = gzipSync(bytes, { level: 9 }).length;
  total += gzip;
  console.log(`${name}: ${bytes.length} bytes, ${gzip} gzip`);
}
console.log(`download, gzip: ${(total / 1024).toFixed(1)} KB`);

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor(values.length * p)];

const server = await serve(bin);
let browser = await launch(engine);
try {
  const page = await browser.newTab();
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    await openGame(page, server.url);
    firsts.push(await page.evaluate(() => SkyfallPage.stats.firstFrame));
  }
  console.log(`first frame after navigation: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);
  await sleep(500);
  await page.screenshot(path.join(shots, `web-phone-${engine}.png`));
  // The first press makes the audio context, the menus slide, the game
  // starts: every frame after the first second counts.
  await click(page, 120, 130);
  await sleep(800);
  await click(page, 120, 160);
  await sleep(800);
  await click(page, 120, 190);   // Hard: the most on the screen
  await sleep(1800);
  const from = await page.evaluate(() => SkyfallPage.stats.frames.length);
  for (let i = 0; i < 20; i++) {
    await touch(page, 40 + (i * 37) % 160, 60 + (i * 53) % 160);
    await sleep(400);
  }
  const { frames, frameStarts: starts } = await page.evaluate(() => SkyfallPage.stats);
  const play = frames.slice(from);
  const after = starts.filter((t) => t - starts[0] > 1000);
  const gaps = after.slice(1).map((t, i) => t - after[i]);
  console.log(`frames in play: ${play.length} in ${((starts.at(-1) - starts[from]) / 1000).toFixed(1)} s`);
  const mean = play.reduce((a, b) => a + b, 0) / play.length;
  console.log(`work per frame in play: mean ${mean.toFixed(3)} ms, median ${percentile(play, 0.5).toFixed(2)} ms, ` +
              `p95 ${percentile(play, 0.95).toFixed(2)} ms, max ${Math.max(...play).toFixed(2)} ms`);
  console.log(`frame interval after the first second (menus and play): median ` +
              `${percentile(gaps, 0.5).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms`);
  await page.close();
  await browser.close();

  browser = await launch(engine, desktop);
  const window = await browser.newTab();
  await openGame(window, server.url);
  await sleep(500);
  await window.screenshot(path.join(shots, `web-desktop-${engine}.png`));
} finally {
  await browser.close();
  await server.close();
}
