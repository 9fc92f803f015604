// The native build and the page give the same screens for the same script: each run below
// is played under the native parade-play and in the page, from the same class's files and
// clock, and the screens at every wait point are compared pixel for pixel.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { kAddAnna, kTime, openPage, playInPage, playNatively, repository, steps,
  useBrowser }
  from './harness.mjs';

const kAnna = Buffer.from('ANNA'.padEnd(30, ' '));
function records(...games) {
  return Buffer.concat(games.map((game) =>
    Buffer.from([3, 20, 95, 2, 0, game, 5, 5, 0, 'j'.charCodeAt(0)])));
}
const kToWelcome = 'key 1\nkey 1\nkey j\n';

const kRuns = [
  { name: 'main menu: the teacher menu adds a pupil', files: {}, script: kAddAnna },
  { name: 'story: told to a new pupil, all seventeen pages, to the fair',
    files: { 'naam.dat': kAnna },
    script: kToWelcome + 'key space\n' + 'key space\n'.repeat(17) },
  { name: 'fair menu: stall 5 refused before games 1 to 4',
    files: { 'naam.dat': kAnna, 'data/1.dat': records(1, 2) },
    script: kToWelcome + 'key space\nkey n\nkey 5\nkey space\nkey 0\n' },
  { name: 'one game: game 1 from the fair, stopped in its first turn',
    files: { 'naam.dat': kAnna, 'data/1.dat': records(2) },
    script: kToWelcome + 'key space\nkey n\nkey 1\nkey space\nkey n\nkey space\nkey right\n' +
      'key space\nkey S\nkey j\nkey space\n' },
];

// The script with a shot before every key, so that every wait point's screen is kept.
function shotAtEveryWaitPoint(script) {
  const lines = [];
  for (const line of script.split('\n').map((text) => text.trim()).filter(Boolean)) {
    if (line.startsWith('shot ')) continue;
    const keys = line.startsWith('text ')
      ? Array.from(line.slice(5), (c) => 'key ' + (c === ' ' ? 'space' : c)) : [line];
    for (const key of keys) lines.push(`shot at-${lines.length / 2 + 1}`, key);
  }
  lines.push(`shot at-${lines.length / 2 + 1}`);
  return lines.join('\n') + '\n';
}

const session = useBrowser();

function nativeRoot(files) {
  const root = join(mkdtempSync(join(tmpdir(), 'parade-native-')), 'root');
  execFileSync(join(repository, 'build/bin/parade-setup'), [root], { stdio: 'ignore' });
  for (const [name, bytes] of Object.entries(files)) {
    mkdirSync(join(root, name, '..'), { recursive: true });
    writeFileSync(join(root, name), bytes);
  }
  return root;
}

for (const run of kRuns) {
  test(`same screens, native and in the page: ${run.name}`, async () => {
    const script = shotAtEveryWaitPoint(run.script);
    const context = await session.browser.newContext();
    let page = await openPage(context, session.site.url);
    await page.evaluate(async (entries) => {
      const FS = window.parade.module().FS;
      for (const [name, bytes] of entries) FS.writeFile('/parade/' + name, Uint8Array.from(bytes));
      await new Promise((resolve) => FS.syncfs(false, resolve));
    }, Object.entries(run.files).map(([name, bytes]) => [name, Array.from(bytes)]));
    await page.close();
    page = await openPage(context, session.site.url);
    const webShots = await playInPage(page, steps(script));
    await context.close();
    const nativeShots = playNatively(nativeRoot(run.files), kTime, script);

    assert.deepEqual(Object.keys(webShots), Object.keys(nativeShots));
    for (const [name, native] of Object.entries(nativeShots)) {
      const web = webShots[name];
      const differs = web.findIndex((pixel, i) => pixel !== native[i]);
      assert.equal(differs, -1, `${name} differs first at x=${differs % 640} y=${Math.floor(differs / 640)}`);
    }
  });
}
