// The web build's figures, measured in a headless browser on this machine
// (not a test: the targets are read by people), Chromium unless
// SKYFALL_ENGINE names firefox or webkit. Prints what the page downloads
// (gzip), when the first frame came after navigation, the work per frame
// (wasm and canvas, without the waits) and the longest gaps between frames
// after the first second of a game, takes a screenshot at a phone's and at
// a desktop's size, then, in an 800 x 1000 viewport with the screen at 3x:
// the CPU of the browser's processes that draw the page on the still main
// menu and in play, with the idle beat and without it (?idle=0), against two
// bare pages (an empty animation frame loop, and one that puts a ready
// 240 x 320 picture on a canvas of the same size every frame), in
// interleaved rounds, with the game's wake-ups and the animation frames the
// page asked for; the time from the first click on the still menu to its
// change on the canvas, and from a click's pointerdown to the first
// animation frame whose canvas shows the missile.
//   SKYFALL_WEB_BIN=<web build>/bin node measure.mjs [screenshot folder]
// (webkit: under xvfb-run). With SKYFALL_BASELINE_BIN (another build's
// bin/), the first frames are timed in turns with that build's, and their
// ratio printed.
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { serve, launch, openGame, click, touch, sleep, waitFor, desktop, tall } from './harness.mjs';

const bin = process.env.SKYFALL_WEB_BIN;
const baselineBin = process.env.SKYFALL_BASELINE_BIN;
const engine = process.env.SKYFALL_ENGINE || 'chromium';
const shots = process.argv[2] || '.';
const files = ['skyfall.html', 'skyfall.js', 'skyfall.wasm', 'skyfall.data', 'manifest.webmanifest',
               'replays.css', 'icon.png', 'sw.js'];
let total = 0;
for (const name of files) {
  const bytes = readFileSync(path.join(bin, name));
  const gzip = gzipSync(bytes, { level: 9 }).length;
  total += gzip;
  console.log(`${name}: ${bytes.length} bytes, ${gzip} gzip`);
}
console.log(`download, gzip: ${(total / 1024).toFixed(1)} KB`);

const cpuName = () => readFileSync('/proc/cpuinfo', 'utf8').match(/model name\s*:\s*(.*)/)?.[1] ?? 'unknown processor';
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor(values.length * p)];
const median = (values) => percentile(values, 0.5);

// The bare pages, with their canvas where the game's sits in the viewport.
const CANVAS = '<canvas id="screen" width="240" height="320" style="position:absolute; left:40px; ' +
               'top:20px; width:720px; height:960px; image-rendering:pixelated"></canvas>';
const barePages = {
  'empty.html': `<body style="margin:0; background:#000">${CANVAS}<script>
    function frame() { requestAnimationFrame(frame); }
    requestAnimationFrame(frame);</script>`,
  // Two ready pictures, one put each frame: a canvas that changes every frame.
  'drawing.html': `<body style="margin:0; background:#000">${CANVAS}<script>
    const context = document.getElementById('screen').getContext('2d', { alpha: false });
    const pictures = [0, 1].map((n) => {
      const picture = new ImageData(240, 320);
      for (let i = 0; i < picture.data.length; i += 4) {
        picture.data[i] = (i >> 2) % 240; picture.data[i + 1] = n * 255; picture.data[i + 2] = 99;
        picture.data[i + 3] = 255;
      }
      return picture;
    });
    let n = 0;
    function frame() { context.putImageData(pictures[n++ & 1], 0, 0); requestAnimationFrame(frame); }
    requestAnimationFrame(frame);</script>`,
};

// The processes that draw a page, by the kind each engine names them:
// Chromium's renderer and GPU process; Firefox's content process and its
// parent, which composites; WebKitGTK's web process and the browser's own
// (UI) process, which shows what the web process drew.
const drawing = {
  chromium: (line) => (line.includes('--type=renderer') ? 'renderer' :
                       line.includes('--type=gpu-process') ? 'gpu' : null),
  firefox: (line) => (line.includes('-contentproc') ? (line.includes('tab') ? 'content' : null) :
                      /firefox/.test(line[0]) ? 'parent' : null),
  webkit: (line) => (/WebKitWebProcess/.test(line[0]) ? 'web' :
                     /MiniBrowser/.test(line[0]) ? 'ui' : null),
}[engine];

// The CPU seconds so far of every drawing process under the browser's root
// (every thread, the scheduler's own count), by kind.
function browserCpu(root) {
  const parents = new Map(), lines = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(name, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      // Chromium rewrites its children's command lines as one line, spaced.
      lines.set(name, readFileSync(`/proc/${name}/cmdline`, 'utf8').split(/[\0 ]/));
    } catch { /* gone */ }
  }
  const ours = (pid) => pid === String(root) || (parents.has(pid) && pid !== '1' && ours(parents.get(pid)));
  const cpu = {};
  for (const [pid, line] of lines) {
    const kind = drawing(line);
    if (!kind || !ours(pid)) continue;
    cpu[kind] ??= 0;
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        cpu[kind] += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
      }
    } catch { /* gone */ }
  }
  return cpu;
}

