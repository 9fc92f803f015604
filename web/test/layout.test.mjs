// The page at the sizes of a school's devices, from a phone to a touch board: the screen is the
// largest 4:3 area there is room for, the key strip's keys stay in sight beside or below it at
// a finger's size, and the panel is beside it or behind its button. Seen at the main menu and
// at the name entry, whose keyboard is the strip at its tallest.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage, playInPage, steps, useBrowser } from './harness.mjs';

const session = useBrowser();

// Which of the page's sides the screen fills: a portrait device's width, a landscape one's
// height (the strip and the panel go beside it).
const kSizes = [
  { width: 390, height: 844, fills: 'width', touch: true },
  { width: 768, height: 1024, fills: 'width', touch: true },
  { width: 810, height: 1080, fills: 'width', touch: true },
  { width: 1366, height: 768, fills: 'height', touch: false },
  { width: 1920, height: 1080, fills: 'height', touch: true },
];

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

function inside(box, size) {
  return box.x >= 0 && box.y >= 0 && box.x + box.width <= size.width + 0.5 &&
    box.y + box.height <= size.height + 0.5;
}

async function boxes(page, selector) {
  return page.$$eval(selector, (elements) => elements
    .filter((element) => element.getClientRects().length > 0)
    .map((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      return { name: element.textContent, x, y, width, height };
    }));
}

async function expectLaidOut(page, size, where) {
  const [monitor] = await boxes(page, '#monitor');
  assert.ok(Math.abs(monitor.width * 3 - monitor.height * 4) <= 4, `${where}: 4:3, ${monitor.width}x${monitor.height}`);
  assert.ok(Math.abs(monitor[size.fills] - size[size.fills]) <= 1,
    `${where}: the screen fills the ${size.fills}: ${monitor.width}x${monitor.height}`);
  assert.ok(inside(monitor, size), `${where}: the screen is in sight`);
  const keys = await boxes(page, '#key-strip button');
  assert.ok(keys.length > 0, `${where}: keys on the strip`);
  for (const key of keys) {
    assert.ok(key.width >= 44 && key.height >= 44, `${where}: "${key.name}" ${key.width}x${key.height}`);
    assert.ok(inside(key, size), `${where}: "${key.name}" in sight`);
    assert.ok(!overlaps(key, monitor), `${where}: "${key.name}" beside the screen`);
  }
  const panel = await boxes(page, '#side');
  const [menu] = await boxes(page, '#panel-button');
  if (panel.length > 0) {
    assert.ok(!overlaps(panel[0], monitor), `${where}: the panel beside the screen`);
    assert.equal(menu, undefined, `${where}: no panel button beside the panel`);
  } else {
    assert.ok(menu && inside(menu, size) && !overlaps(menu, monitor), `${where}: the panel's button`);
  }
}

for (const size of kSizes) {
  test(`at ${size.width}x${size.height} the screen takes the largest 4:3 area beside the keys`, async () => {
    const context = await session.browser.newContext(
      { viewport: { width: size.width, height: size.height }, hasTouch: size.touch });
    const page = await openPage(context, session.site.url);
    await expectLaidOut(page, size, 'main menu');
    await playInPage(page, steps('key 2\nkey W\nkey 2\n'));
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    await expectLaidOut(page, size, 'name entry');

    // A folded panel opens over the page with its controls, and closes again.
    if ((await boxes(page, '#panel-button')).length > 0) {
      await page.click('#panel-button');
      const [panel] = await boxes(page, '#side');
      assert.ok(panel && inside(panel, size), 'the panel opened');
      const controls = await boxes(page, '#side button');
      assert.ok(controls.some((control) => control.name === 'Rapport van de klas'));
      await page.click('#panel-close');
      assert.deepEqual(await boxes(page, '#side'), []);
    }
    await context.close();
  });
}
