// The web build in a real headless browser, served from this machine: the
// picture, the stylus by mouse and by touch, the keys, the paced clock, the
// background, the end of the game, replays saved and watched, the page's
// notes, the loading bar, how to play, a file that does not load or never
// arrives and a second visit without the network.
//   node --test browser.test.mjs   with SKYFALL_ENGINE (chromium, firefox or
//   webkit), SKYFALL_WEB_BIN (the web build's bin/) and SKYFALL_HOST_BIN (a
//   host build's bin/, for game-sim)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, openGame, click, touch, cssPoint, screen, decodePng, sleep, waitFor } from './harness.mjs';

const engine = process.env.SKYFALL_ENGINE || 'chromium';
const webBin = process.env.SKYFALL_WEB_BIN;
const hostBin = process.env.SKYFALL_HOST_BIN;
// A replay recorded by the desktop game, where the desktop's tests made one.
const desktopReplay = process.env.SKYFALL_DESKTOP_REPLAY;
// The longest test takes about 5 s: one that takes four times that has hung.
const TEST = { timeout: 20000 };
let server, browser;

before(async () => {
  server = await serve(webBin);
  browser = await launch(engine);
}, { timeout: 30000 });

after(async () => {
  await browser?.close();
  await server?.close();
});

// game-sim with these arguments; what it printed. Its runs here play a few
// seconds of game time in a tenth of a second: one still running after 5 s
// has hung, and is stopped.
function gameSim(args, cwd) {
  return execFileSync(path.join(hostBin, 'game-sim'), args, { cwd, timeout: 5000 }).toString();
}

