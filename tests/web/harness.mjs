// What the browser tests and the measurements share: a loopback server for
// the web build, the system's Chromium (playwright downloads none), and the
// game's page seen in device pixels.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the folder on 127.0.0.1 at a free port; every request is counted.
// A file named in `failures` is answered with its status instead, for as
// long as it stays there.
export async function serve(folder, failures = {}) {
  const served = [];
  const server = createServer(async (request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'skyfall.html';
    if (failures[name]) {
      response.writeHead(failures[name]);
      response.end();
      return;
    }
    try {
      const body = await readFile(path.join(folder, name));
      served.push(name);
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/skyfall.html`,
    served,
    failures,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

// The two sizes the page is looked at in: a phone held upright, and a
// desktop browser window.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                       isMobile: true };
export const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
// Where the costs are measured: the screen at a whole 3x.
export const tall = { viewport: { width: 800, height: 1000 }, deviceScaleFactor: 1 };

// Headless, offline from everything but our server, in a profile of its own.
export async function launch(device = phone) {
  const profile = mkdtempSync(path.join(tmpdir(), 'skyfall-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args, ...device,
  });
  return {
    context,
    profile,
    close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

// Loads the game and waits for its first frame.
export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.SkyfallPage && SkyfallPage.stats.firstFrame !== null);
}

// The page position (CSS pixels) of the middle of a device pixel.
export async function cssPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 240, y: box.y + (y + 0.5) * box.height / 320 };
}

export async function click(page, x, y) {
  const at = await cssPoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

export async function touch(page, x, y) {
  const at = await cssPoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// Bytes from the page, as base64: a plain array would be slow to cross.
const fromPage = (base64) => Buffer.from(base64, 'base64');
const toBase64 = `(bytes) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}`;

// The device screen as the page shows it: 240 x 320 RGBA bytes.
export async function screen(page) {
  return fromPage(await page.evaluate(`(${toBase64})(
    document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320).data)`));
}

// A PNG decoded by the browser without colour conversion: RGBA bytes.
export async function decodePng(page, file) {
  const base64 = (await readFile(file)).toString('base64');
  return fromPage(await page.evaluate(`(async () => {
    const blob = await (await fetch('data:image/png;base64,${base64}')).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return (${toBase64})(context.getImageData(0, 0, bitmap.width, bitmap.height).data);
  })()`));
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
