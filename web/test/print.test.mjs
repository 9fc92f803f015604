// The overview's printout in the page: the browser's print dialog opens on a printable page
// that holds the overview's lines, columns and all, in a monospace font, a page per form feed,
// under the printout's title.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage, playInPage, steps, useBrowser }
  from './harness.mjs';

const session = useBrowser();

// Two games of Anna's: month, day, year, minutes, seconds, game, POGING, GOED, FOUT, af.
const kRecords = Buffer.from([3, 18, 95, 1, 7, 1, 3, 1, 11, 'j'.charCodeAt(0),
  12, 1, 96, 10, 5, 7, 9, 7, 2, 'n'.charCodeAt(0)]);
const kPrintedLines = [
  '     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma',
  '     Verkeersmethode Wimpelparade, Uitgeverij De Parade, 2026',
  '     Overzicht van: ANNA',
  '  ',
  '     Datum     Spel (af)  Tijd    Poging  Goed  Fout',
  '      3-18-95   1     j   1:07      3       1    11',
  '     12- 1-96   7     n  10:05      9       7     2',
  '',
];

test('the overview prints through the browser print dialog with its columns', async () => {
  const context = await session.browser.newContext();
  // Every frame's print() is noted instead of opening the dialog.
  await context.addInitScript(() => {
    window.print = () => {
      window.top.printedPages = window.top.printedPages || [];
      window.top.printedPages.push(Array.from(document.querySelectorAll('pre'),
        (pre) => ({ text: pre.textContent, font: getComputedStyle(pre).fontFamily,
          title: document.title })));
    };
  });
  let page = await openPage(context, session.site.url);
  await page.evaluate(async (bytes) => {
    const FS = window.parade.module().FS;
    FS.writeFile('/parade/naam.dat', 'ANNA'.padEnd(30, ' '));
    FS.writeFile('/parade/data/1.dat', Uint8Array.from(bytes));
    await new Promise((resolve) => FS.syncfs(false, resolve));
  }, Array.from(kRecords));
  await page.close();
  page = await openPage(context, session.site.url);
  await playInPage(page, steps('key 2\nkey W\nkey 1\nkey 1\nkey j\nkey p\nkey j\n'));

  const printed = await page.evaluate(() => window.printedPages);
  assert.equal(printed?.length, 1, 'one print dialog');
  assert.equal(printed[0].length, 1, 'one page');
  assert.deepEqual(printed[0][0].text.split('\n'), kPrintedLines);
  assert.match(printed[0][0].font, /monospace/);
  // The name the print dialog offers for a PDF, as a print queue lists the job.
  assert.equal(printed[0][0].title, 'Wimpelparade - overzicht ANNA');
  await context.close();
});
