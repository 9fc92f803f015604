// A native root in the same class as two browsers: the native programs under parade-play,
// parade-sync beside them, the browsers in contexts of their own (separate Chromebooks), all
// against a real parade-klasserver and PostgreSQL.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { once } from 'node:events';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { kAddAnna, kTime, launchBrowser, openPage, playInPage, playNatively, repository, steps }
  from './harness.mjs';
import { addName, classFiles, kFirstGame, nativeClassFiles, register, startClassServer, status,
  syncNow } from './klasserver.mjs';

const kSync = join(repository, 'build/bin/parade-sync');
const kSetup = join(repository, 'build/bin/parade-setup');

let browser;
let server;
// Every parade-sync left running by a test that failed ends with the file's tests.
const running = new Set();
before(async () => {
  browser = await launchBrowser();
  server = await startClassServer(['groep5', 'groep6', 'groep4']);
});
after(async () => {
  for (const child of running) child.kill('SIGKILL');
  await browser?.close();
  await server?.stop();
});

async function device(klas) {
  const context = await browser.newContext();
  const page = await openPage(context, server.url);
  await page.evaluate((link) => window.parade.classSync.connect(link),
    { server: server.url, klas, wachtwoord: server.passwords[klas] });
  return { context, page };
}

// A native root of the class, with a settings folder of its own for the kept password.
function nativeRoot(klas, address = server.url) {
  const folder = mkdtempSync(join(tmpdir(), 'parade-native-'));
  const root = join(folder, 'Parade');
  const config = join(folder, 'config');
  mkdirSync(config);
  return new Promise((resolve, reject) => {
    execFile(kSetup, [root], (error) => {
      if (error) return reject(error);
      writeFileSync(join(root, 'parade.ini'),
        `[parade]\npacing = fast\nklasserver = ${address}\nklas = ${klas}\n`);
      resolve({ root, config, environment: { ...process.env, XDG_CONFIG_HOME: config } });
    });
  });
}

// parade-sync once; its exit status and what it said. `password` goes on its input.
function syncOnce(native, password) {
  const options = password === undefined ? [] : ['--wachtwoord-stdin'];
  return new Promise((resolve) => {
    const child = execFile(kSync, ['--eenmalig', ...options, native.root],
      { env: native.environment }, (error, stdout, stderr) => {
        resolve({ status: error ? error.code : 0, said: stderr });
      });
    child.stdin.end(password === undefined ? '' : password + '\n');
  });
}

// parade-sync beside the session, until stopped; `password` as for syncOnce.
function syncBeside(native, password) {
  const options = password === undefined ? [] : ['--wachtwoord-stdin'];
  const child = spawn(kSync, [...options, native.root], { env: native.environment,
    stdio: ['pipe', 'ignore', 'pipe'] });
  child.stdin.end(password === undefined ? '' : password + '\n');
  running.add(child);
  child.on('exit', () => running.delete(child));
  let said = '';
  child.stderr.on('data', (chunk) => { said += chunk; });
  return {
    said: () => said,
    stop: async () => {
      const ended = once(child, 'exit');
      child.kill('SIGTERM');
      const [code] = await ended;
      return code;
    },
  };
}