// game-sim's picture of the screen after a script.
function simShot(script) {
  const folder = mkdtempSync(path.join(tmpdir(), 'skyfall-web-'));
  const shot = path.join(folder, 'shot.png');
  writeFileSync(path.join(folder, 'script'), `${script}\nshot ${shot}\n`);
  gameSim([path.join(folder, 'script')], folder);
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
async function missileHull(tab) {
  const strip = await decodePng(tab, path.join(hostBin, 'missile.png'));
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

// game-sim's word on a replay file: what it printed, and its exit code.
function simReplay(text) {
  const folder = mkdtempSync(path.join(tmpdir(), 'skyfall-replay-'));
  const file = path.join(folder, 'replay.txt');
  writeFileSync(file, text);
  try {
    return { said: gameSim(['--replay', file]), status: 0 };
  } catch (e) {
    return { said: `${e.stdout}${e.stderr}`, status: e.status };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page's downloads are kept in the page instead: the name and the text
// of the last file a link offered.
function keepDownloads(tab) {
  return tab.evaluate(() => {
    window.skyfallSaved = null;
    HTMLAnchorElement.prototype.click = function () {
      const name = this.download;
      fetch(this.href).then((r) => r.text()).then((text) => { window.skyfallSaved = { name, text }; });
    };
  });
}

async function savedReplay(tab, button) {
  await keepDownloads(tab);
  await tab.clickElement(button);
  await waitFor(tab, 'the saved replay', () => window.skyfallSaved !== null);
  return tab.evaluate(() => window.skyfallSaved);
}

const frameCount = (tab) => tab.evaluate(() => SkyfallPage.stats.frames.length);

// The main menu's rows (a popup of three, 30 pixels apart around the middle),
// the pause menu's (two) and the main menu's with a game to resume (four).
const ROW = [130, 160, 190];
const PAUSE_ROW = [145, 175];
const RESUMABLE_ROW = [115, 145, 175, 205];
// Each menu slides out and the next in within 700 ms; the game screen takes
// over 310 ms after the difficulty.
const MENU_STEP = 800;

async function startSurvival(tab) {
  await click(tab, 120, ROW[0]);         // New game, by mouse
  await sleep(MENU_STEP);
  await touch(tab, 120, ROW[1]);         // Survival, by touch
  await sleep(MENU_STEP);
  await click(tab, 120, ROW[1]);         // Medium
  await sleep(MENU_STEP);
}

// A tab with the game at its main menu, the page's address asking `query`;
// closed after `use`.
async function withGame(use, query = '') {
  const tab = await browser.newTab();
  try {
    await openGame(tab, server.url + query);
    await use(tab);
  } finally {
    await tab.close();
  }
}

test(`${engine}: the main menu is game-sim's to the pixel`, TEST, () => withGame(async (tab) => {
  await sleep(1000);
  const shot = simShot('wait 1000');
  try {
    const expected = await decodePng(tab, shot.file);
    const actual = await screen(tab);
    assert.equal(changedPixels(expected, actual, 0, 0, 240, 320), 0);
    // The menu stands still: its frames are drawn but nothing is put on the canvas.
    const puts = await tab.evaluate(() => SkyfallPage.stats.puts);
    const ticks = await tab.evaluate(() => SkyfallPage.stats.ticks);
    await sleep(600);
    assert.ok((await tab.evaluate(() => SkyfallPage.stats.ticks) - ticks >>> 0) > 300, 'the game goes on');
    assert.equal(await tab.evaluate(() => SkyfallPage.stats.puts), puts);
  } finally {
    shot.remove();
  }
}));

test(`${engine}: taps lead through the menus into a game, where a tap fires, no key but Escape ` +
     'reaches it and Escape pauses it; its replay, saved from the page, matches in game-sim', TEST,
     () => withGame(async (tab) => {
  await sleep(500);
  const menu = await screen(tab);
  await startSurvival(tab);
  const game = await screen(tab);
  assert.ok(changedPixels(menu, game, 0, 0, 240, 320) > 240 * 320 / 4, 'the game screen took over');

  // A missile flies from the satellite to the tap: its sprite shows in the
  // sky on the way. It explodes there, or on an asteroid, with a bang.
  const hull = await missileHull(tab);
  const bangs = await tab.evaluate(() => SkyfallPage.stats.sounds);
  await touch(tab, 120, 200);
  let seen = null;
  for (const until = Date.now() + 400; !seen && Date.now() < until;) seen = findSprite(await screen(tab), hull);
  assert.ok(seen, 'the missile in flight');
  assert.ok(seen.y >= 190 && seen.y < 300, `the missile below the tap (at ${seen.x}, ${seen.y})`);
  await waitFor(tab, 'the bang', (n) => SkyfallPage.stats.sounds > n, bangs, 1000);

  const during = await savedReplay(tab, '#save');
  assert.match(during.name, /^skyfall-\d{8}-\d{6}\.txt$/);
  const sofar = simReplay(during.text);
  assert.match(sofar.said, /^replay ends early at .*: the file stops after this checkpoint; played up to its last checkpoint\nreplay matches: [1-9]\d* frames/);
  // Saving paused the game; back to it.
  await sleep(MENU_STEP);
  await click(tab, 120, PAUSE_ROW[0]);      // Resume
  await sleep(MENU_STEP);

  // The handheld's keys, which would end the game on the device.
  for (const key of ['ArrowDown', 'Enter', 'F1']) await tab.press(key);
  await sleep(300);
  assert.equal(await tab.evaluate(() => document.body.classList.contains('ended')), false,
               'the keys a player touches by habit leave the game alone');
  const playing = await screen(tab);
  await tab.press('Escape');
  await sleep(MENU_STEP);
  const paused = await screen(tab);
  assert.ok(changedPixels(playing, paused, 0, 0, 240, 320) > 0, 'the pause menu');
  await sleep(300);
  assert.equal(changedPixels(paused, await screen(tab), 0, 0, 240, 320), 0, 'the game waits behind it');
  await click(tab, 120, PAUSE_ROW[1]);      // Main menu
  await sleep(MENU_STEP);
  await click(tab, 120, RESUMABLE_ROW[3]);  // Exit
  await waitFor(tab, 'the end of the game', () => document.body.classList.contains('ended'));
  assert.equal(await tab.evaluate(() => document.querySelector('#ended button').textContent), 'Play again');
  const whole = await savedReplay(tab, '#save-ended');
  assert.match(whole.text, /\nend\n$/);
  assert.match(whole.text, / down:/, 'the taps are in it');
  assert.match(whole.text, / focuslost focusgained/, "Escape's pause is in it");
  const replayed = simReplay(whole.text);
  assert.equal(replayed.status, 0, replayed.said);
  assert.match(replayed.said, /^replay matches: [1-9]\d* frames, \d+ virtual ms, [1-9]\d* sounds\n$/);
  await tab.clickElement('#ended button');
  await waitFor(tab, 'a new game', () => !!(window.SkyfallPage && SkyfallPage.stats.firstFrame !== null &&
                                            !document.body.classList.contains('ended')));
}));

test(`${engine}: with keys=device in the address the handheld's keys are back: Escape ends a game`,
     TEST, () => withGame(async (tab) => {
  await sleep(500);
  await startSurvival(tab);
  await tab.press('Escape');
  await waitFor(tab, 'the end of the game', () => document.body.classList.contains('ended'));
}, '?keys=device'));

// With the handheld's keys, where Escape ends a game.
test(`${engine}: a handheld key with Ctrl, Alt or Meta held stays the browser's`, TEST,
     () => withGame(async (tab) => {
  await sleep(500);
  await startSurvival(tab);
  // Escape ends a game; held with a browser's modifier, it never reaches it.
  const press = (modifier) => tab.evaluate((held) => {
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { code: 'Escape', key: 'Escape', [held]: true }));
    }
  }, modifier);
  for (const modifier of ['ctrlKey', 'altKey', 'metaKey']) {
    await press(modifier);
    // The game has looked at its input many times over once ten more frames are drawn.
    await waitFor(tab, 'the game going on', (n) => SkyfallPage.stats.frames.length > n + 10, await frameCount(tab));
    assert.equal(await tab.evaluate(() => document.body.classList.contains('ended')), false, modifier);
  }
  await press('bubbles');
  await waitFor(tab, 'the end of the game', () => document.body.classList.contains('ended'));
}, '?keys=device'));

// The note's box, the screen's and the bar's, in CSS pixels, and whether the
// note covers any of the screen outside the bar; in the page's frame, where
// `framed`.
const noteOverlap = (tab, framed = false) => tab.evaluate((framed) => {
  const page = framed ? document.getElementById('game').contentWindow : window;
  const { innerWidth, innerHeight } = page;
  const rect = (id) => {
    const r = page.document.getElementById(id).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  };
  const note = rect('note'), screen = rect('screen'), bar = rect('controls');
  const cut = { left: Math.max(note.left, screen.left), top: Math.max(note.top, screen.top),
                right: Math.min(note.right, screen.right), bottom: Math.min(note.bottom, screen.bottom) };
  const overlaps = cut.right - cut.left > 0.5 && cut.bottom - cut.top > 0.5;
  const inBar = cut.left >= bar.left - 0.5 && cut.right <= bar.right + 0.5 && cut.top >= bar.top - 0.5 &&
                cut.bottom <= bar.bottom + 0.5;
  const inPage = note.left >= 0 && note.top >= 0 && note.right <= innerWidth + 0.5 &&
                 note.bottom <= innerHeight + 0.5 && note.right - note.left > 0;
  return { covers: overlaps && !inBar, inPage, note, screen, bar };
}, framed);

// Whether the page's screen stands still: a menu, a paused game.
const standingStill = (tab, what) => waitFor(tab, what, () => !SkyfallPage.moving());

test(`${engine}: "Save replay" during play pauses the game first, and at a menu says only that it ` +
     'saved; its note stays clear of the screen and goes when the game ends', TEST,
     () => withGame(async (tab) => {
  // The window has the focus, as under a window manager (WebKitGTK's has
  // none here): the game comes back to the front, paused.
  await tab.evaluate(() => { document.hasFocus = () => true; });
  await sleep(500);
  await standingStill(tab, 'the main menu standing still');
  const atTheMenu = await savedReplay(tab, '#save');
  assert.equal(await note(tab), `Saved ${atTheMenu.name}.`);
  await startSurvival(tab);
  const { name } = await savedReplay(tab, '#save');
  assert.equal(await note(tab), `Saved ${name}; the game is paused.`);
  const placed = await noteOverlap(tab);
  assert.ok(!placed.covers && placed.inPage, JSON.stringify(placed));
  // The pause menu, as the window leaving the front opens it, then its
  // "Main menu" (which offers to resume) and "Exit".
  await sleep(MENU_STEP);
  const paused = simShot('wait 500\ntap 120 130\nwait 800\ntap 120 160\nwait 800\ntap 120 160\nwait 800\n' +
                         'focus off\nfocus on\nwait 800');
  const menu = simShot('wait 500\ntap 120 130\nwait 800\ntap 120 160\nwait 800\ntap 120 160\nwait 800\n' +
                       'focus off\nfocus on\nwait 800\ntap 120 175\nwait 800');
  try {
    assert.equal(changedPixels(await decodePng(tab, paused.file), await screen(tab), 20, 131, 220, 189), 0,
                 'the pause menu');
    await standingStill(tab, 'the pause menu standing still');
    const whilePaused = await savedReplay(tab, '#save');
    assert.equal(await note(tab), `Saved ${whilePaused.name}.`);
    await touch(tab, 120, 175);
    await sleep(MENU_STEP);
    assert.equal(changedPixels(await decodePng(tab, menu.file), await screen(tab), 0, 0, 240, 320), 0,
                 'the main menu, with Resume');
  } finally {
    paused.remove();
    menu.remove();
  }
  await touch(tab, 120, 205);
  await waitFor(tab, 'the end of the game', () => document.body.classList.contains('ended'));
  assert.equal(await note(tab), '');
  const whole = await savedReplay(tab, '#save-ended');
  assert.match(whole.text, /focuslost[^]*focusgained/);
  assert.equal(simReplay(whole.text).status, 0);
  assert.equal(await note(tab), '', 'no note on the end page');
}));

// The sizes a window takes, down to the handheld's own: where the screen
// fills the page the note goes over the bar.
const WINDOWS = [[240, 320], [480, 640], [1280, 560], [1280, 682], [390, 844]];

test(`${engine}: a note never covers the screen, at any window size, and fades after about 5 s`,
     TEST, async () => {
  const tab = await browser.newTab();
  try {
    await tab.goto(`${server.root}frame.html`);
    await waitFor(tab, 'the first frame', () => {
      const page = document.getElementById('game').contentWindow;
      return !!(page.SkyfallPage && page.SkyfallPage.stats.firstFrame !== null);
    });
    const longest = 'Saved skyfall-20270102-101500-2.txt; the game is paused.';
    for (const [width, height] of WINDOWS) {
      await tab.evaluate(({ width, height }) => {
        Object.assign(document.getElementById('game').style, { width: `${width}px`, height: `${height}px` });
      }, { width, height });
      await waitFor(tab, `the screen placed in ${width} x ${height}`, ({ width, height }) => {
        const page = document.getElementById('game').contentWindow;
        const r = page.document.getElementById('screen').getBoundingClientRect();
        return page.innerWidth === width && page.innerHeight === height &&
               Math.abs(r.left - (width - r.right)) <= 1 && Math.abs(r.top - (height - r.bottom)) <= 1 &&
               r.left >= 0 && r.top >= 0;
      }, { width, height });
      await tab.evaluate((text) => document.getElementById('game').contentWindow.SkyfallReplays.say(text),
                         longest);
      const placed = await noteOverlap(tab, true);
      assert.ok(!placed.covers && placed.inPage, `${width} x ${height}: ${JSON.stringify(placed)}`);
    }
    const since = Date.now();
    await waitFor(tab, 'the note to fade',
                  () => document.getElementById('game').contentWindow.document.getElementById('note').hidden,
                  null, 8000);
    const shown = Date.now() - since;
    assert.ok(shown > 4500, `the note went after ${shown} ms`);
  } finally {
    await tab.close();
  }
});

test(`${engine}: saves are named to the second, a second save within it -2`, TEST, () => withGame(async (tab) => {
  const names = await tab.evaluate(() => [7, 7, 7, 8].map((second) =>
    SkyfallReplays.fileName(new Date(2027, 0, 2, 9, 5, second))));
  assert.deepEqual(names, ['skyfall-20270102-090507.txt', 'skyfall-20270102-090507-2.txt',
                           'skyfall-20270102-090507-3.txt', 'skyfall-20270102-090508.txt']);
}));

test(`${engine}: the fullscreen button says how to leave fullscreen`, TEST, () => withGame(async (tab) => {
  await tab.clickElement('#fullscreen');
  await waitFor(tab, 'fullscreen', () => !!document.fullscreenElement &&
                document.getElementById('fullscreen').textContent === 'Exit fullscreen');
  await tab.clickElement('#fullscreen');
  await waitFor(tab, 'the window again', () => !document.fullscreenElement &&
                document.getElementById('fullscreen').textContent === 'Fullscreen');
}));

test(`${engine}: the game plays every millisecond, as on the device and in game-sim`, TEST,
     () => withGame(async (tab) => {
  await sleep(500);
  await startSurvival(tab);
  const clock = () => tab.evaluate(() => ({ ticks: SkyfallPage.stats.ticks,
                                            sleeps: SkyfallPage.stats.sleeps,
                                            at: performance.now() }));
  const from = await clock();
  for (let i = 0; i < 6; i++) {
    await touch(tab, 40 + i * 30, 80);
    await sleep(250);
  }
  const to = await clock();
  // The clock moves one millisecond a sleep, and the loop updates once each
  // time it moved: one Update a millisecond, keeping up with real time.
  const played = (to.ticks - from.ticks) >>> 0;
  assert.equal(played, to.sleeps - from.sleeps);
  const real = to.at - from.at;
  assert.ok(Math.abs(played - real) < 50, `${played} ms played in ${real.toFixed(0)} ms`);
}));

// What the page has asked of the browser so far, and how often the game has
// waited (for a refresh, the idle beat or input) and how far its clock went.
function countFrameRequests(tab) {
  return tab.evaluate(() => {
    window.frameRequests = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.frameRequests++;
      return ask(callback);
    };
  });
}
const waking = (tab) => tab.evaluate(() => ({ asked: window.frameRequests, waits: SkyfallPage.stats.frames.length,
                                              ticks: SkyfallPage.stats.ticks }));

