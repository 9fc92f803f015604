// A class's names as a teacher types them on the page, letters with diacritics among them:
// each keeps its base letter in naam.dat, as in the window (tests/typing has the table). The
// keys come as a keyboard sends them to the browser (a key event with the typed character, as
// after a dead key), each when the program waits for one, as the teacher types.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, playInPage, readRootFile, repository, steps, useBrowser } from './harness.mjs';

const session = useBrowser();

const kNames = readFileSync(join(repository, 'tests/typing/names-with-diacritics.txt'), 'utf8')
  .split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => line.split('\t'));

// At a wait point of the program, sends the key down and up as a keyboard does, then waits for
// the program's next wait point.
async function typeAtWaitPoint(page, keyboard, key) {
  const handled = await page.evaluate(() => window.parade.handled);
  const text = key === 'Enter' ? '\r' : key;
  await keyboard.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text, unmodifiedText: text });
  await keyboard.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
  await page.waitForFunction((seen) => window.parade.waitPoints() > seen, handled,
    { polling: 5, timeout: 60000 });
  await page.evaluate(() => (window.parade.handled = window.parade.waitPoints()));
}

test('names with diacritics typed on the page keep their base letters, under the tab title Wimpelparade', async () => {
  const context = await session.browser.newContext();
  const opened = await openPage(context, session.site.url);
  const keyboard = await context.newCDPSession(opened);
  await playInPage(opened, steps('key 2\nkey W\nkey 2\n'));
  let expected = '';
  for (const [index, [typed, stored]] of kNames.entries()) {
    for (const character of typed) await typeAtWaitPoint(opened, keyboard, character);
    await typeAtWaitPoint(opened, keyboard, 'Enter');
    await typeAtWaitPoint(opened, keyboard, 'j');
    await typeAtWaitPoint(opened, keyboard, index + 1 < kNames.length ? 'j' : 'n');
    expected += stored.padEnd(30, ' ');
  }
  // A ligature's second letter follows a moment later: the last keys may still be on their way.
  let names = '';
  for (let attempt = 0; attempt < 100 && names.length < expected.length; ++attempt) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    names = Buffer.from(await readRootFile(opened, 'naam.dat')).toString('latin1');
  }
  assert.equal(names, expected);
  // The tab keeps the page's own title whichever program runs.
  assert.equal(await opened.title(), 'Wimpelparade');
  await context.close();
});