// Waits until the check holds, looking every tenth of a second.
async function until(check, what, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) {
      throw new Error(`not within ${seconds} s: ${typeof what === 'function' ? what() : what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const sameFiles = (a, b) => JSON.stringify(a) === JSON.stringify(b);

test('a pupil added natively is in the browsers, and a result played in one is natively',
  async () => {
  const native = await nativeRoot('groep5');
  playNatively(native.root, kTime, kAddAnna);
  assert.equal((await syncOnce(native, server.passwords.groep5)).status, 0);
  const a = await device('groep5');
  const b = await device('groep5');
  assert.deepEqual(register(await classFiles(a.page)), ['ANNA']);
  assert.deepEqual(register(await classFiles(b.page)), ['ANNA']);

  await playInPage(b.page, steps(kFirstGame));
  await syncNow(b.page);
  const synced = await syncOnce(native);
  assert.equal(synced.status, 0, synced.said);
  const files = nativeClassFiles(native.root);
  assert.equal(files['data/1.dat'].length, 10, "game 1's record in the native data/1.dat");
  assert.equal(files['data/1.dat'].charCodeAt(5), 1);
  assert.deepEqual(files, await classFiles(b.page));
  await syncNow(a.page);
  assert.deepEqual(await classFiles(a.page), files);
  await a.context.close();
  await b.context.close();
});

test('the native root and a browser offline, then back: both their pupils in one register',
  async () => {
  const native = await nativeRoot('groep6');
  assert.equal((await syncOnce(native, server.passwords.groep6)).status, 0);
  const a = await device('groep6');
  const beside = syncBeside(native);
  await server.kill();
  playNatively(native.root, kTime, addName('eva'));
  await playInPage(a.page, steps(addName('cor')));
  await assert.rejects(syncNow(a.page));
  assert.equal((await status(a.page)).pending, 1);
  await until(() => /offline .*1 wijziging van de namen wacht/.test(beside.said()),
    'parade-sync says what waits');

  await server.start();
  await until(async () => {
    await syncNow(a.page);
    const files = nativeClassFiles(native.root);
    return register(files).length === 2 && sameFiles(files, await classFiles(a.page));
  }, 'the two registers as one');
  assert.deepEqual(register(nativeClassFiles(native.root)).sort(), ['COR', 'EVA']);
  assert.equal(await beside.stop(), 0);
  await a.context.close();
});

// A proxy in front of the server that, at the second batch parade-sync sends, hands it on and
// then kills the server before its answer goes back: the batch was stored, the sender never
// heard, and sends it again once the server is back.
async function proxyKillingAtSecondBatch() {
  let batches = 0;
  let killed = false;
  const proxy = createServer(async (request, response) => {
    const chunks = [];
    for await (const chunk of request) chunks.push(chunk);
    const body = Buffer.concat(chunks);
    const isBatch = request.method === 'POST' && request.url === '/api/events';
    try {
      const answer = await fetch(server.url.slice(0, -1) + request.url, {
        method: request.method, body: request.method === 'POST' ? body : undefined,
        headers: { Authorization: request.headers.authorization || '',
          'Content-Type': 'application/json' },
      });
      const text = await answer.text();
      if (isBatch && ++batches === 2) {
        await server.kill();
        killed = true;
        request.socket.destroy();
        return;
      }
      response.writeHead(answer.status, { 'Content-Type': 'application/json' }).end(text);
    } catch {
      response.writeHead(502).end();
    }
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return { proxy, url: `http://127.0.0.1:${proxy.address().port}`, killed: () => killed };
}

test('the server stopped in the middle of a batch: every result reaches the class once',
  async () => {
  const { proxy, url, killed } = await proxyKillingAtSecondBatch();
  const native = await nativeRoot('groep4', url);
  // 34 pupils who have played before the root joins the class: far more than one batch.
  const letter = (n) => String.fromCharCode(65 + n % 26);
  const names = Array.from({ length: 34 }, (_, k) => `KIND ${letter(k)}${letter(k + 7)}`);
  writeFileSync(join(native.root, 'naam.dat'), names.map((name) => name.padEnd(30)).join(''));
  for (let k = 1; k <= names.length; ++k) {
    const records = Array.from({ length: 12 }, (_, g) =>
      Buffer.from([3, 2, 26, g, k % 60, 1 + g % 7, 5, 4, 1, 106]));
    writeFileSync(join(native.root, `data/${k}.dat`), Buffer.concat(records));
  }
  const before = nativeClassFiles(native.root, names.length);
  const beside = syncBeside(native, server.passwords.groep4);
  await until(killed, () => `the server killed; parade-sync said: ${beside.said()}`);
  await server.start();
  const b = await device('groep4');
  await until(async () => {
    await syncNow(b.page);
    return sameFiles(await classFiles(b.page, names.length), before);
  }, "the root's files in the browser", 120);
  assert.deepEqual(nativeClassFiles(native.root, names.length), before);
  assert.equal(await beside.stop(), 0);
  await b.context.close();
  proxy.close();
});

test('a wrong password is refused with a clear message; the right one is kept for its user only',
  async () => {
  const native = await nativeRoot('groep5');
  const file = join(native.config, 'wimpelparade/klassen', `groep5@127.0.0.1:${server.port}`);
  const wrong = await syncOnce(native, 'abcd-efgh-jkmn-pqrs');
  assert.equal(wrong.status, 1);
  assert.match(wrong.said, /Onbekende klas of verkeerd wachtwoord\./);
  assert.equal(existsSync(file), false, 'a refused password is not kept');
  assert.equal(existsSync(join(native.root, 'naam.dat')), false);

  // The server makes the next try from here wait a moment.
  await new Promise((resolve) => setTimeout(resolve, 1100));
  assert.equal((await syncOnce(native, server.passwords.groep5)).status, 0);
  assert.equal(statSync(file).mode & 0o777, 0o600);
  assert.equal(statSync(join(native.root, 'klassync')).mode & 0o777, 0o700);
  assert.equal((await syncOnce(native)).status, 0, 'the kept password is used');
  for (const mode of [0o644, 0o640, 0o604]) {
    chmodSync(file, mode);
    const refused = await syncOnce(native);
    assert.equal(refused.status, 2, mode.toString(8));
    assert.match(refused.said, /is ook door anderen te lezen/);
  }

  // A kept password that the server no longer takes (the class's password was changed) is
  // forgotten, so that the next start asks for it again. A root of its own signs in with it.
  writeFileSync(file, 'abcd-efgh-jkmn-pqrs\n');
  chmodSync(file, 0o600);
  const other = { ...(await nativeRoot('groep5')), environment: native.environment };
  const stale = await syncOnce(other);
  assert.equal(stale.status, 1, stale.said);
  assert.match(stale.said, /Onbekende klas of verkeerd wachtwoord\..*klopt niet meer/);
  assert.equal(existsSync(file), false, 'the refused password is forgotten');
  const again = await syncOnce(other);
  assert.equal(again.status, 2);
  assert.match(again.said, /is nog niet bewaard/);
});
