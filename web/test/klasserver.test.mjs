// One class on many browsers: separate contexts (separate IndexedDB, as separate Chromebooks)
// against a real parade-klasserver and PostgreSQL, adding on one and playing on another,
// offline and back, the server gone in between, a wrong password, and a hostile server.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { after, before, test } from 'node:test';

import { kAddAnna, launchBrowser, openPage, playInPage, repository, steps, waitForMenu }
  from './harness.mjs';
import { addName, classFiles, kFirstGame, register, startClassServer, status, syncNow }
  from './klasserver.mjs';


let browser;
let server;
before(async () => {
  browser = await launchBrowser();
  server = await startClassServer(['groep7', 'groep8', 'fout']);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

async function device(klas = 'groep7') {
  const context = await browser.newContext();
  const page = await openPage(context, server.url);
  await page.evaluate((link) => window.parade.classSync.connect(link),
    { server: server.url, klas, wachtwoord: server.passwords[klas] });
  return { context, page };
}


test('a pupil added on one browser plays on another, and both have the same files', async () => {
  const a = await device();
  const b = await device();
  await playInPage(a.page, steps(kAddAnna));
  await syncNow(a.page);
  await syncNow(b.page);
  assert.deepEqual(register(await classFiles(b.page)), ['ANNA']);

  await playInPage(b.page, steps(kFirstGame));
  await syncNow(b.page);
  await syncNow(a.page);
  const files = await classFiles(a.page);
  assert.equal(files['data/1.dat'].length, 10, "game 1's record on the other browser");
  assert.equal(files['data/1.dat'].charCodeAt(5), 1);
  assert.equal(files['data/1.dat'][9], 'n', 'stopped early');
  assert.deepEqual(files, await classFiles(b.page));
  assert.deepEqual(await status(a.page).then((s) => [s.state, s.pending]), ['verbonden', 0]);
  await a.context.close();
  await b.context.close();
});

test('two browsers offline, then back: their work comes together, a name added on both twice',
  async () => {
  const a = await device('groep8');
  const b = await device('groep8');
  await a.context.setOffline(true);
  await b.context.setOffline(true);
  await playInPage(a.page, steps(addName('eva')));
  await playInPage(b.page, steps(addName('eva') + addName('cor')));
  await assert.rejects(syncNow(a.page));
  const waiting = await status(a.page);
  assert.equal(waiting.state, 'offline');
  assert.equal(waiting.pending, 1);
  assert.match(await a.page.textContent('#class-status'),
    /offline: 1 wijziging van de namen wacht/);

  await a.context.setOffline(false);
  await b.context.setOffline(false);
  await syncNow(a.page);
  await syncNow(b.page);
  await syncNow(a.page);
  const files = await classFiles(a.page);
  assert.deepEqual(register(files), ['EVA', 'EVA', 'COR']);
  assert.deepEqual(files, await classFiles(b.page));
  await a.context.close();
  await b.context.close();
});

test('with the server gone, a result waits in the browser and goes when it is back', async () => {
  const a = await device();
  const b = await device();
  await server.kill();
  await playInPage(a.page, steps(addName('dirk')));
  await assert.rejects(syncNow(a.page));
  assert.equal((await status(a.page)).pending, 1);
  await a.page.reload();  // what waits is kept in IndexedDB
  await a.page.waitForFunction(() => window.parade.ready && window.parade.waitPoints() > 0);
  assert.equal((await status(a.page)).pending, 1);
  await server.start();
  await syncNow(a.page);
  await syncNow(b.page);
  assert.deepEqual(register(await classFiles(b.page)), ['ANNA', 'DIRK']);
  assert.deepEqual(await classFiles(a.page), await classFiles(b.page));
  await a.context.close();
  await b.context.close();
});

test("the class sync's module comes only for a class linked now or before", async () => {
  const context = await browser.newContext();
  const asked = [];
  // The page's own requests; the service worker's filling of its cache is not the page asking.
  context.on('request', (request) => {
    if (!request.serviceWorker()) asked.push(new URL(request.url()).pathname);
  });
  const page = await openPage(context, server.url);
  const sync = () => asked.filter((path) => path === '/classsync.wasm').length;
  assert.equal(sync(), 0, 'not linked');
  await page.evaluate((link) => window.parade.classSync.connect(link),
    { server: server.url, klas: 'groep7', wachtwoord: server.passwords.groep7 });
  assert.equal(sync(), 1, 'linked');
  await playInPage(page, steps(addName('fien')));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30000 });
  await context.setOffline(true);
  asked.length = 0;
  await page.reload();
  await waitForMenu(page);
  assert.equal(sync(), 1, 'linked before');
  const kept = await status(page);
  assert.deepEqual([kept.klas, kept.state], ['groep7', 'offline']);
  await context.setOffline(false);
  await syncNow(page);
  assert.ok(register(await classFiles(page)).includes('FIEN'));
  assert.equal((await status(page)).pending, 0);
  await context.close();
});

