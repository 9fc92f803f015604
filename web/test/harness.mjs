// What the browser test needs around the page: a static server for build-web/, Debian's
// chromium, a player of parade-play's scripts in the page and the native parade-play itself.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const repository = new URL('../../', import.meta.url).pathname;
const site = join(repository, 'build-web');
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.pcx': 'image/x-pcx' };

// The server of build-web/; `requests` holds every address asked of it, with its answer.
export async function serve() {
  const requests = [];
  const server = createServer((request, response) => {
    response.on('finish', () => requests.push({ url: request.url, status: response.statusCode }));
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(site)) { response.writeHead(403).end(); return; }
    try {
      const bytes = readFileSync(file);
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, requests, url: `http://127.0.0.1:${server.address().port}/` };
}

// The clock of the scripted runs, and a pupil added through the teacher menu.
export const kTime = '2026-03-02 09:00:00';
export const kAddAnna =
  'key 2\nkey W\nkey 2\ntext anna\nkey enter\nkey j\nkey n\nkey 0\nshot main-menu\n';

// The page on the virtual clock with parade-play's wait points, once its first is reached.
export async function openPage(context, siteUrl) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page:', error.message));
  await page.goto(`${siteUrl}index.html?scripted&clock=${kTime.replace(' ', 'T')}`);
  await waitForMenu(page);
  return page;
}

export function waitForMenu(page) {
  return page.waitForFunction(() => window.parade.ready && window.parade.waitPoints() > 0,
    null, { timeout: 60000 });
}

// A file beneath the root as the page's file system has it, or null.
export function readRootFile(page, path) {
  return page.evaluate((file) => {
    const FS = window.parade.module().FS;
    return FS.analyzePath(file).exists ? Array.from(FS.readFile(file)) : null;
  }, '/parade/' + path);
}

export function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// A browser with a profile of its own in a fresh folder, as a school's device has one: only
// such a browser installs a page or keeps its storage; a new context is a private window.
export function launchProfile() {
  return chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), 'parade-profile-')),
    { executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// The server and the browser of one test file, there from its first test to its last.
export function useBrowser() {
  const session = {};
  before(async () => {
    session.site = await serve();
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    session.site?.server.close();
  });
  return session;
}

// The colour numbers of an 8-bit indexed PNG as the harness writes it.
export function readIndexedPng(file) {
  const png = readFileSync(file);
  let at = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const pixels = new Uint8Array(width * height);
  let previous = new Uint8Array(width);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    const out = new Uint8Array(width);
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? out[x - 1] : 0;
      const up = previous[x];
      const corner = x > 0 ? previous[x - 1] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = a <= b && a <= c ? left : b <= c ? up : corner;
      }
      out[x] = (row[x] + predicted) & 255;
    }
    pixels.set(out, y * width);
    previous = out;
  }
  return pixels;
}

const kNamed = { space: 32, enter: 13, backspace: 8, esc: 27, f1: 0x13b, up: 0x148,
  down: 0x150, left: 0x14b, right: 0x14d };

// A script of parade-play's steps (key, text, shot NAME) as steps of the page.
export function steps(script) {
  const out = [];
  for (const line of script.split('\n').map((text) => text.trim())) {
    if (!line || line.startsWith('#')) continue;
    const [word, ...rest] = line.split(' ');
    const argument = rest.join(' ');
    if (word === 'key') out.push({ key: kNamed[argument] ?? argument.charCodeAt(0) });
    if (word === 'text') for (const c of argument) out.push({ key: c.charCodeAt(0) });
    if (word === 'shot') out.push({ shot: argument });
  }
  return out;
}

// Plays the script in a page opened with ?scripted, as parade-play does: at each wait point
// the steps up to and including the next key. Returns the shots by name.
export async function playInPage(page, script) {
  const shots = {};
  // The wait points this page's scripts have acted on so far.
  let handled = await page.evaluate(() => window.parade.handled ?? 0);
  for (let i = 0; i < script.length;) {
    await page.waitForFunction((seen) => window.parade.waitPoints() > seen, handled,
      { polling: 5, timeout: 60000 });
    handled = await page.evaluate(() => (window.parade.handled = window.parade.waitPoints()));
    for (; i < script.length; ++i) {
      const step = script[i];
      if (step.shot) {
        shots[step.shot] = Uint8Array.from(
          await page.evaluate(() => Array.from(window.parade.currentScreen())));
        continue;
      }
      await page.evaluate((key) => window.parade.pushKey(key), step.key);
      ++i;
      break;
    }
  }
  // The wait point after the last key, where the script ends as parade-play's does.
  if (script.length > 0 && !script[script.length - 1].shot) {
    await page.waitForFunction((seen) => window.parade.waitPoints() > seen, handled,
      { polling: 5, timeout: 60000 });
    await page.evaluate(() => (window.parade.handled = window.parade.waitPoints()));
  }
  return shots;
}

// The same script under the native parade-play in a root of its own; the shots by name.
export function playNatively(root, time, script) {
  const folder = mkdtempSync(join(tmpdir(), 'parade-shots-'));
  const names = [];
  const text = script.split('\n').map((line) => {
    const match = line.trim().match(/^shot (\S+)$/);
    if (!match) return line;
    names.push(match[1]);
    return `shot ${join(folder, match[1] + '.png')}`;
  }).join('\n');
  const scriptFile = join(folder, 'script.txt');
  execFileSync('sh', ['-c', 'cat > "$0"', scriptFile], { input: text });
  execFileSync(join(repository, 'build/bin/parade-play'),
    ['--root', root, '--time', time, '--script', scriptFile, '--', 'WDSPEL0'], { stdio: 'ignore' });
  return Object.fromEntries(names.map((name) => [name, readIndexedPng(join(folder, name + '.png'))]));
}
