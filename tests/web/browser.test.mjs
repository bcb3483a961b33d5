// The web build in a real headless Chromium, served from this machine:
// the picture, the stylus by mouse and by touch, the keys, the background,
// the end of the game and a second visit without the network.
//   node --test browser.test.mjs   with SKYFALL_WEB_BIN (the web build's
//   bin/) and SKYFALL_HOST_BIN (a host build's bin/, for game-sim)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, openGame, click, touch, screen, decodePng, sleep } from './harness.mjs';

const webBin = process.env.SKYFALL_WEB_BIN;
const hostBin = process.env.SKYFALL_HOST_BIN;
let server, browser;

before(async () => {
  server = await serve(webBin);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// game-sim's picture of the screen after a script.
function simShot(script) {
  const folder = mkdtempSync(path.join(tmpdir(), 'skyfall-web-'));
  const shot = path.join(folder, 'shot.png');
  writeFileSync(path.join(folder, 'script'), `${script}\nshot ${shot}\n`);
  execFileSync(path.join(hostBin, 'game-sim'), [path.join(folder, 'script')], { cwd: folder });
  return { file: shot, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

function changedPixels(before, after, left, top, right, bottom) {
  let changed = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = (y * 240 + x) * 4;
      if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) changed++;
    }
  }
  return changed;
}

// The missile's tip, hull and blue band, the same in every frame of its
// strip (the strip's first column is a marker, black is clear): the pixels
// that show a missile on the screen.
async function missileHull(page) {
  const strip = await decodePng(page, path.join(hostBin, 'missile.png'));
  const hull = [];
  for (let y = 0; y < 8; y++) {
    for (let x = 1; x < 8; x++) {
      const i = (y * 8 + x) * 4;
      if (strip[i] || strip[i + 1] || strip[i + 2]) hull.push({ x, y, rgb: [...strip.subarray(i, i + 3)] });
    }
  }
  return hull;
}

// Where the sprite's pixels all show (within RGB565's steps) below the
// head-up display, or null.
function findSprite(picture, sprite) {
  const near = (i, rgb) => Math.abs(picture[i] - rgb[0]) < 8 && Math.abs(picture[i + 1] - rgb[1]) < 4 &&
                           Math.abs(picture[i + 2] - rgb[2]) < 8;
  for (let y = 20; y < 320 - 10; y++) {
    for (let x = 0; x < 240 - 8; x++) {
      if (sprite.every((p) => near(((y + p.y) * 240 + x + p.x) * 4, p.rgb))) return { x, y };
    }
  }
  return null;
}

const frameCount = (page) => page.evaluate(() => SkyfallPage.stats.frames.length);

// The main menu's rows (a popup of three, 30 pixels apart around the middle).
const ROW = [130, 160, 190];
// Each menu slides out and the next in within 700 ms; the game screen takes
// over 310 ms after the difficulty.
const MENU_STEP = 800;

async function startSurvival(page) {
  await click(page, 120, ROW[0]);         // New game, by mouse
  await sleep(MENU_STEP);
  await touch(page, 120, ROW[1]);         // Survival, by touch
  await sleep(MENU_STEP);
  await click(page, 120, ROW[1]);         // Medium
  await sleep(MENU_STEP);
}

test('the main menu is game-sim\'s to the pixel', async () => {
  const page = await browser.context.newPage();
  await openGame(page, server.url);
  await sleep(1000);
  const shot = simShot('wait 1000');
  try {
    const expected = await decodePng(page, shot.file);
    const actual = await screen(page);
    assert.equal(changedPixels(expected, actual, 0, 0, 240, 320), 0);
    // The menu stands still: its frames are drawn but nothing is put on the canvas.
    const puts = await page.evaluate(() => SkyfallPage.stats.puts);
    const frames = await frameCount(page);
    await sleep(300);
    assert.ok(await frameCount(page) > frames + 5, 'the game goes on');
    assert.equal(await page.evaluate(() => SkyfallPage.stats.puts), puts);
  } finally {
    shot.remove();
    await page.close();
  }
});

test('taps lead through the menus into a game, where a tap fires and Escape ends it', async () => {
  const page = await browser.context.newPage();
  await openGame(page, server.url);
  await sleep(500);
  const menu = await screen(page);
  await startSurvival(page);
  const game = await screen(page);
  assert.ok(changedPixels(menu, game, 0, 0, 240, 320) > 240 * 320 / 4, 'the game screen took over');

  // A missile flies from the satellite to the tap: its sprite shows in the
  // sky on the way. It explodes there, or on an asteroid, with a bang.
  const hull = await missileHull(page);
  const bangs = await page.evaluate(() => SkyfallPage.stats.sounds);
  await touch(page, 120, 200);
  let seen = null;
  for (let i = 0; i < 20 && !seen; i++, await sleep(10)) seen = findSprite(await screen(page), hull);
  assert.ok(seen, 'the missile in flight');
  assert.ok(seen.y >= 190 && seen.y < 300, `the missile below the tap (at ${seen.x}, ${seen.y})`);
  await page.waitForFunction((n) => SkyfallPage.stats.sounds > n, bangs, { timeout: 1000 });

  await page.keyboard.press('Escape');
  await page.waitForSelector('#ended button', { state: 'visible' });
  assert.equal(await page.locator('#ended button').textContent(), 'Play again');
  await page.locator('#ended button').click();
  await page.waitForFunction(() => window.SkyfallPage && SkyfallPage.stats.firstFrame !== null);
  await page.close();
});

test('the game plays every millisecond, as on the device and in game-sim', async () => {
  const page = await browser.context.newPage();
  await openGame(page, server.url);
  await sleep(500);
  await startSurvival(page);
  const clock = () => page.evaluate(() => ({ ticks: SkyfallPage.stats.ticks,
                                             sleeps: SkyfallPage.stats.sleeps,
                                             at: performance.now() }));
  const from = await clock();
  for (let i = 0; i < 6; i++) {
    await touch(page, 40 + i * 30, 80);
    await sleep(250);
  }
  const to = await clock();
  // The clock moves one millisecond a sleep, and the loop updates once each
  // time it moved: one Update a millisecond, keeping up with real time.
  const played = (to.ticks - from.ticks) >>> 0;
  assert.equal(played, to.sleeps - from.sleeps);
  const real = to.at - from.at;
  assert.ok(Math.abs(played - real) < 50, `${played} ms played in ${real.toFixed(0)} ms`);
  await page.close();
});

// Headless Chromium never hides a tab by itself: the page is told so, as a
// browser tells it when the tab goes to the background.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page draws nothing until it is shown again', async () => {
  const page = await browser.context.newPage();
  await openGame(page, server.url);
  await sleep(500);
  await startSurvival(page);
  await setHidden(page, true);
  await sleep(100);
  const hiddenFrames = await frameCount(page);
  const hiddenPicture = await screen(page);
  await sleep(500);
  assert.equal(await frameCount(page), hiddenFrames, 'no frame while hidden');
  assert.equal(changedPixels(hiddenPicture, await screen(page), 0, 0, 240, 320), 0);
  await setHidden(page, false);
  await page.waitForFunction((n) => SkyfallPage.stats.frames.length > n + 10, hiddenFrames);
  await page.close();
});

test('a second visit plays with the server gone', async () => {
  const page = await browser.context.newPage();
  await openGame(page, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker has kept every file once it is active.
  await page.waitForFunction(async () => (await (await caches.open('skyfall')).keys()).length >= 6);
  const url = server.url;
  await server.close();
  server = null;
  await openGame(page, url);
  await page.close();
});

test('a file of the game that does not load is named on the page, with a way to try again', async () => {
  for (const [file, status, reason] of [['skyfall.data', 404, 'Not Found'],
                                        ['skyfall.wasm', 500, 'Internal Server Error'],
                                        ['skyfall.js', 404, 'Not Found']]) {
    const failing = await serve(webBin, { [file]: status });
    const page = await browser.context.newPage();
    await page.goto(failing.url);
    const said = page.locator('#failed p');
    await page.waitForFunction((f) => document.querySelector('#failed p').textContent.includes(f), file);
    assert.equal(await said.textContent(), `The game could not load: ${file} (${status} ${reason}).`);
    assert.ok(await said.isVisible(), file);
    delete failing.failures[file];
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.waitForFunction(() => window.SkyfallPage && SkyfallPage.stats.firstFrame !== null);
    assert.ok(!(await said.isVisible()), file);
    await page.close();
    await failing.close();
  }
});