test('a wrong password, or the password of another class, links nothing', async () => {
  const context = await browser.newContext();
  const page = await openPage(context, server.url);
  const tries = [
    { klas: 'fout', wachtwoord: 'abcd-efgh-jkmn-pqrs' },
    { klas: 'groep8', wachtwoord: server.passwords.fout },
    { klas: 'bestaatniet', wachtwoord: server.passwords.fout },
  ];
  for (const link of tries) {
    const refused = await page.evaluate((l) => window.parade.classSync.connect(l)
      .then(() => 'linked', (error) => error.message), { server: server.url, ...link });
    assert.equal(refused, 'Onbekende klas of verkeerd wachtwoord.', link.klas);
  }
  assert.equal((await status(page)).state, 'niet gekoppeld');
  const plain = await page.evaluate(() => window.parade.classSync.connect(
    { server: 'http://example.org', klas: 'x', wachtwoord: 'y' }).catch((error) => error.message));
  assert.equal(plain, 'De server moet een https://-adres hebben.');
  await context.close();
});

// A server that sends what no honest one would: the browser takes only what fits.
test('a hostile server cannot put a malformed file on a browser', async () => {
  const pupil = 'ab'.repeat(16);
  const event = (seq, fields) => ({ id: String(seq).padStart(32, '0'), seq,
    at: '2026-03-02T09:00:00', device: 'cd'.repeat(16), ...fields });
  const record = (bytes) => Buffer.from(bytes).toString('hex');
  const kRecord = [3, 2, 26, 1, 0, 1, 5, 5, 0, 106];
  const events = [
    event(1, { kind: 'pupil_added', pupil, name: 'ANNA' }),
    event(2, { kind: 'result', pupil, record: record([...kRecord, 0]), log: [] }),
    event(3, { kind: 'pupil_added', pupil: 'ef'.repeat(16), name: 'A'.repeat(40) }),
    event(4, { kind: 'result', pupil: '12'.repeat(16), record: record(kRecord), log: [] }),
    event(5, { kind: 'pupil_added', pupil: '34'.repeat(16), name: '../../X' }),
    event(6, { kind: 'result', pupil, record: record(kRecord), log: ['1\n2'] }),
  ];
  const site = join(repository, 'build-web');
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const hostile = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const json = (body) => response.writeHead(200, { 'Content-Type': 'application/json' })
      .end(JSON.stringify(body));
    if (path === '/api/sign-in') return json({ token: 'ff'.repeat(32), device: 'ee'.repeat(16) });
    if (path === '/api/events' && request.method === 'GET') return json({ events, more: false });
    if (path === '/api/events') return json({ accepted: [], refused: [] });
    try {
      const file = join(site, path === '/' ? 'index.html' : path);
      if (!file.startsWith(site)) throw new Error('outside');
      const bytes = readFileSync(file);
      const type = types[extname(file)] || 'application/octet-stream';
      response.writeHead(200, { 'Content-Type': type }).end(bytes);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => hostile.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${hostile.address().port}/`;
  const context = await browser.newContext();
  const page = await openPage(context, url);
  await page.evaluate((link) => window.parade.classSync.connect(link),
    { server: url, klas: 'x', wachtwoord: 'y' });
  const files = await classFiles(page);
  assert.deepEqual(files, { 'naam.dat': 'ANNA'.padEnd(30, ' '), 'data/1.dat': '' });
  assert.equal((await status(page)).refusedIncoming, 5);
  assert.match(await page.textContent('#class-notes'),
    /5 ongeldige gegevens zijn niet overgenomen/);
  await context.close();
  hostile.close();
});
