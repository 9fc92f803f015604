// The page after its first visit, without a network: the service worker serves every file of
// the build, the programs start to the main menu on the class's files kept in the browser, and
// the class report, whose module is loaded only when asked, is made from them.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kAddAnna, openPage, playInPage, readRootFile, steps, waitForMenu, useBrowser }
  from './harness.mjs';

const session = useBrowser();

test('once loaded, the page starts to the main menu offline and makes the class report', async () => {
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

  await page.click('#class-report');
  await page.waitForSelector('#report[open]', { timeout: 30000 });
  const report = await page.frameLocator('#report-page').locator('body').innerText();
  assert.match(report, /1\. ANNA/);
  await context.close();
});
