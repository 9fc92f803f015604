// The page after its first visit, without a network: the service worker serves every file of
// the build, and the programs start to the main menu on the class's files kept in the browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kAddAnna, openPage, playInPage, readRootFile, steps, waitForMenu, useBrowser }
  from './harness.mjs';

const session = useBrowser();

test('once loaded, the page starts to the main menu offline', async () => {
  const context = await session.browser.newContext();
  const page = await openPage(context, session.site.url);
  // The service worker has the build's files and looks after this page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30000 });
  await playInPage(page, steps(kAddAnna));

  await context.setOffline(true);
  // Nothing can come from the server now, not even by another way round the browser's net.
  session.site.server.close();
  await page.reload();
  await waitForMenu(page);
  assert.equal(await page.evaluate(() => document.getElementById('message').classList.contains('fout')),
    false, 'no complaint beside the screen');
  assert.equal(Buffer.from(await readRootFile(page, 'naam.dat')).toString('latin1').trim(), 'ANNA');
  await context.close();
});
