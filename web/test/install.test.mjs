// The page as an installed app: Chromium's own installability check finds nothing against it,
// its manifest and icons are what a school's devices ask for, every address the page asks is
// there and none ends in .EXE, which school filters block; persistent storage is asked for once
// there is a class, and the panel says what the browser answered.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { after, before } from 'node:test';

import { kAddAnna, launchProfile, openPage, playInPage, serve, steps } from './harness.mjs';

const session = {};
before(async () => { session.site = await serve(); });
after(() => session.site.server.close());

// The width and height a PNG file says it has.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('Chromium finds the page installable, with a Dutch manifest, its icons and a favicon', async () => {
  session.site.requests.length = 0;
  const context = await launchProfile();
  const page = await openPage(context, session.site.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30000 });
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);

  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.short_name, 'Wimpelparade');
  assert.match(manifest.name, /Wimpelparade/);
  assert.equal(manifest.lang, 'nl');
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
  assert.equal(new URL(manifest.start_url, url).href, session.site.url);
  assert.equal(new URL(manifest.scope, url).href, session.site.url);
  const themeColour = await page.getAttribute('meta[name="theme-color"]', 'content');
  assert.equal(manifest.theme_color, themeColour);
  // The sizes a home screen and an installed app take, each a PNG of the size it claims.
  const sizes = [];
  for (const icon of manifest.icons.filter((each) => each.type === 'image/png')) {
    const response = await page.request.get(new URL(icon.src, url).href);
    assert.equal(response.status(), 200, icon.src);
    assert.equal(pngSize(await response.body()), icon.sizes, icon.src);
    sizes.push(icon.sizes);
  }
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join());
  for (const link of await page.$$eval('link[rel="icon"], link[rel="apple-touch-icon"]',
    (links) => links.map((each) => each.href))) {
    assert.equal((await page.request.get(link)).status(), 200, link);
  }

  // A game's start too: the pictures come as the programs load them.
  await playInPage(page, steps(kAddAnna + 'key 1\nkey 1\nkey j\nkey space\n'));
  await context.close();
  const asked = session.site.requests;
  assert.ok(asked.some((request) => request.url.includes('pictures/')), 'the pictures are asked');
  assert.deepEqual(asked.filter((request) => /\.exe(\?|$)/i.test(request.url)), []);
  assert.deepEqual(asked.filter((request) => request.status !== 200), []);
});

// A new class in a browser that has or has not granted the page persistent storage.
for (const granted of [false, true]) {
  test(`persistent storage once a class is made: ${granted ? 'granted before, not asked again' : 'asked, refused'}, as the panel says`, async () => {
    const context = await launchProfile();
    if (granted) {
      const cdp = await context.newCDPSession(context.pages()[0] ?? await context.newPage());
      await cdp.send('Browser.grantPermissions',
        { origin: new URL(session.site.url).origin, permissions: ['durableStorage'] });
    }
    // Counts the asking; the browser itself answers.
    await context.addInitScript(() => {
      const persist = navigator.storage.persist.bind(navigator.storage);
      window.persistAsked = 0;
      navigator.storage.persist = () => { ++window.persistAsked; return persist(); };
    });
    const page = await openPage(context, session.site.url);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, 'no class yet, nothing asked');
    await playInPage(page, steps(kAddAnna));
    // A browser that keeps the page's storage already is not asked.
    await page.waitForFunction(() => document.getElementById('storage-message').textContent !== '',
      null, { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.persistAsked), granted ? 0 : 1);
    assert.equal(await page.evaluate(() => navigator.storage.persisted()), granted);
    assert.match(await page.textContent('#storage-message'),
      granted ? /bewaart de klas blijvend/ : /niet blijvend/);
    await context.close();
  });
}
