// The page on a tablet: a teacher adds a pupil with the key strip's keyboard, and the pupil
// plays a whole game 1 with taps on the key strip alone (touch events), finding the cards by
// the screen as a child does: the yellow cursor frame, the faces turned up. A tap on the screen
// itself gives the programs no key.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage, readRootFile, useBrowser } from './harness.mjs';

const session = useBrowser();

const kWidth = 640;
const kYellow = 14;

function afterFrames(page) {
  return page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The labels on the key strip now.
function stripKeys(page) {
  return page.$$eval('#key-strip button', (buttons) => buttons.map((button) => button.textContent));
}

// Taps the strip's key of that name and waits until the programs wait again.
async function tap(page, name) {
  const seen = await page.evaluate(() => window.parade.waitPoints());
  await page.locator('#key-strip').getByRole('button', { name, exact: true }).tap();
  await page.waitForFunction((before) => window.parade.waitPoints() > before, seen,
    { polling: 5, timeout: 60000 });
  await afterFrames(page);
}

// The screen's colour numbers, passed as a text of one character each.
async function screen(page) {
  const text = await page.evaluate(() => {
    const pixels = window.parade.currentScreen();
    let made = '';
    for (let at = 0; at < pixels.length; at += 8192) {
      made += String.fromCharCode(...pixels.subarray(at, at + 8192));
    }
    return made;
  });
  return new Uint8Array(Buffer.from(text, 'latin1'));
}

// The yellow cursor frames on the board: the top left corner of each rectangle whose top and
// bottom edges are long yellow runs between the title's line and the status strip's.
function frames(pixels) {
  const runs = [];
  for (let y = 0; y < pixels.length / kWidth; ++y) {
    let x = 0;
    while (x < kWidth) {
      if (pixels[y * kWidth + x] !== kYellow) { ++x; continue; }
      let end = x;
      while (end < kWidth && pixels[y * kWidth + end] === kYellow) ++end;
      if (end - x >= 80 && end - x < kWidth / 2) runs.push({ x, y, width: end - x });
      x = end;
    }
  }
  const found = [];
  for (const top of runs) {
    const bottom = runs.find((run) => run.x === top.x && run.y > top.y + 40 && run.y < top.y + 120);
    if (bottom) found.push({ x: top.x, y: top.y, width: top.width, height: bottom.y - top.y + 1 });
  }
  return found;
}

// What a card shows inside its frame.
function face(pixels, frame) {
  const rows = [];
  for (let y = frame.y + 2; y < frame.y + frame.height - 2; ++y) {
    rows.push(pixels.subarray(y * kWidth + frame.x + 2, y * kWidth + frame.x + frame.width - 2)
      .join(','));
  }
  return rows.join(';');
}

test('a name typed on the strip\'s keyboard and a whole game 1 played with taps alone', async () => {
  const context = await session.browser.newContext(
    { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true });
  const page = await openPage(context, session.site.url);

  // The teacher: the code key from the letters the strip offers for "any key", then a name.
  assert.deepEqual(await stripKeys(page), ['1', '2', '0']);
  await tap(page, '2');
  await page.locator('#key-strip').getByRole('button', { name: 'ABC', exact: true }).tap();
  await afterFrames(page);
  await tap(page, 'W');
  await tap(page, '2');
  const keyboard = await stripKeys(page);
  for (const key of ['A', 'Z', 'spatiebalk', 'wissen', 'RETURN', 'F1']) {
    assert.ok(keyboard.includes(key), `the name's keyboard has ${key}: ${keyboard}`);
  }
  for (const letter of 'ANNX') await tap(page, letter);
  await tap(page, 'wissen');
  await tap(page, 'A');
  await tap(page, 'RETURN');
  assert.deepEqual(await stripKeys(page), ['j', 'n']);
  await tap(page, 'j');
  await tap(page, 'n');
  await tap(page, '0');
  assert.equal(Buffer.from(await readRootFile(page, 'naam.dat')).toString('latin1').trim(), 'ANNA');

  // A tap on the screen is no key, and neither zooms nor scrolls the page.
  const before = await screen(page);
  const points = await page.evaluate(() => window.parade.waitPoints());
  await page.locator('#screen').tap();
  await page.locator('#screen').tap();
  await afterFrames(page);
  assert.deepEqual(await screen(page), before);
  assert.equal(await page.evaluate(() => window.parade.waitPoints()), points);
  assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]), [1, 0, 0]);

  // The pupil: her number, the welcome, the story to the fair, stall 1, no explanation.
  await tap(page, '1');
  await tap(page, '1');
  await tap(page, 'j');
  while ((await stripKeys(page)).join() === 'spatiebalk') await tap(page, 'spatiebalk');
  assert.deepEqual(await stripKeys(page), ['1', '2', '3', '4', '5', '6', '7', '0']);
  await tap(page, '1');
  while ((await stripKeys(page)).join() === 'spatiebalk') await tap(page, 'spatiebalk');
  await tap(page, 'n');

  // The board, by the screen: the top left card is where the cursor stops going left and up;
  // the cards lie 6 by 4 at the pitch of a frame, which shares its edges with the next.
  let cursor = frames(await screen(page))[0];
  for (const arrow of ['\u2190', '\u2191']) {
    for (;;) {
      await tap(page, arrow);
      const moved = frames(await screen(page))[0];
      if (moved.x === cursor.x && moved.y === cursor.y) break;
      cursor = moved;
    }
  }
  const origin = cursor;
  const cardAt = (frame) => 6 * Math.round((frame.y - origin.y) / (origin.height - 1)) +
    Math.round((frame.x - origin.x) / (origin.width - 1));
  const frameOf = (card) => ({ ...origin, x: origin.x + (card % 6) * (origin.width - 1),
    y: origin.y + Math.floor(card / 6) * (origin.height - 1) });
  const faces = new Map();  // card -> what it showed
  const found = new Set();
  let first = null;  // the card turned first in this turn
  let turned = [];  // the cards of the last turn
  let position = 0;

  async function walkTo(card) {
    while (position !== card) {
      const rowStep = Math.sign(Math.floor(card / 6) - Math.floor(position / 6));
      const arrow = rowStep > 0 ? '\u2193' : rowStep < 0 ? '\u2191'
        : card > position ? '\u2192' : '\u2190';
      await tap(page, arrow);
      // A cursor on the card turned first shows one frame for the two.
      const now = frames(await screen(page)).map(cardAt).filter((at) => at !== first);
      assert.ok(now.length <= 1, 'one cursor to follow');
      position = now[0] ?? first;
    }
  }
  const match = (card) => [...faces].find(([other, shown]) =>
    other !== card && !found.has(other) && shown === faces.get(card))?.[0];
  const unknown = (except) => [...Array(24).keys()].find((card) =>
    !found.has(card) && !faces.has(card) && card !== except);

  for (let steps = 0; ; ++steps) {
    assert.ok(steps < 200, 'the game ends');
    const keys = await stripKeys(page);
    // Never asked in the game, which the pupil does not stop: back at the fair's welcome.
    if (keys.includes('j')) break;
    if (!keys.includes('\u2190')) {
      // Whether to go on; after a pair, a question on its meaning (any answer will do) and
      // its feedback.
      if (keys.includes('1')) for (const card of turned) found.add(card);
      await tap(page, keys.includes('1') ? '1' : 'spatiebalk');
      continue;
    }
    if (first === null) {
      position = frames(await screen(page)).map(cardAt)[0];
      const pair = [...faces.keys()].find((card) => !found.has(card) && match(card) !== undefined);
      await walkTo(pair ?? unknown(-1));
      await tap(page, 'spatiebalk');
      first = position;
      const pixels = await screen(page);
      faces.set(first, face(pixels, frameOf(first)));
      position = frames(pixels).map(cardAt).find((at) => at !== first) ?? first;
    } else {
      const second = match(first) ?? unknown(first);
      await walkTo(second);
      await tap(page, 'spatiebalk');
      faces.set(second, face(await screen(page), frameOf(second)));
      turned = [first, second];
      first = null;
    }
  }
  assert.equal(found.size, 24, 'every pair found');

  // The game's record: game 1, finished, a question for each of the 12 pairs.
  const record = (await readRootFile(page, 'data/1.dat')).slice(-10);
  assert.equal(record[5], 1);
  assert.equal(String.fromCharCode(record[9]), 'j');
  assert.equal(record[7] + record[8], 12);
  await context.close();
});
