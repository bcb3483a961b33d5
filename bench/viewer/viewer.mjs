// The replay viewer's figures in a headless browser (not a test: the
// targets are read by people): how long a seek to the last second of a
// replay takes, from near its start and, played again from the start, from
// its end; and how fast 1x and 8x play, from the viewer's own time bar.
//   SKYFALL_WEB_BIN=<web build>/bin SKYFALL_REPLAY=<replay> node viewer.mjs
// with SKYFALL_ENGINE (chromium, firefox or webkit) and ROUNDS (5).
import { readFileSync } from 'node:fs';
import { serve, launch, openGame, waitFor, sleep, desktop } from './harness.mjs';

const engine = process.env.SKYFALL_ENGINE || 'chromium';
const text = readFileSync(process.env.SKYFALL_REPLAY, 'utf8');
const rounds = Number(process.env.ROUNDS || 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A key of the viewer's, as its controls press it.
const steer = (tab, code) => tab.evaluate((code) => {
  document.querySelector(`#viewer [data-key="${code}"]`).click();
}, code);

// Milliseconds from asking for a seek to the time bar saying it is there.
const seek = (tab, target) => tab.evaluate((target) => new Promise((resolve) => {
  const bar = document.getElementById('viewer');
  const start = performance.now();
  const there = new MutationObserver(() => {
    const at = Number(bar.dataset.at);
    if (at >= target && at < target + 1000) {
      there.disconnect();
      resolve(performance.now() - start);
    }
  });
  there.observe(bar, { attributes: true });
  Module._skyfall_viewer_seek(target);
}), target);

// Game milliseconds played per real millisecond over `ms` of real time.
const rate = (tab, ms) => tab.evaluate((ms) => new Promise((resolve) => {
  const bar = document.getElementById('viewer');
  const told = [];
  const watch = new MutationObserver(() => told.push([Number(bar.dataset.at), performance.now()]));
  watch.observe(bar, { attributes: true });
  setTimeout(() => {
    watch.disconnect();
    const [first, last] = [told[0], told[told.length - 1]];
    resolve((last[0] - first[0]) / (last[1] - first[1]));
  }, ms);
}), ms);

const server = await serve(process.env.SKYFALL_WEB_BIN);
const browser = await launch(engine, desktop);
try {
  const tab = await browser.newTab();
  await openGame(tab, server.url);
  await tab.evaluate((text) => {
    const files = new DataTransfer();
    files.items.add(new File([text], 'ten-minutes.txt', { type: 'text/plain' }));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: files, cancelable: true }));
  }, text);
  await waitFor(tab, 'the viewer', () => !!document.getElementById('viewer')?.dataset.total, null, 15000);
  await steer(tab, 'Space');
  const total = Number(await tab.evaluate(() => document.getElementById('viewer').dataset.total));
  const last = total - (total % 1000 || 1000);
  const ahead = [], back = [];
  for (let round = 0; round < rounds; round++) {
    await seek(tab, 1000);
    ahead.push(await seek(tab, last));
    back.push(await seek(tab, last - 1000));
  }
  console.log(`${engine}: replay of ${(total / 60000).toFixed(1)} min; seek to ${last} ms, median of ${rounds}:` +
              ` from 1 s ${median(ahead).toFixed(0)} ms, from its end (played again from the start)` +
              ` ${median(back).toFixed(0)} ms`);
  await seek(tab, 1000);
  for (const [code, speed, ms] of [['Digit2', 1, 6000], ['Digit4', 8, 6000]]) {
    await steer(tab, code);
    await steer(tab, 'Space');
    const played = await rate(tab, ms);
    await steer(tab, 'Space');
    console.log(`${engine}: ${speed}x plays at ${played.toFixed(3)}x real time (${(100 * played / speed).toFixed(1)} %)`);
  }
} finally {
  await browser.close();
  await server.close();
}
