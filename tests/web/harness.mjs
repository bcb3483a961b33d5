// What the browser tests and the measurements share: a loopback server for
// the web build, the system's browsers (none is downloaded) behind one small
// interface, and the game's page seen in device pixels.
//
// The engines and their clients: Chromium and Firefox ESR through
// puppeteer-core (Chromium over its DevTools protocol, Firefox over WebDriver
// BiDi), WebKitGTK's MiniBrowser through WebKitWebDriver and
// selenium-webdriver (W3C WebDriver). Every wait here is bounded: a page
// that hangs fails the test within seconds.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer as netServer } from 'node:net';
import { tmpdir } from 'node:os';
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key, Origin } from 'selenium-webdriver';
import input from 'selenium-webdriver/lib/input.js';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.css': 'text/css',
};

// How a file named in `failures` is answered (a number is a status, and
// 'truncate' cuts the file to its first half): never, or a quarter at a
// time, 300 ms apart, as a slow link brings it.
const answers = {
  stall: () => {},
  truncate: (response, body) => response.end(body),
  trickle: (response, body) => {
    const quarter = Math.ceil(body.length / 4);
    const part = (i) => {
      if (response.destroyed) return;
      if (i === 4) response.end();
      else response.write(body.subarray(i * quarter, (i + 1) * quarter), () => setTimeout(part, 300, i + 1));
    };
    part(0);
  },
};

// Serves the folder on 127.0.0.1 at a free port, `/` as its index.html;
// every request is counted. A file named in `failures` is answered with its
// status (or as `answers` says) instead, for as long as it stays there.
// `head`, where given, goes first into the page's <head>: a test's own
// recorder. frame.html holds the game's page in a frame, which the tests
// size as a window that small (WebKitGTK's window is at least 447 pixels
// wide).
export async function serve(folder, failures = {}, head = '') {
  const served = [];
  const server = createServer(async (request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'index.html';
    if (name === 'frame.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end('<!doctype html><body style="margin:0"><iframe id="game" src="skyfall.html" ' +
                   'style="border:0; display:block"></iframe>');
      return;
    }
    if (typeof failures[name] === 'number') {
      response.writeHead(failures[name]);
      response.end();
      return;
    }
    try {
      let body = await readFile(path.join(folder, name));
      if (head && name === 'skyfall.html') body = Buffer.from(body.toString().replace('<head>', `<head>${head}`));
      if (failures[name] === 'truncate') body = body.subarray(0, body.length >> 1);
      served.push(name);
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                                'Content-Length': body.length, 'Cache-Control': 'no-cache' });
      if (failures[name]) answers[failures[name]](response, body);
      else response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const root = `http://127.0.0.1:${server.address().port}/`;
  return {
    root,
    url: `${root}skyfall.html`,
    served,
    failures,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

function findProgram(...names) {
  for (const name of names) {
    if (name.startsWith('/')) {
      if (existsSync(name)) return name;
      continue;
    }
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

const miniBrowser = () => findProgram('/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                                      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser');

// Each engine's programs, or null where one is missing.
export const engines = {
  chromium: () => findProgram('chromium', 'chromium-browser'),
  firefox: () => findProgram('firefox-esr', 'firefox'),
  webkit: () => findProgram('WebKitWebDriver') && miniBrowser(),
};

// The two sizes the page is looked at in: a phone held upright, and a
// desktop browser window. WebKitGTK emulates no device: its window takes the
// size, at the display's own pixels.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const desktop = { width: 1280, height: 720, deviceScaleFactor: 1 };
// Where the costs are measured: the screen at a whole 3x.
export const tall = { width: 800, height: 1000, deviceScaleFactor: 1 };

const LAUNCH_MS = 20000;
const sleepFor = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const sleep = sleepFor;

// A tab through puppeteer-core: Chromium's or Firefox's.
class PuppeteerTab {
  constructor(page) { this.page = page; }
  goto(url) { return this.page.goto(url, { timeout: 10000 }); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(x, y) { await this.page.mouse.click(x, y); }
  async touch(x, y) { await this.page.touchscreen.tap(x, y); }
  press(key) { return this.page.keyboard.press(key === 'Space' ? ' ' : key); }
  clickElement(selector) { return this.page.click(selector); }
  screenshot(file) { return this.page.screenshot({ path: file }); }
  close() { return this.page.close(); }
}

async function launchPuppeteer(engine, device) {
  const profile = mkdtempSync(path.join(tmpdir(), `skyfall-${engine}-`));
  const options = { executablePath: engines[engine](), headless: true, userDataDir: profile,
                    timeout: LAUNCH_MS, protocolTimeout: 15000 };
  if (engine === 'chromium') {
    options.browser = 'chrome';
    options.args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                    '--disable-component-update', '--disable-sync'];
    if (process.getuid?.() === 0) options.args.push('--no-sandbox');
  } else {
    options.browser = 'firefox';
    // No update checks or first-run pages: offline from everything but our server.
    options.extraPrefsFirefox = { 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false,
                                  'datareporting.policy.dataSubmissionEnabled': false };
  }
  const browser = await puppeteer.launch(options);
  return {
    engine,
    root: browser.process().pid,
    async newTab() {
      const page = await browser.newPage();
      await page.setViewport(device);
      return new PuppeteerTab(page);
    },
    close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

// A tab through W3C WebDriver: WebKitGTK's MiniBrowser. The driver keeps a
// single window, so a tab is the session's page.
class WebDriverTab {
  constructor(driver) { this.driver = driver; }
  goto(url) { return this.driver.get(url); }
  // Promises are awaited in the page, errors come back as errors.
  async evaluate(fn, arg) {
    const answer = await this.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn})(arguments[0]))
        .then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`, arg);
    if (answer.error) throw new Error(answer.error);
    return answer.value;
  }
  click(x, y) {
    return this.driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .press().release().perform();
  }
  touch(x, y) {
    const finger = new input.Pointer('finger', input.Pointer.Type.TOUCH);
    return this.driver.actions().insert(finger,
      finger.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }),
      finger.press(), finger.release()).perform();
  }
  // A key by its KeyboardEvent.code name, as puppeteer takes it.
  press(key) {
    const named = { ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
                    ArrowDown: Key.ARROW_DOWN, Comma: ',', Period: '.' };
    const typed = named[key] ?? Key[key.toUpperCase()] ?? key.replace(/^Digit/, '');
    return this.driver.actions().sendKeys(typed).perform();
  }
  async clickElement(selector) { await (await this.driver.findElement(By.css(selector))).click(); }
  async screenshot(file) { writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64')); }
  async close() { await this.driver.get('about:blank'); }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = netServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    }).on('error', reject);
  });
}

async function launchWebKit(device) {
  if (!process.env.DISPLAY) throw new Error('WebKitGTK needs a display: run under xvfb-run');
  const port = await freePort();
  const driverProcess = spawn(findProgram('WebKitWebDriver'), [`--port=${port}`], { stdio: 'ignore' });
  const stopDriver = () => { driverProcess.kill(); };
  try {
    const server = `http://127.0.0.1:${port}`;
    const until = Date.now() + LAUNCH_MS;
    for (;;) {
      try {
        await fetch(`${server}/status`);
        break;
      } catch (e) {
        if (Date.now() > until) throw new Error(`WebKitWebDriver did not answer on ${port}: ${e}`);
        await sleepFor(100);
      }
    }
    const driver = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] },
    }).build();
    await driver.manage().setTimeouts({ script: 15000, pageLoad: 10000 });
    await driver.manage().window().setRect({ x: 0, y: 0, width: device.width, height: device.height });
    let open = false;
    return {
      engine: 'webkit',
      root: driverProcess.pid,
      async newTab() {
        if (open) throw new Error('WebKitWebDriver keeps one page: close the last tab first');
        open = true;
        const tab = new WebDriverTab(driver);
        const close = tab.close.bind(tab);
        tab.close = async () => { await close(); open = false; };
        return tab;
      },
      close: async () => { try { await driver.quit(); } finally { stopDriver(); } },
    };
  } catch (e) {
    stopDriver();
    throw e;
  }
}

