// The web page in Debian's chromium: the main menu as the native golden screen, a pupil
// added through the teacher menu that survives a reload, game 6 played to its end with its
// record in IndexedDB as the native run's, and the same screens as the native build.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { kAddAnna, kTime, openPage, playInPage, playNatively, readIndexedPng,
  readRootFile, repository, steps, waitForMenu, useBrowser }
  from './harness.mjs';

// Anna has played games 1 to 5, so that stall 6 is open to her.
const kEarlierGames = Buffer.concat([1, 2, 3, 4, 5].map((game) =>
  Buffer.from([3, 20, 95, 2, 0, game, 5, 5, 0, 'j'.charCodeAt(0)])));
// To stall 6 and through the slide show, every answer right, back at the fair's menu.
const kGameSix = `key 1\nshot pupil-list\nkey 1\nkey j\nshot welcome\nkey space
shot story-question\nkey n\nshot fair-menu\nkey 6\nshot game-start\nkey space\nkey n
shot light-switch\nkey space\nshot first-slide\ntext jjnjjnnn\nshot end-box\nkey space
shot after-game\n`;

const session = useBrowser();

function firstDifference(a, b) {
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return `x=${i % 640} y=${Math.floor(i / 640)}`;
  return a.length === b.length ? null : 'size';
}

test('the page shows the main menu as the window, keeps a pupil over a reload, and records game 6 as the native run', async () => {
  const context = await session.browser.newContext();
  let page = await openPage(context, session.site.url);
  const golden = readIndexedPng(join(repository, 'tests/main/golden/MainMenu-main-menu.png'));
  const menu = Uint8Array.from(await page.evaluate(() => Array.from(window.parade.currentScreen())));
  assert.equal(firstDifference(menu, golden), null, 'main menu against the golden screen');

  await playInPage(page, steps(kAddAnna));
  await page.reload();
  await waitForMenu(page);
  const names = await readRootFile(page, 'naam.dat');
  assert.equal(Buffer.from(names).toString('latin1'), 'ANNA'.padEnd(30, ' '));

  // The earlier games go in as the class's files would, then the page starts anew on them.
  await page.evaluate(async (bytes) => {
    const FS = window.parade.module().FS;
    FS.writeFile('/parade/data/1.dat', Uint8Array.from(bytes));
    await new Promise((resolve) => FS.syncfs(false, resolve));
  }, Array.from(kEarlierGames));
  await page.close();
  page = await openPage(context, session.site.url);
  const webShots = await playInPage(page, steps(kGameSix));
  const webRecord = Buffer.from(await readRootFile(page, 'data/1.dat'));
  // What IndexedDB holds, read back without the page's file system.
  const stored = await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/parade');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const read = request.result.transaction('FILE_DATA').objectStore('FILE_DATA')
        .get('/parade/data/1.dat');
      read.onsuccess = () => resolve(Array.from(read.result.contents));
      read.onerror = () => reject(read.error);
    };
  }));
  await context.close();

  const root = join(mkdtempSync(join(tmpdir(), 'parade-native-')), 'root');
  playNatively(root, kTime, kAddAnna);
  writeFileSync(join(root, 'data/1.dat'), kEarlierGames);
  const nativeShots = playNatively(root, kTime, kGameSix);
  const nativeRecord = readFileSync(join(root, 'data/1.dat'));
  assert.equal(nativeRecord.length, kEarlierGames.length + 10, 'the native run records game 6');
  assert.deepEqual(webRecord, nativeRecord, 'the record in the page');
  assert.deepEqual(Buffer.from(stored), nativeRecord, 'the record in IndexedDB');

  for (const name of Object.keys(nativeShots)) {
    assert.equal(firstDifference(webShots[name], nativeShots[name]), null, `screen ${name}`);
  }
});