test(`${engine}: a still screen asks for no animation frame and wakes a few times a second; ` +
     'a tap brings back every frame at once', TEST, () => withGame(async (tab) => {
  await countFrameRequests(tab);
  // The menu slides in, stands still for a second, and the beat slows down.
  await sleep(2500);
  const still = await waking(tab);
  await sleep(1000);
  const later = await waking(tab);
  assert.equal(later.asked, still.asked, 'no animation frame asked for');
  const waits = later.waits - still.waits;
  assert.ok(waits >= 3 && waits <= 6, `${waits} wake-ups in a still second`);
  const played = (later.ticks - still.ticks) >>> 0;
  assert.ok(played > 700 && played < 1300, `the game's clock went on: ${played} ms`);
  // A tap beside the menu's rows is input all the same.
  await click(tab, 10, 10);
  await waitFor(tab, 'animation frames again', (n) => window.frameRequests > n + 10, later.asked, 1000);
}));

// Headless browsers never hide a tab by themselves, and WebKitGTK's window
// in a display without a window manager never has the focus: the page is
// told both, as a browser tells it when the tab goes to the background and
// comes back.
function setHidden(tab, hidden) {
  return tab.evaluate((value) => {
    document.hasFocus = () => !value;
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test(`${engine}: a hidden page draws nothing until it is shown again`, TEST, () => withGame(async (tab) => {
  await sleep(500);
  await startSurvival(tab);
  await setHidden(tab, true);
  await sleep(100);
  const hiddenFrames = await frameCount(tab);
  const hiddenPicture = await screen(tab);
  await sleep(500);
  assert.equal(await frameCount(tab), hiddenFrames, 'no frame while hidden');
  assert.equal(changedPixels(hiddenPicture, await screen(tab), 0, 0, 240, 320), 0);
  await setHidden(tab, false);
  await waitFor(tab, 'frames again', (n) => SkyfallPage.stats.frames.length > n + 10, hiddenFrames);
}));

// A file dropped on the page, as a file manager drops one. The page is
// marked, to tell it from the one a replay loads, and keeps the file.
function dropFile(tab, name, text) {
  return tab.evaluate(({ name, text }) => {
    window.skyfallDropped = true;
    window.skyfallFile = new File([text], name, { type: 'text/plain' });
    const files = new DataTransfer();
    files.items.add(window.skyfallFile);
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: files, cancelable: true }));
  }, { name, text });
}