// Each drawing kind's share of one core over a few seconds, while `during`
// runs (or the page is left alone).
async function share(root, seconds, during = () => sleep(seconds * 1000)) {
  const before = browserCpu(root), from = performance.now();
  await during();
  const after = browserCpu(root), lasted = (performance.now() - from) / 1000;
  const shares = {};
  for (const kind of Object.keys(after)) shares[kind] = 100 * (after[kind] - (before[kind] ?? 0)) / lasted;
  return shares;
}

// The wake-ups of the game (its waits) and the animation frames the page
// asked for while `during` runs, a second's worth of each.
async function wakeUps(tab, during) {
  await tab.evaluate(() => {
    if (window.frameRequests !== undefined) return;
    window.frameRequests = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.frameRequests++;
      return ask(callback);
    };
  });
  const count = () => tab.evaluate(() => ({ waits: SkyfallPage.stats.frames.length, asked: window.frameRequests,
                                            at: performance.now() }));
  const before = await count();
  const result = await during();
  const after = await count();
  const seconds = (after.at - before.at) / 1000;
  return { result, waits: (after.waits - before.waits) / seconds, asked: (after.asked - before.asked) / seconds };
}

// From a click's pointerdown on a still screen to the first change the game
// puts on the canvas.
async function clickToChange(tab, x, y) {
  await tab.evaluate(() => {
    window.change = { pressed: null, shown: null };
    document.getElementById('area').addEventListener('pointerdown', (e) => {
      window.change.pressed ??= e.timeStamp;
    }, { capture: true, once: true });
    const present = SkyfallPage.present;
    SkyfallPage.present = function (...parts) {
      if (window.change.pressed !== null) window.change.shown ??= performance.now();
      return present.apply(this, parts);
    };
  });
  await click(tab, x, y);
  await waitFor(tab, 'the change', () => window.change.shown !== null);
  return tab.evaluate(() => window.change.shown - window.change.pressed);
}

// Into a Survival game on Easy, through the menus by the mouse; the first
// click's time to the menu's change.
async function startSurvival(tab) {
  const change = await clickToChange(tab, 120, 130);
  await sleep(800);
  await click(tab, 120, 160);
  await sleep(800);
  await click(tab, 120, 130);
  await sleep(1200);
  return change;
}