// Headless (WebKitGTK in the display it is given), in a profile of its own.
// `root` is the process every process of the browser descends from.
export function launch(engine, device = phone) {
  if (!engines[engine]?.()) throw new Error(`no ${engine} on this machine (bash scripts/deps.sh web)`);
  return engine === 'webkit' ? launchWebKit(device) : launchPuppeteer(engine, device);
}

// Polls the page until `fn(arg)` is true; fails with `what` after `ms`. A
// page that is loading again answers nothing for a moment.
export async function waitFor(tab, what, fn, arg, ms = 5000) {
  const until = Date.now() + ms;
  for (let last = null; ; await sleepFor(25)) {
    try {
      if (await tab.evaluate(fn, arg)) return;
    } catch (e) {
      last = e;
    }
    if (Date.now() > until) throw new Error(`waited ${ms} ms for ${what}${last ? `: ${last.message}` : ''}`);
  }
}

// Loads the game and waits for its first frame; puts away the how-to-play
// panel of a first visit.
export async function openGame(tab, url) {
  await tab.goto(url);
  await waitFor(tab, 'the first frame',
                () => !!(window.SkyfallPage && SkyfallPage.stats.firstFrame !== null));
  if (await tab.evaluate(() => document.getElementById('howto')?.hidden === false)) {
    await tab.clickElement('#howto-close');
  }
}

// The page position (CSS pixels) of the middle of a device pixel.
export async function cssPoint(tab, x, y) {
  const box = await tab.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  return { x: box.x + (x + 0.5) * box.width / 240, y: box.y + (y + 0.5) * box.height / 320 };
}

export async function click(tab, x, y) {
  const at = await cssPoint(tab, x, y);
  await tab.click(at.x, at.y);
}

export async function touch(tab, x, y) {
  const at = await cssPoint(tab, x, y);
  await tab.touch(at.x, at.y);
}

// Bytes from the page, as base64: a plain array would be slow to cross.
const fromPage = (base64) => Buffer.from(base64, 'base64');
function toBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

// The device screen as the page shows it: 240 x 320 RGBA bytes.
export async function screen(tab) {
  return fromPage(await tab.evaluate(new Function(`return (${toBase64})(
    document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320).data)`)));
}

// A PNG decoded by the browser without colour conversion: RGBA bytes.
export async function decodePng(tab, file) {
  const base64 = (await readFile(file)).toString('base64');
  return fromPage(await tab.evaluate(new Function(`return (async () => {
    const blob = await (await fetch('data:image/png;base64,${base64}')).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return (${toBase64})(context.getImageData(0, 0, bitmap.width, bitmap.height).data);
  })()`)));
}
