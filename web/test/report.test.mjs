// "Rapport van de klas" in the page against parade-report on the same class's files: the CSV
// the page saves is parade-report's byte for byte, and the page says what the PDF says of
// each pupil, each stall and each sign, the signs in the same order, with their pictures.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, repository, useBrowser, waitForMenu } from './harness.mjs';

const session = useBrowser();

function game(month, day, year, minutes, seconds, stall, turns, right, wrong, finished) {
  return [month, day, year, minutes, seconds, stall, turns, right, wrong,
    (finished ? 'j' : 'n').charCodeAt(0)];
}
const lines = (...text) => Buffer.from(text.map((line) => line + '\n').join(''));

// A small class: a pupil at three stalls with a known, a practising and a damaged line, one at
// two stalls with game 7's pair of signs, one who has not played.
const kClass = {
  'naam.dat': Buffer.from(['ANNA', 'BERT', 'CEES'].map((name) => name.padEnd(30, ' ')).join('')),
  'data/1.dat': Buffer.from([...game(3, 2, 26, 4, 10, 1, 12, 10, 2, true),
    ...game(3, 2, 26, 2, 5, 2, 14, 8, 0, true), ...game(3, 3, 26, 1, 0, 6, 8, 6, 2, false)]),
  'data/1.log': lines('2026-03-02 09:10:00 1 J8 goed', '2026-03-02 09:11:00 1 J8 fout',
    '2026-03-02 09:12:00 1 C2 goed', '2026-03-02 09:13:00 6 G7 fout',
    '2026-03-03 09:13:00 6 G7 goed', '2026-03-03 09:14:00 6 G7 goed', 'niet uit een spel'),
  'data/2.dat': Buffer.from([...game(3, 2, 26, 3, 0, 5, 22, 15, 7, true),
    ...game(3, 2, 26, 0, 30, 2, 3, 8, 0, false), ...game(3, 2, 26, 1, 2, 7, 5, 3, 2, true)]),
  'data/2.log': lines('2026-03-02 10:00:00 5 C14 fout', '2026-03-02 10:01:00 5 C14 fout',
    '2026-03-02 10:02:00 5 J8 goed', '2026-03-02 10:03:00 7 C1+D6-left fout',
    '2026-03-02 10:04:00 5 G7 fout'),
  'data/3.dat': Buffer.alloc(0),
};

function nativeReport() {
  const root = join(mkdtempSync(join(tmpdir(), 'parade-report-')), 'root');
  execFileSync(join(repository, 'build/bin/parade-setup'), [root], { stdio: 'ignore' });
  for (const [name, bytes] of Object.entries(kClass)) writeFileSync(join(root, name), bytes);
  execFileSync(join(repository, 'build/bin/parade-report'), [root], { stdio: 'ignore' });
  const made = join(root, 'afdrukken');
  const named = (extension) => join(made, readdirSync(made).find((name) => name.endsWith(extension)));
  const pdfText = execFileSync('pdftotext', ['-raw', named('.pdf'), '-']).toString();
  // A line broken after a hyphen goes on at once, and a cell's lines are one text.
  return { csv: readFileSync(named('.csv')), pdf: pdfText.replace(/-\n/g, '-').replace(/\s+/g, ' ') };
}

test('the report in the page has the figures of parade-report on the same class', async () => {
  const native = nativeReport();
  const context = await session.browser.newContext({ acceptDownloads: true });
  const page = await openPage(context, session.site.url);
  await page.evaluate(async (entries) => {
    const FS = window.parade.module().FS;
    for (const [name, bytes] of entries) FS.writeFile('/parade/' + name, Uint8Array.from(bytes));
    await new Promise((resolve) => FS.syncfs(false, resolve));
  }, Object.entries(kClass).map(([name, bytes]) => [name, Array.from(bytes)]));
  await page.reload();
  await waitForMenu(page);

  await page.click('#class-report');
  await page.waitForSelector('#report[open]', { timeout: 60000 });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#report-csv')]);
  const csvPath = join(mkdtempSync(join(tmpdir(), 'parade-csv-')), 'report.csv');
  await download.saveAs(csvPath);
  assert.match(download.suggestedFilename(), /^klassenrapport-\d{4}-\d\d-\d\d\.csv$/);
  assert.ok(readFileSync(csvPath).equals(native.csv), 'the CSV is parade-report\'s');

  const shown = await page.evaluate(() => {
    const doc = document.getElementById('report-page').contentDocument;
    const texts = (selector) => Array.from(doc.querySelectorAll(selector), (element) =>
      element.textContent.replace(/\s+/g, ' ').trim());
    return {
      paragraphs: texts('h1, h2, h3, p:not(.legend), .stalls td, .stalls th, .games td, .games th, ' +
        'td.known'),
      signs: texts('section.signs .caption'),
      pictures: Array.from(doc.querySelectorAll('img'), (image) => image.naturalWidth),
      grid: Array.from(doc.querySelectorAll('.grid tbody tr'), (row) =>
        Array.from(row.querySelectorAll('td.m'),
          (cell) => ({ sign: Number(cell.dataset.sign), word: cell.textContent }))),
    };
  });
  // Each text of the page is in the PDF.
  for (const text of shown.paragraphs.filter(Boolean)) {
    assert.ok(native.pdf.includes(text), `in the PDF: "${text}"`);
  }
  for (const expected of ['1. ANNA', '3× gespeeld, speeltijd 0:07:15. Kent 2 van de 52 borden.',
    'regel 7 beschadigd', '3. CEES', 'Kraam 7']) {
    assert.ok(shown.paragraphs.some((text) => text.includes(expected)), `the page says "${expected}"`);
  }
  // The signs weakest first, in the order of the PDF's pages of signs.
  assert.equal(shown.signs.length, 52);
  let at = native.pdf.indexOf('De borden, het zwakste eerst');
  for (const caption of shown.signs) {
    at = native.pdf.indexOf(caption, at);
    assert.ok(at >= 0, `"${caption}" in the PDF's order`);
  }
  assert.ok(shown.pictures.length > 52 && shown.pictures.every((width) => width > 0), 'pictures');
  // What each pupil knows of each sign is the CSV's column "Stand": its rows go pupil by pupil,
  // each sign in the catalogue's order.
  const rows = native.csv.toString('utf8').split('\r\n').slice(1).map((row) => row.split(';'));
  shown.grid.forEach((cells, pupil) => {
    assert.equal(cells.length, 52);
    for (const { sign, word } of cells) {
      const row = rows[pupil * 52 + sign];
      assert.equal(word, row[4], `pupil ${row[0]}, sign ${row[2]}`);
    }
  });
  await context.close();
});