// Taps high in the sky once no missile is in the band above the satellite
// (whose light is red too), and the time from each pointerdown to the first
// animation frame whose canvas shows more red there: the missile's tip.
async function clickToMissile(tab, clicks) {
  await tab.evaluate(() => {
    const area = document.getElementById('area');
    const context = document.getElementById('screen').getContext('2d');
    window.latency = { pressed: null, before: 0, red: 0, figures: [], missed: 0 };
    const l = window.latency;
    area.addEventListener('pointerdown', (e) => { l.pressed = e.timeStamp; l.before = l.red; }, true);
    // Registered after the page's own, so it runs once the game has drawn.
    function look() {
      const band = context.getImageData(40, 200, 160, 116).data;
      l.red = 0;
      for (let i = 0; i < band.length; i += 4) l.red += band[i] > 180 && band[i + 1] < 80 && band[i + 2] < 80;
      if (l.pressed !== null && l.red >= l.before + 3) {
        l.figures.push(performance.now() - l.pressed);
        l.pressed = null;
      } else if (l.pressed !== null && performance.now() - l.pressed > 1000) {
        l.missed++;  // no missile: all of them in the air, or the game not playing
        l.pressed = null;
      }
      requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  });
  for (let i = 0; i < clicks; i++) {
    await waitFor(tab, 'a clear sky', () => window.latency.red <= 4 && window.latency.pressed === null);
    await click(tab, 120, 40);
    await sleep(300);
  }
  await waitFor(tab, 'the last missile', () => window.latency.pressed === null);
  return tab.evaluate(() => window.latency);
}

const server = await serve(bin);
const baseline = baselineBin && await serve(baselineBin);
let browser = await launch(engine);
try {
  const page = await browser.newTab();
  const firsts = [], baselineFirsts = [];
  for (let i = 0; i < (baseline ? 9 : 5); i++) {
    for (const [url, into] of baseline ? [[baseline.url, baselineFirsts], [server.url, firsts]] :
      [[server.url, firsts]]) {
      await openGame(page, url);
      into.push(await page.evaluate(() => SkyfallPage.stats.firstFrame));
    }
  }
  const listed = (times) => `${times.map((t) => t.toFixed(0)).join(', ')} ms, median ${median(times).toFixed(0)}`;
  console.log(`first frame after navigation: ${listed(firsts)}`);
  if (baseline) {
    console.log(`  baseline's, in turns: ${listed(baselineFirsts)}; ratio of medians ` +
                `${(median(firsts) / median(baselineFirsts)).toFixed(2)}`);
  }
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
  await window.close();
  await browser.close();

  const folder = mkdtempSync(path.join(tmpdir(), 'skyfall-bare-'));
  for (const [name, html] of Object.entries(barePages)) writeFileSync(path.join(folder, name), html);
  const bare = await serve(folder);
  browser = await launch(engine, tall);
  // The game with its idle beat, and with every animation frame drawn
  // however still the screen (?idle=0): the baseline.
  const modes = { '': 'idle beat', '?idle=0': 'every frame' };
  const figures = { empty: [], drawing: [] };
  const wakes = {}, changes = {}, latencies = {}, misses = {};
  for (const mode of Object.values(modes)) {
    for (const name of ['menu', 'play']) figures[`${name}, ${mode}`] = [];
    wakes[mode] = { menu: [], play: [] };
    changes[mode] = [];
    latencies[mode] = [];
    misses[mode] = 0;
  }
  const seconds = 5;
  let tab = null;
  const taps = async () => {
    for (let i = 0; i < seconds * 1000 / 400; i++) {
      await click(tab, 40 + (i * 37) % 160, 40 + (i * 53) % 100);
      await sleep(400);
    }
  };
  try {
    for (let round = 0; round < 3; round++) {
      for (const name of ['empty', 'drawing']) {
        tab = await browser.newTab();
        await tab.goto(`${bare.root}${name}.html`);
        await sleep(1000);
        figures[name].push(await share(browser.root, seconds));
        await tab.close();
      }
      for (const [query, mode] of Object.entries(modes)) {
        tab = await browser.newTab();
        await openGame(tab, server.url + query);
        await sleep(1500);
        const menu = await wakeUps(tab, () => share(browser.root, seconds));
        figures[`menu, ${mode}`].push(menu.result);
        wakes[mode].menu.push(menu);
        changes[mode].push(await startSurvival(tab));
        const play = await wakeUps(tab, () => share(browser.root, seconds, taps));
        figures[`play, ${mode}`].push(play.result);
        wakes[mode].play.push(play);
        const { figures: clicked, missed } = await clickToMissile(tab, 10);
        latencies[mode].push(...clicked);
        misses[mode] += missed;
        await tab.close();
      }
    }
  } finally {
    await bare.close();
    rmSync(folder, { recursive: true, force: true });
  }
  const kinds = [...new Set(Object.values(figures).flat().flatMap(Object.keys))];
  const total = (f) => kinds.reduce((sum, kind) => sum + (f[kind] ?? 0), 0);
  const of = (name, kind) => median(figures[name].map((f) => f[kind] ?? 0)).toFixed(2);
  const line = (name) => `${name}: ${median(figures[name].map(total)).toFixed(2)} % of a core ` +
    `(${kinds.map((kind) => `${kind} ${of(name, kind)}`).join(', ')}; rounds ` +
    `${figures[name].map((f) => total(f).toFixed(2)).join(', ')})`;
  console.log(`CPU of ${engine}'s drawing processes, 800 x 1000, medians of 3 rounds of ${seconds} s, ` +
              `${cpuName()}:`);
  for (const name of Object.keys(figures)) console.log(`  ${line(name)}`);
  const ratio = (a, b) => (median(figures[a].map(total)) / median(figures[b].map(total))).toFixed(2);
  const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return `median ${median(values).toFixed(1)} ms, least ${sorted[0].toFixed(1)}, most ${sorted.at(-1).toFixed(1)}`;
  };
  for (const mode of Object.values(modes)) {
    const rate = (place, what) => median(wakes[mode][place].map((w) => w[what])).toFixed(1);
    console.log(`${mode}: still menu / empty loop ${ratio(`menu, ${mode}`, 'empty')}; ` +
                `play / drawing page ${ratio(`play, ${mode}`, 'drawing')}; game wake-ups a second: ` +
                `still menu ${rate('menu', 'waits')}, play ${rate('play', 'waits')}; animation frames ` +
                `asked for a second: still menu ${rate('menu', 'asked')}, play ${rate('play', 'asked')}`);
    console.log(`  first click on a still menu to its change on the canvas (pointerdown to the first put): ` +
                `${spread(changes[mode])}, ${changes[mode].length} clicks`);
    console.log(`  click to missile on the canvas (pointerdown to the animation frame that shows it): ` +
                `${spread(latencies[mode])}, ${latencies[mode].length} clicks, ${misses[mode]} without a missile`);
  }
} finally {
  await browser.close();
  await server.close();
  await baseline?.close();
}
