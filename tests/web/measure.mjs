// The web build's figures, measured in headless Chromium on this machine
// (not a test: the targets are read by people). Prints what the page
// downloads (gzip), when the first frame came after navigation, the work
// per frame (wasm and canvas, without the waits) and the longest gaps
// between frames after the first second of a game, takes a screenshot at a
// phone's and at a desktop's size, then, in an 800 x 1000 viewport with the
// screen at 3x: the CPU of Chromium's renderer and GPU processes on the
// still main menu and in play against two bare pages (an empty animation
// frame loop, and one that puts a ready 240 x 320 picture on a canvas of
// the same size every frame), in interleaved rounds, and the time from a
// click's pointerdown to the first animation frame whose canvas shows the
// missile.
//   SKYFALL_WEB_BIN=<web build>/bin node measure.mjs [screenshot folder]
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { serve, launch, openGame, click, touch, sleep, desktop, tall } from './harness.mjs';

const bin = process.env.SKYFALL_WEB_BIN;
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

// Every process a browser started, by its type: its CPU seconds so far
// (every thread, the scheduler's own count).
function chromiumCpu(profile) {
  const parents = new Map(), lines = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(name, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      // Chromium rewrites its children's command lines as one line, spaced.
      lines.set(name, readFileSync(`/proc/${name}/cmdline`, 'utf8').split(/[\0 ]/));
    } catch { /* gone */ }
  }
  const root = [...lines].find(([, line]) => line.some((a) => a === `--user-data-dir=${profile}`) &&
                                             !line.some((a) => a.startsWith('--type=')));
  const ours = (pid) => pid === root?.[0] || (parents.has(pid) && pid !== '1' && ours(parents.get(pid)));
  const cpu = { renderer: 0, gpu: 0 };
  for (const [pid, line] of lines) {
    const type = line.find((a) => a.startsWith('--type='));
    const kind = type === '--type=renderer' ? 'renderer' : type === '--type=gpu-process' ? 'gpu' : null;
    if (!kind || !ours(pid)) continue;
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        cpu[kind] += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
      }
    } catch { /* gone */ }
  }
  return cpu;
}

// The renderer's and GPU process's share of one core over a few seconds,
// while `during` runs (or the page is left alone).
async function share(profile, seconds, during = () => sleep(seconds * 1000)) {
  const before = chromiumCpu(profile), from = performance.now();
  await during();
  const after = chromiumCpu(profile), lasted = (performance.now() - from) / 1000;
  return { renderer: 100 * (after.renderer - before.renderer) / lasted,
           gpu: 100 * (after.gpu - before.gpu) / lasted };
}

// Into a Survival game on Easy, through the menus by the mouse.
async function startSurvival(page) {
  await click(page, 120, 130);
  await sleep(800);
  await click(page, 120, 160);
  await sleep(800);
  await click(page, 120, 130);
  await sleep(1200);
}

// Taps high in the sky once no missile is in the band above the satellite
// (whose light is red too), and the time from each pointerdown to the first
// animation frame whose canvas shows more red there: the missile's tip.
async function clickToMissile(page, clicks) {
  await page.evaluate(() => {
    const area = document.getElementById('area');
    const context = document.getElementById('screen').getContext('2d');
    window.latency = { pressed: null, before: 0, red: 0, figures: [] };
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
      }
      requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  });
  for (let i = 0; i < clicks; i++) {
    await page.waitForFunction(() => window.latency.red <= 4 && window.latency.pressed === null,
                               null, { timeout: 5000 });
    await click(page, 120, 40);
    await sleep(300);
  }
  return page.evaluate(() => window.latency.figures);
}

const server = await serve(bin);
let browser = await launch();
try {
  const page = await browser.context.newPage();
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    await openGame(page, server.url);
    firsts.push(await page.evaluate(() => SkyfallPage.stats.firstFrame));
  }
  console.log(`first frame after navigation: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);
  await sleep(500);
  await page.screenshot({ path: path.join(shots, 'web-phone.png') });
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
  console.log(`work per frame in play: median ${percentile(play, 0.5).toFixed(2)} ms, ` +
              `p95 ${percentile(play, 0.95).toFixed(2)} ms, max ${Math.max(...play).toFixed(2)} ms`);
  console.log(`frame interval after the first second (menus and play): median ` +
              `${percentile(gaps, 0.5).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms`);
  await browser.close();

  browser = await launch(desktop);
  const window = await browser.context.newPage();
  await openGame(window, server.url);
  await sleep(500);
  await window.screenshot({ path: path.join(shots, 'web-desktop.png') });
  await browser.close();

  const folder = mkdtempSync(path.join(tmpdir(), 'skyfall-bare-'));
  for (const [name, html] of Object.entries(barePages)) writeFileSync(path.join(folder, name), html);
  const bare = await serve(folder);
  browser = await launch(tall);
  const figures = { empty: [], drawing: [], menu: [], play: [] };
  const seconds = 5;
  const latencies = [];
  try {
    for (let round = 0; round < 3; round++) {
      for (const name of ['empty', 'drawing']) {
        const page = await browser.context.newPage();
        await page.goto(bare.url.replace('skyfall.html', `${name}.html`));
        await sleep(1000);
        figures[name].push(await share(browser.profile, seconds));
        await page.close();
      }
      const page = await browser.context.newPage();
      await openGame(page, server.url);
      await sleep(1500);
      figures.menu.push(await share(browser.profile, seconds));
      await startSurvival(page);
      figures.play.push(await share(browser.profile, seconds, async () => {
        for (let i = 0; i < seconds * 1000 / 400; i++) {
          await click(page, 40 + (i * 37) % 160, 40 + (i * 53) % 100);
          await sleep(400);
        }
      }));
      latencies.push(...await clickToMissile(page, 10));
      await page.close();
    }
  } finally {
    await bare.close();
    rmSync(folder, { recursive: true, force: true });
  }
  const total = (f) => f.renderer + f.gpu;
  const line = (name) => `${name}: ${median(figures[name].map(total)).toFixed(2)} % of a core ` +
    `(renderer ${median(figures[name].map((f) => f.renderer)).toFixed(2)}, ` +
    `GPU process ${median(figures[name].map((f) => f.gpu)).toFixed(2)}; rounds ` +
    `${figures[name].map((f) => total(f).toFixed(2)).join(', ')})`;
  console.log(`CPU of the renderer and the GPU process, 800 x 1000, medians of 3 rounds of ${seconds} s:`);
  for (const name of ['empty', 'drawing', 'menu', 'play']) console.log(`  ${line(name)}`);
  const ratio = (a, b) => (median(figures[a].map(total)) / median(figures[b].map(total))).toFixed(2);
  console.log(`  still menu / empty loop: ${ratio('menu', 'empty')}; play / drawing page: ${ratio('play', 'drawing')}`);
  const sorted = [...latencies].sort((a, b) => a - b);
  console.log(`click to missile on the canvas (pointerdown to the animation frame that shows it): ` +
              `median ${median(latencies).toFixed(1)} ms, least ${sorted[0].toFixed(1)}, ` +
              `most ${sorted.at(-1).toFixed(1)}, ${latencies.length} clicks`);
} finally {
  await browser.close();
  await server.close();
}
