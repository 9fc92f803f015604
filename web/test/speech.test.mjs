// Reading aloud in the page, in Debian's chromium with a stand-in for the browser's speech
// synthesis that notes what it is asked: F2 turns reading aloud on, which it says, and the main
// menu is read; F2 again turns it off; the programs never see the key. A browser without a
// Dutch voice reads nothing and the panel says so.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage, useBrowser } from './harness.mjs';

const session = useBrowser();

// The browser's speech synthesis and its utterances, with these voices, noting every call in
// window.spoken.
function standInSynthesis(context, voices) {
  return context.addInitScript((given) => {
    window.spoken = [];
    window.SpeechSynthesisUtterance = class {
      constructor(text) { this.text = text; }
    };
    const synthesis = {
      getVoices: () => given,
      speak: (utterance) => window.spoken.push({ text: utterance.text, lang: utterance.lang }),
      cancel: () => window.spoken.push({ cancel: true }),
      addEventListener: () => {},
    };
    Object.defineProperty(window, 'speechSynthesis', { value: synthesis, configurable: true });
  }, voices);
}

async function pressF2(page) {
  await page.focus('#screen');
  await page.keyboard.press('F2');
}

test('F2 turns reading aloud on and the main menu is read; the programs never see it', async () => {
  const context = await session.browser.newContext();
  await standInSynthesis(context, [
    { lang: 'en-US', name: 'English' }, { lang: 'nl-BE', name: 'Vlaams' },
    { lang: 'nl-NL', name: 'Nederlands' }]);
  const page = await openPage(context, session.site.url);
  const waitPoints = await page.evaluate(() => window.parade.waitPoints());
  const screen = await page.evaluate(() => Array.from(window.parade.currentScreen()));
  assert.deepEqual(await page.evaluate(() => window.spoken), [], 'nothing is said while it is off');

  await pressF2(page);
  await page.waitForFunction(() => window.spoken.filter((call) => call.text).length >= 4);
  const said = await page.evaluate(() => window.spoken);
  assert.deepEqual(said.filter((call) => call.text).map((call) => call.text), [
    'voorlezen aan',
    'Van Wimpeldaal naar Wimpelparade',
    '\u00e9\u00e9n: Starten met verkeersprogramma, twee: Leerkrachtenmenu, nul: Stoppen',
    'Kies \u00e9\u00e9n, twee of nul',
  ]);
  assert.ok(said.every((call) => call.cancel || call.lang === 'nl-NL'), 'in the Dutch voice');
  // Turned on, it first stops whatever was being said.
  assert.deepEqual(said[0], { cancel: true });

  await pressF2(page);
  await page.waitForFunction((count) => window.spoken.length > count, said.length);
  assert.deepEqual(await page.evaluate(() => window.spoken.slice(-1)), [{ cancel: true }]);
  assert.equal(await page.evaluate(() => window.spoken.filter((call) => call.text).length), 4,
    'nothing is said when it is turned off');
  // The programs still wait at the same point, on the same screen.
  assert.equal(await page.evaluate(() => window.parade.waitPoints()), waitPoints);
  assert.deepEqual(await page.evaluate(() => Array.from(window.parade.currentScreen())), screen);
  await context.close();
});

test('without a Dutch voice the panel says so and nothing is read', async () => {
  const context = await session.browser.newContext();
  await standInSynthesis(context, [{ lang: 'en-US', name: 'English' }, { lang: 'de-DE', name: 'Deutsch' }]);
  const page = await openPage(context, session.site.url);
  await pressF2(page);
  await page.waitForFunction(() => document.getElementById('speech-message').textContent !== '');
  assert.match(await page.textContent('#speech-message'), /geen Nederlandse stem/);
  assert.deepEqual(await page.evaluate(() => window.spoken), []);
  await context.close();
});