const note = (tab) => tab.evaluate(() => (document.getElementById('note').hidden ? '' :
                                          document.getElementById('note').textContent));

// game-sim's recording of a short Survival game with two shots.
function simRecording(cut = 1) {
  const folder = mkdtempSync(path.join(tmpdir(), 'skyfall-record-'));
  try {
    writeFileSync(path.join(folder, 'script'), ['wait 400', 'tap 120 130', 'wait 700', 'tap 120 160',
      'wait 700', 'tap 120 160', 'wait 500', 'tap 60 150', 'wait 300', 'tap 180 200', 'wait 600', ''].join('\n'));
    gameSim(['--record', 'run.txt', 'script'], folder);
    const lines = readFileSync(path.join(folder, 'run.txt'), 'utf8').split('\n');
    return lines.slice(0, Math.round(lines.length * cut)).join('\n');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Drops the replay on the page, taps on the screen while it plays (taps the
// replay ignores) and returns what the page said at its end.
async function watched(tab, name, text) {
  await dropFile(tab, name, text);
  // The page starts again to play it: as long as a first load, on a loaded machine.
  await waitFor(tab, 'the replay', () => !window.skyfallDropped && document.body.classList.contains('watching'),
                null, 12000);
  await touch(tab, 120, 200);
  await waitFor(tab, 'the end of the replay', () => document.body.classList.contains('ended'), null, 12000);
  return tab.evaluate(() => document.getElementById('said').textContent);
}

test(`${engine}: a game-sim recording, dropped on the page, plays there and matches`, TEST,
     () => withGame(async (tab) => {
  const text = simRecording();
  const sim = simReplay(text);
  assert.match(sim.said, /^replay matches: /);
  assert.equal(await watched(tab, 'game-sim.txt', text), sim.said.trim());
  await tab.screenshot(path.join(tmpdir(), `skyfall-watched-${engine}.png`));
}));

test(`${engine}: a desktop recording plays in the page and matches`,
     { ...TEST, skip: !(desktopReplay && existsSync(desktopReplay)) && 'no desktop recording here' },
     () => withGame(async (tab) => {
  const text = readFileSync(desktopReplay, 'utf8');
  assert.match(await watched(tab, 'desktop.txt', text), /^replay matches: [1-9]\d* frames/);
}));

const viewer = (tab) => tab.evaluate(() => ({ ...document.getElementById('viewer')?.dataset }));

// The viewer's keys and controls steer a replay, and a replay sought back
// and forth is still checked to its end.
test(`${engine}: a watched replay pauses, speeds up and seeks by its keys and controls, and matches`,
     TEST, () => withGame(async (tab) => {
  const text = simRecording();
  const sim = simReplay(text);
  await dropFile(tab, 'viewer.txt', text);
  await waitFor(tab, 'the viewer', () => !window.skyfallDropped && !!document.getElementById('viewer')?.dataset.total);
  await tab.press('Space');
  await waitFor(tab, 'the pause', () => document.getElementById('viewer').dataset.paused === 'true');
  const paused = await viewer(tab);
  await sleep(300);
  assert.equal((await viewer(tab)).at, paused.at, 'paused, the replay stands still');
  await tab.clickElement('#viewer [data-key="Digit4"]');
  await waitFor(tab, 'the speed of 8x', () => document.getElementById('viewer').dataset.speed === '3');
  await tab.evaluate(() => {
    const time = document.querySelector('#viewer input');
    time.value = 2000;
    time.dispatchEvent(new Event('change'));
  });
  await waitFor(tab, 'the seek ahead', () => Number(document.getElementById('viewer').dataset.at) >= 2000);
  await tab.press('ArrowLeft');
  await waitFor(tab, 'the seek back', () => Number(document.getElementById('viewer').dataset.at) < 1000);
  assert.equal((await viewer(tab)).paused, 'true', 'a seek keeps the pause');
  await tab.press('Space');
  await waitFor(tab, 'the end of the replay', () => document.body.classList.contains('ended'));
  assert.equal(await tab.evaluate(() => document.getElementById('said').textContent), sim.said.trim());
  assert.equal(await tab.evaluate(() => document.getElementById('viewer')), null);
}));

test(`${engine}: a file that is not a replay, or of another version, gets a sentence and the menu back`,
     TEST, () => withGame(async (tab) => {
  for (const bad of [{ name: 'notes.txt', text: 'Dear diary, today the sky fell.\n' },
                     { name: 'future.txt', text: simRecording().replace(/^skyfall replay \d+/, 'skyfall replay 99') }]) {
    const sim = simReplay(bad.text);
    assert.equal(sim.status, 2, sim.said);
    const reason = sim.said.slice(sim.said.indexOf('replay.txt: ') + 'replay.txt: '.length).trim();
    await dropFile(tab, bad.name, bad.text);
    await waitFor(tab, 'the sentence', () => !window.skyfallDropped && !document.getElementById('note').hidden &&
                  SkyfallPage.stats.firstFrame !== null);
    assert.equal(await note(tab), `This file cannot be watched. skyfall: cannot replay ${bad.name}: ${reason}`);
    const frames = await frameCount(tab);
    await waitFor(tab, 'the game going on', (n) => SkyfallPage.stats.frames.length > n + 10, frames);
    assert.equal(await tab.evaluate(() => document.body.className), 'playing');
  }
}));

test(`${engine}: a replay cut short plays to its last checkpoint and says so`, TEST, () => withGame(async (tab) => {
  const text = simRecording(0.5);
  const sim = simReplay(text);
  assert.match(sim.said, /^replay ends early at /);
  assert.equal(await watched(tab, 'cut.txt', text), sim.said.trim());
}));

test(`${engine}: a file too large to watch is refused at once, the game going on`, TEST,
     () => withGame(async (tab) => {
  for (const [size, sentence] of [
    [5 * 1024 * 1024, 'huge.txt is 5.0 MB: a replay this page plays is at most 3.0 MB.'],
    [3 * 1024 * 1024 + 1, 'huge.txt is 3145729 bytes: a replay this page plays is at most 3145728 bytes.'],
  ]) {
    await dropFile(tab, 'huge.txt', 'x'.repeat(size));
    await waitFor(tab, 'the sentence', () => !document.getElementById('note').hidden);
    assert.equal(await note(tab), sentence);
    // Once the file is read, as the page would read it to play it, a file
    // taken would have been handed over by then.
    assert.deepEqual(await tab.evaluate(async () => {
      await window.skyfallFile.text();
      return [window.skyfallDropped, sessionStorage.getItem('skyfall-watch')];
    }), [true, null]);
    const frames = await frameCount(tab);
    await waitFor(tab, 'the game going on', (n) => SkyfallPage.stats.frames.length > n + 10, frames);
  }
}));

test(`${engine}: the folder's own address opens the game`, TEST, async () => {
  const tab = await browser.newTab();
  try {
    await openGame(tab, server.root);
    assert.match(await tab.evaluate(() => location.pathname), /\/skyfall\.html$/);
  } finally {
    await tab.close();
  }
});

// What the page's load did, recorded from its first line: the unhandled
// rejections, whether the progress bar showed when the document was in and
// how long after navigation, and every text the bar had.
const LOAD_RECORDER = `<script>
  window.skyfallLoad = { rejections: [], texts: [], shownAt: null };
  addEventListener('unhandledrejection', (e) => skyfallLoad.rejections.push(String(e.reason)));
  addEventListener('DOMContentLoaded', () => {
    const bar = document.getElementById('loading');
    if (getComputedStyle(bar).display !== 'none') skyfallLoad.shownAt = performance.now();
    new MutationObserver(() => {
      const text = document.getElementById('loaded-what').textContent;
      if (skyfallLoad.texts[skyfallLoad.texts.length - 1] !== text) skyfallLoad.texts.push(text);
    }).observe(bar, { subtree: true, childList: true, characterData: true });
  });
</script>`;

// The page's clock in the test's hands, from the page's first line:
// performance.now() runs ahead by what tick(ms) adds, and each tick runs
// the page's interval timers once, as that much time would.
const CLOCK = `<script>
  window.skyfallClock = (() => {
    const now = performance.now.bind(performance), every = setInterval.bind(window);
    const stop = clearInterval.bind(window), timers = new Map();
    let ahead = 0;
    performance.now = () => now() + ahead;
    window.setInterval = (run, ms, ...args) => {
      const id = every(run, ms, ...args);
      timers.set(id, () => run(...args));
      return id;
    };
    window.clearInterval = (id) => { timers.delete(id); stop(id); };
    return { tick(ms) { ahead += ms; [...timers.values()].forEach((run) => run()); } };
  })();
</script>`;

// A page whose game files are answered as `failures` says; closed after `use`.
async function withFailing(failures, use, head = LOAD_RECORDER) {
  const failing = await serve(webBin, failures, head);
  const tab = await browser.newTab();
  try {
    await tab.goto(failing.url);
    await use(tab, failing);
  } finally {
    await tab.close();
    await failing.close();
  }
}

const failedSentence = (tab) => tab.evaluate(() => {
  const p = document.querySelector('#failed p');
  return { text: p.textContent, shown: p.getClientRects().length > 0 };
});

// The sentence naming `file`, no unhandled rejection, and the game after
// "Try again" once the file comes.
async function namedAndRetried(tab, failing, file, sentence, ms) {
  await waitFor(tab, `the sentence naming ${file}`,
                (f) => document.querySelector('#failed p').textContent.includes(f), file, ms);
  assert.deepEqual(await failedSentence(tab), { text: sentence, shown: true });
  assert.deepEqual(await tab.evaluate(() => skyfallLoad.rejections), [], file);
  delete failing.failures[file];
  await tab.clickElement('#failed button');
  await waitFor(tab, 'the game after trying again',
                () => !!(window.SkyfallPage && SkyfallPage.stats.firstFrame !== null));
  assert.equal((await failedSentence(tab)).shown, false, file);
}

test(`${engine}: a file of the game that does not load is named on the page, with a way to try again`,
     TEST, async () => {
  for (const [file, answer, sentence] of [
    ['skyfall.data', 404, 'The game could not load: skyfall.data (404 Not Found).'],
    ['skyfall.wasm', 500, 'The game could not load: skyfall.wasm (500 Internal Server Error).'],
    ['skyfall.js', 404, 'The game could not load: skyfall.js (404 Not Found).'],
    ['skyfall.wasm', 'truncate', 'The game could not load: skyfall.wasm is damaged: it does not compile.']]) {
    await withFailing({ [file]: answer }, (tab, failing) => namedAndRetried(tab, failing, file, sentence));
  }
});

test(`${engine}: while the game loads, a bar shows its files' bytes as they come and the buttons wait`,
     TEST, () => withFailing({ 'skyfall.wasm': 'trickle', 'skyfall.data': 'trickle' }, async (tab) => {
  await waitFor(tab, 'part of skyfall.wasm', () => /skyfall\.wasm [1-9]\d* KB of/.test(
    document.getElementById('loaded-what').textContent));
  assert.deepEqual(await tab.evaluate(() => ['save', 'watch'].map((id) => document.getElementById(id).disabled)),
                   [true, true]);
  await waitFor(tab, 'the first frame', () => SkyfallPage.stats.firstFrame !== null);
  const load = await tab.evaluate(() => ({
    ...skyfallLoad, barShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
    canvasShown: getComputedStyle(document.getElementById('screen')).visibility === 'visible',
    disabled: ['save', 'watch'].map((id) => document.getElementById(id).disabled) }));
  assert.ok(load.shownAt !== null && load.shownAt < 100, `the bar shown at ${load.shownAt} ms`);
  const wasm = load.texts.map((text) => text.match(/skyfall\.wasm (\d+) KB of (\d+) KB/)).filter(Boolean);
  assert.ok(wasm.some(([, got, all]) => Number(got) > 0 && Number(got) < Number(all)), load.texts.join(' | '));
  assert.equal(load.texts[load.texts.length - 1], 'Starting...');
  assert.deepEqual([load.barShown, load.canvasShown, load.disabled], [false, true, [false, false]]);
  assert.deepEqual(load.rejections, []);
}));

// How to play: shown on a first visit (an origin of its own), put away for
// the visits after, and behind "?".
test(`${engine}: a first visit shows how to play, once, and "?" shows it again`, TEST,
     () => withFailing({}, async (tab, fresh) => {
  const panel = () => tab.evaluate(() => (document.getElementById('howto').hidden ? '' :
                                          document.getElementById('howto').textContent));
  const text = await panel();
  for (const told of [/tap the sky to fire/, /bottom left sets off a nuke/, /bottom right pauses/,
                      /Escape pauses/, /Save replay/, /Watch a replay/]) {
    assert.match(text, told);
  }
  await tab.clickElement('#howto-close');
  assert.equal(await panel(), '');
  await tab.goto(fresh.url);
  await waitFor(tab, 'the first frame', () => !!(window.SkyfallPage && SkyfallPage.stats.firstFrame !== null));
  assert.equal(await panel(), '');
  await tab.clickElement('#help');
  assert.match(await panel(), /How to play/);
  await tab.clickElement('#help');
  assert.equal(await panel(), '');
}));

// It stops the shared server: only tests with a server of their own follow.
test(`${engine}: a second visit plays with the server gone`, TEST,
     async () => {
  const tab = await browser.newTab();
  try {
    await openGame(tab, server.url);
    // The worker has kept every file once it is active.
    await waitFor(tab, 'the kept files', async () => {
      await navigator.serviceWorker.ready;
      return (await (await caches.open('skyfall')).keys()).length >= 6;
    });
    const url = server.url;
    await server.close();
    server = null;
    await openGame(tab, url);
  } finally {
    await tab.close();
  }
});

// A download that stops moving is named once 15 s have gone by on the
// page's clock, not before. After the second visit: in WebKitGTK the page's
// kept files were found empty after it (a held download in the same
// browser; the cause is WebKitGTK's).
test(`${engine}: a file of the game that never arrives is named after 15 s, with a way to try again`,
     TEST, () => withFailing({ 'skyfall.wasm': 'stall' }, async (tab, failing) => {
  for (const until = Date.now() + 5000; !failing.served.includes('skyfall.wasm'); await sleep(25)) {
    assert.ok(Date.now() < until, 'skyfall.wasm was never asked for');
  }
  await tab.evaluate(() => skyfallClock.tick(14000));
  assert.equal((await failedSentence(tab)).shown, false, 'named after 14 s');
  await tab.evaluate(() => skyfallClock.tick(2000));
  await namedAndRetried(tab, failing, 'skyfall.wasm', 'skyfall.wasm is not arriving: check the connection.');
}, LOAD_RECORDER + CLOCK));

// More input than a second of a replay holds (16000), as a page's script
// can queue it: a press, moves and its lift, 9000 of them for each half
// second, which the page's clock (put ahead, less than a stall at a time)
// has the game play back to back; until the page's note names the cap, for
// at most 12 s. What the note says then.
async function floodToTheCap(tab) {
  const at = await cssPoint(tab, 180, 200);
  return tab.evaluate(async ({ x, y }) => {
    const area = document.getElementById('area');
    area.setPointerCapture = () => {};  // a made-up pointer cannot be captured
    const send = (type, i) => area.dispatchEvent(new PointerEvent(type, {
      pointerId: 9, isPrimary: true, button: 0, clientX: x + (i % 40), clientY: y + (i % 60) }));
    const note = document.getElementById('note');
    const played = (from) => ((SkyfallPage.stats.ticks - from) >>> 0) >= 500;
    for (const until = Date.now() + 12000; Date.now() < until && !/reached its cap/.test(note.textContent);) {
      send('pointerdown', 0);
      for (let i = 1; i < 8999; i++) send('pointermove', i);
      send('pointerup', 0);
      const from = SkyfallPage.stats.ticks;
      skyfallClock.tick(500);
      while (!played(from) && Date.now() < until) await new Promise((resume) => setTimeout(resume, 5));
    }
    return note.hidden ? '' : note.textContent;
  }, at);
}

// After the second visit: in WebKitGTK, run before it (after the tests
// above it), this test left the second visit waiting in vain for the
// worker's kept files; why was not found.
test(`${engine}: a game recorded up to the page's cap says so, and its replay, saved during play or ` +
     'at the end, holds every second up to the cap and plays in game-sim', TEST,
     () => withFailing({}, async (tab, fresh) => {
  const cap = 3 * 1024 * 1024;
  await openGame(tab, fresh.url);
  await sleep(500);
  await startSurvival(tab);
  // As under a window manager: the game comes back to the front after a save.
  await tab.evaluate(() => { document.hasFocus = () => true; });
  assert.match(await floodToTheCap(tab),
               new RegExp(`^the replay reached its cap of ${cap} bytes at \\d+ ms: the rest of the run is not recorded$`));
  const during = await savedReplay(tab, '#save');
  // Short of the cap by less than the second that did not fit (at most
  // 16000 inputs of 13 bytes), cut after that second's checkpoint, with no
  // end mark: the game went on.
  const size = Buffer.byteLength(during.text);
  assert.ok(size <= cap && size > cap - 256 * 1024, `${size} bytes`);
  assert.match(during.text, /\nc \d+ \d+ [0-9a-f]{16} \d+ [0-9a-f]{16}\n$/);
  const sim = simReplay(during.text);
  assert.equal(sim.status, 0, sim.said);
  assert.match(sim.said, /^replay ends early at .*: the file stops after this checkpoint; played up to its last checkpoint\n/);
  assert.match(sim.said, /\nreplay matches: [1-9]\d* frames/);
  await sleep(MENU_STEP);
  await click(tab, 120, PAUSE_ROW[1]);      // Main menu
  await sleep(MENU_STEP);
  await click(tab, 120, RESUMABLE_ROW[3]);  // Exit
  await waitFor(tab, 'the end of the game', () => document.body.classList.contains('ended'));
  assert.equal((await savedReplay(tab, '#save-ended')).text, during.text, 'nothing after the cap');
}, CLOCK));
