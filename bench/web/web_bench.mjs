// The web page's figures in Debian's chromium: the module's size, the page's load to the main
// menu (a first visit and a visit with the service worker's cache), a key typed on the page to
// the change on the canvas, and the main program's opening on the browser's timers against
// the pacing model. Usage: node bench/web/web_bench.mjs [RUNS]   (after build-web.sh)
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, openPage, playInPage, repository, serve, steps, waitForMenu }
  from '../../web/test/harness.mjs';

const runs = Number(process.argv[2] || 21);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

const site = await serve();
const browser = await launchBrowser();

// The module's size as stored and as a server sends it compressed.
for (const name of ['parade.wasm', 'parade.js']) {
  const file = join(repository, 'build-web', name);
  console.log(`${name}: ${(statSync(file).size / 1024).toFixed(0)} KiB, ` +
    `${(gzipSync(readFileSync(file)).length / 1024).toFixed(0)} KiB gzipped`);
}

// Page load to the main menu's wait point, on the real clock.
async function loadTime(page, load) {
  const start = performance.now();
  await load();
  await waitForMenu(page);
  return performance.now() - start;
}
const first = [];
const cached = [];
for (let run = 0; run < runs; ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  first.push(await loadTime(page, () => page.goto(site.url + 'index.html?scripted')));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  cached.push(await loadTime(page, () => page.reload()));
  await context.close();
}
console.log(`load to the main menu: first visit ${ms(median(first))}, ` +
  `with the cache ${ms(median(cached))} (median of ${runs})`);

// A key on the page's keyboard to the frame that shows its change: the name entry of the
// teacher menu, a letter typed and rubbed out in turn.
{
  const context = await browser.newContext();
  const page = await openPage(context, site.url);
  await playInPage(page, steps('key 2\nkey W\nkey 2\n'));
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const context2d = canvas.getContext('2d');
    const put = context2d.putImageData.bind(context2d);
    window.bench = { down: 0, shown: [] };
    document.addEventListener('keydown', (event) => { window.bench.down = event.timeStamp; },
      true);
    context2d.putImageData = (...args) => {
      put(...args);
      const down = window.bench.down;
      // The frame after the drawing is the one on the monitor.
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
  console.log(`key to the change on the canvas: median ${ms(median(latencies))}, ` +
    `longest ${ms(Math.max(...latencies))} (${runs} keys)`);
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

// The opening of the main program to its menu, from the module's start: on a virtual clock
// the time is the pacing model's alone; on the real clock it is what the browser's timers
// make of it (each sleep a timer of whole milliseconds, at least 4 ms when nested).
async function openingSeconds(address, clock) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(site.url + address);
  await waitForMenu(page);
  const seconds = await page.evaluate((start) => (start === null
    ? (performance.now() - window.parade.startedAt) / 1000
    : window.parade.clockSeconds() - start), clock === null ? null : new Date(clock).getTime() / 1000);
  await context.close();
  return seconds;
}
const kClock = '2026-03-02T09:00:00';
const model = await openingSeconds(`index.html?scripted&clock=${kClock}`, kClock);
const real = [];
for (let run = 0; run < runs; ++run) real.push(await openingSeconds('index.html?scripted', null));
console.log(`the main program's opening to its menu: model ${model.toFixed(2)} s, in the page ` +
  `${median(real).toFixed(2)} s (ratio ${(median(real) / model).toFixed(2)})`);

await browser.close();
site.server.close();
