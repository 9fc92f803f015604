// The web page's figures in Debian's chromium, each beside its peer in the same run: the
// modules' sizes; a first visit to the programs' first frame beside a bare canvas page's first
// frame, and to the main menu; a key typed on the page to the change on the canvas beside the
// same on the bare canvas page (bench/web/bare.html); the main program's opening on the
// browser's timers beside the pacing model. Usage: node bench/web/web_bench.mjs [RUNS]
// (after scripts/build-web.sh and npm ci in web/test)
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { launchBrowser, openPage, playInPage, repository, serve, steps, waitForMenu }
  from '../../web/test/harness.mjs';

const runs = Number(process.argv[2] || 21);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

const site = await serve();
const bare = createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html' });
  response.end(readFileSync(new URL('bare.html', import.meta.url)));
});
await new Promise((resolve) => bare.listen(0, '127.0.0.1', resolve));
const bareUrl = `http://127.0.0.1:${bare.address().port}/`;
const browser = await launchBrowser();

// The modules' sizes as stored and as a server sends them compressed: the programs' module,
// which every visit loads, and the two the page loads only when they are wanted.
{
  const sizes = (files) => files.map((name) => {
    const bytes = readFileSync(join(repository, 'build-web', name));
    const brotli = brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length;
    console.log(`${name}: ${kib(statSync(join(repository, 'build-web', name)).size)}, ` +
      `${kib(gzipSync(bytes).length)} gzipped, ${kib(brotli)} brotli`);
    return brotli;
  }).reduce((a, b) => a + b, 0);
  console.log(`the module, brotli: ${kib(sizes(['parade.wasm', 'parade.js']))} (aim: at most 150 KiB)`);
  console.log(`the class sync's module (a linked class), brotli: ` +
    `${kib(sizes(['classsync.wasm', 'classsync.js']))}`);
  console.log(`the class report's module (the report), brotli: ` +
    `${kib(sizes(['classreport.wasm', 'classreport.js']))}`);
}

// Each page's first frame with something on it, from the start of the navigation (the page's
// clock starts there): the canvas's drawing is watched from before the page's own scripts run.
function watchFirstFrame(context) {
  return context.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (data, ...rest) {
      put.call(this, data, ...rest);
      if (window.firstFrameAt === undefined && data.data.some((value, i) => i % 4 !== 3 && value)) {
        window.firstFrameAt = performance.now();
      }
    };
  });
}
async function firstVisit(url, toMenu) {
  const context = await browser.newContext();
  await watchFirstFrame(context);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60000 });
  const figures = { first: await page.evaluate(() => window.firstFrameAt) };
  if (toMenu) {
    await waitForMenu(page);
    figures.menu = await page.evaluate(() => performance.now());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const start = performance.now();
    await page.reload();
    await waitForMenu(page);
    figures.cached = performance.now() - start;
  }
  await context.close();
  return figures;
}
{
  const page = [];
  const peer = [];
  for (let run = 0; run < runs; ++run) {
    page.push(await firstVisit(site.url + 'index.html?scripted', true));
    peer.push(await firstVisit(bareUrl, false));
  }
  const first = median(page.map((figures) => figures.first));
  const peerFirst = median(peer.map((figures) => figures.first));
  console.log(`first visit, the programs' first frame: ${ms(first)} (aim: at most 300 ms), ` +
    `a bare canvas page's ${ms(peerFirst)} (ratio ${(first / peerFirst).toFixed(2)})`);
  console.log(`first visit to the main menu: ${ms(median(page.map((figures) => figures.menu)))}, ` +
    `again with the cache ${ms(median(page.map((figures) => figures.cached)))} (median of ${runs})`);
}

// A key on the page's keyboard to the animation frame that shows its change (the frame after
// the drawing): in the page, the name entry of the teacher menu, a letter typed and rubbed out
// in turn; beside it the bare canvas page.
async function keyLatencies(page) {
  await page.evaluate(() => {
    const context2d = document.getElementById('screen').getContext('2d');
    const put = context2d.putImageData.bind(context2d);
    window.bench = { down: 0, shown: [] };
    document.addEventListener('keydown', (event) => { window.bench.down = event.timeStamp; },
      true);
    context2d.putImageData = (...args) => {
      put(...args);
      const down = window.bench.down;
      if (down) requestAnimationFrame((at) => window.bench.shown.push(at - down));
      window.bench.down = 0;
    };
  });
  const latencies = [];
  for (let key = 0; key < runs; ++key) {
    const count = await page.evaluate(() => window.bench.shown.length);
    await page.keyboard.press(key % 2 === 0 ? 'a' : 'Backspace');
    await page.waitForFunction((seen) => window.bench.shown.length > seen, count);
    latencies.push(await page.evaluate(() => window.bench.shown.at(-1)));
  }
  return latencies;
}
{
  const context = await browser.newContext();
  const page = await openPage(context, site.url);
  await playInPage(page, steps('key 2\nkey W\nkey 2\n'));
  const latencies = await keyLatencies(page);
  const peerPage = await context.newPage();
  await peerPage.goto(bareUrl);
  const peer = await keyLatencies(peerPage);
  console.log(`key to the change on the canvas: median ${ms(median(latencies))}, longest ` +
    `${ms(Math.max(...latencies))}; a bare canvas page ${ms(median(peer))} (${runs} keys; ` +
    `aim: at most 5 ms more, here ${ms(median(latencies) - median(peer))})`);
  // Of that, the programs' part: the key in the console to their next wait for a key, the
  // change drawn into the console meanwhile.
  const programs = await page.evaluate(async (count) => {
    const parade = window.parade;
    const times = [];
    for (let key = 0; key < count; ++key) {
      const seen = parade.waitPoints();
      const start = performance.now();
      parade.pushKey(key % 2 === 0 ? 'a'.charCodeAt(0) : 8);
      while (parade.waitPoints() === seen) await new Promise((resolve) => setTimeout(resolve, 0));
      times.push(performance.now() - start);
    }
    return times;
  }, runs);
  console.log(`  of which the programs: key to their next wait, median ${ms(median(programs))}`);
  await context.close();
}

// The opening of the main program to its menu, from the programs' start (the root is ready):
// on a virtual clock the time is the pacing model's alone; on the real clock it is what the
// browser's timers make of it.
async function openingSeconds(address, clock) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(site.url + address);
  await page.waitForFunction(() => window.parade.ready && window.parade.waitPoints() > 0, null,
    { timeout: 60000, polling: 1 });
  const seconds = await page.evaluate((start) => (start === null
    ? (performance.now() - window.parade.programsStartedAt) / 1000
    : window.parade.clockSeconds() - start), clock === null ? null : new Date(clock).getTime() / 1000);
  await context.close();
  return seconds;
}
const kClock = '2026-03-02T09:00:00';
const model = await openingSeconds(`index.html?scripted&clock=${kClock}`, kClock);
const real = [];
for (let run = 0; run < runs; ++run) real.push(await openingSeconds('index.html?scripted', null));
console.log(`the main program's opening to its menu: model ${model.toFixed(2)} s, in the page ` +
  `${median(real).toFixed(2)} s (ratio ${(median(real) / model).toFixed(3)}; aim: at most 1.03)`);

await browser.close();
site.server.close();
bare.close();
