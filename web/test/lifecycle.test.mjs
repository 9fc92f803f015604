// The page's life around the programs: a reload during a game asks first, and one that happens
// anyway starts at the main menu; after "Stoppen", "Opnieuw beginnen" starts the programs anew;
// every control is reached with the Tab key and shows where the focus is, and the keys go to
// the screen again after the panel or the key strip is used.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, readIndexedPng, repository, useBrowser, waitForMenu } from './harness.mjs';

const session = useBrowser();
const kMainMenu = readIndexedPng(join(repository, 'tests/main/golden/MainMenu-main-menu.png'));

async function shownScreen(page) {
  return Buffer.from(await page.evaluate(() => Array.from(window.parade.currentScreen())));
}

// A key typed on the keyboard, as a user does (which the browser counts as the user's doing),
// and the programs waiting again after it.
async function type(page, key) {
  const seen = await page.evaluate(() => window.parade.waitPoints());
  await page.keyboard.press(key);
  await page.waitForFunction((before) => window.parade.waitPoints() > before, seen,
    { polling: 5, timeout: 60000 });
}

async function typeAll(page, keys) {
  for (const key of keys) await type(page, key);
}

// The class of one pupil who has played games 1 to 5, written as the class's files would be.
async function withAnna(context) {
  const page = await openPage(context, session.site.url);
  await page.evaluate(async () => {
    const FS = window.parade.module().FS;
    FS.writeFile('/parade/naam.dat', 'ANNA'.padEnd(30, ' '));
    FS.writeFile('/parade/data/1.dat', Uint8Array.from([1, 2, 3, 4, 5].flatMap((game) =>
      [3, 20, 95, 2, 0, game, 5, 5, 0, 'j'.charCodeAt(0)])));
    await new Promise((resolve) => FS.syncfs(false, resolve));
  });
  await page.reload();
  await waitForMenu(page);
  return page;
}

test('a reload during a game asks first; one made anyway starts at the main menu', async () => {
  const context = await session.browser.newContext();
  const page = await withAnna(context);
  // At the main menu nothing is lost: the page reloads without a question.
  const questions = [];
  page.on('dialog', (dialog) => {
    questions.push(dialog.type());
    // The first time the teacher stays, the second time she leaves.
    if (questions.length === 1) dialog.dismiss(); else dialog.accept();
  });
  await page.keyboard.press('Shift');  // the user's first touch of the page
  await page.reload();
  await waitForMenu(page);
  assert.deepEqual(questions, []);

  // To stall 1, in its board.
  await typeAll(page, ['1', '1', 'j', ' ', 'n', '1', ' ', 'n']);
  const board = await shownScreen(page);
  page.evaluate(() => location.reload()).catch(() => {});
  await page.waitForEvent('dialog');
  await page.waitForTimeout(200);
  assert.deepEqual(questions, ['beforeunload']);
  assert.deepEqual(await shownScreen(page), board, 'the game goes on');

  await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload()).catch(() => {})]);
  await waitForMenu(page);
  assert.deepEqual(questions, ['beforeunload', 'beforeunload']);
  assert.ok((await shownScreen(page)).equals(Buffer.from(kMainMenu)), 'the main menu');
  await context.close();
});

test('"Opnieuw beginnen" after "Stoppen" starts the programs anew at the main menu', async () => {
  const context = await session.browser.newContext();
  const page = await openPage(context, session.site.url);
  assert.equal(await page.isVisible('#restart-button'), false);
  await type(page, '0');  // "Stoppen": the farewell picture, which waits for a key
  await page.keyboard.press(' ');
  await page.waitForFunction(() => window.parade.ended);
  await Promise.all([page.waitForNavigation(), page.click('#restart-button')]);
  await waitForMenu(page);
  assert.ok((await shownScreen(page)).equals(Buffer.from(kMainMenu)), 'the main menu');
  assert.equal(await page.isVisible('#restart-button'), false);
  await context.close();
});

// Where the focus is: the element and whether its outline shows.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return {
      id: element.id || element.textContent,
      ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
    };
  });
}

for (const size of [{ width: 1366, height: 768 }, { width: 390, height: 844 }]) {
  test(`at ${size.width}x${size.height} Tab reaches every control with a focus ring, and the keys go to the screen again`, async () => {
    const context = await session.browser.newContext({ viewport: size, acceptDownloads: true });
    const page = await openPage(context, session.site.url);
    if (await page.isVisible('#panel-button')) {
      await page.focus('#panel-button');
      await page.keyboard.press('Enter');
    }
    const controls = await page.$$eval('button, input', (elements) => elements
      .filter((element) => element.getClientRects().length > 0)
      .map((element) => element.id || element.textContent));
    for (const expected of ['open-archive', 'class-report', 'class-server']) {
      assert.ok(controls.includes(expected), `${expected} among ${controls}`);
    }
    await page.focus('#screen');
    const reached = new Map();
    for (let k = 0; k < controls.length + 2; ++k) {
      await page.keyboard.press('Tab');
      const at = await focused(page);
      reached.set(at.id, at.ring);
    }
    for (const control of controls) {
      assert.equal(reached.get(control), true, `${control} reached, with its ring`);
    }

    // A key typed on a focused button goes to the screen, and so does one after a click.
    await page.focus('#save-archive');
    const menu = await shownScreen(page);
    await type(page, '1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.ok(!(await shownScreen(page)).equals(menu), 'the pupils\' menu');
    await Promise.all([page.waitForEvent('download'), page.click('#save-archive')]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    // The space bar, which a clicked button would take for itself.
    await type(page, ' ');
    assert.ok((await shownScreen(page)).equals(Buffer.from(kMainMenu)), 'back at the main menu');

    // A key of the strip clicked with a mouse, as on a touch board: the key goes to the
    // programs and the focus stays with the screen.
    const seen = await page.evaluate(() => window.parade.waitPoints());
    await page.locator('#key-strip').getByRole('button', { name: '1', exact: true }).click();
    await page.waitForFunction((before) => window.parade.waitPoints() > before, seen);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.ok(!(await shownScreen(page)).equals(Buffer.from(kMainMenu)), 'the pupils\' menu');
    await context.close();
  });
}
