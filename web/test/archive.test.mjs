// The class's files as one archive: saved from the page, loaded back after a change, and a
// damaged or foreign file refused with the reason, leaving the class's files as they were.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { kAddAnna, openPage, playInPage, readRootFile, steps, waitForMenu, useBrowser }
  from './harness.mjs';

// A game's record and two answer lines as the games write them (docs/answer-log.md).
const kRecord = Buffer.from([3, 20, 95, 2, 0, 1, 5, 5, 0, 'j'.charCodeAt(0)]);
const kLog = '2026-03-02 09:01:00 1 C2 goed\n2026-03-02 09:01:09 1 J8 fout\n';

const session = useBrowser();

// Python's zipfile, a ZIP reader and writer that is not the page's: files by name.
function python(program, input) {
  return execFileSync('python3', ['-c', program], { input, maxBuffer: 1 << 26 });
}
function unzip(bytes) {
  const listed = python(`import sys, zipfile, io, json, base64
z = zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read()))
assert z.testzip() is None
print(json.dumps({n: base64.b64encode(z.read(n)).decode() for n in z.namelist()}))`, bytes);
  return Object.fromEntries(Object.entries(JSON.parse(listed))
    .map(([name, text]) => [name, Buffer.from(text, 'base64')]));
}
function zip(files, { deflated = false, folders = [] } = {}) {
  const entries = Object.entries(files).map(([name, bytes]) => [name, bytes.toString('base64')]);
  return python(`import sys, zipfile, io, json, base64
out = io.BytesIO()
with zipfile.ZipFile(out, 'w', zipfile.${deflated ? 'ZIP_DEFLATED' : 'ZIP_STORED'}) as z:
    for folder in ${JSON.stringify(folders)}:
        z.writestr(folder, b'')
    for name, text in ${JSON.stringify(entries)}:
        z.writestr(name, base64.b64decode(text))
sys.stdout.buffer.write(out.getvalue())`, '');
}

// An archive of about 3 MB whose data/1.log says it holds 100 bytes, while its deflated data
// inflate to 3 GiB of zeros: 192 self-contained blocks of 16 MiB each.
function bomb() {
  return python(`import sys, zlib, struct
packer = zlib.compressobj(9, zlib.DEFLATED, -15)
block = packer.compress(bytes(16 << 20)) + packer.flush(zlib.Z_FULL_FLUSH)
data = block * 192 + zlib.compressobj(9, zlib.DEFLATED, -15).flush()
name = b'data/1.log'
fields = struct.pack('<HHHHHIIIHH', 20, 0, 8, 0, 0x21, 0, len(data), 100, len(name), 0)
local = b'PK\\x03\\x04' + fields + name
central = b'PK\\x01\\x02' + struct.pack('<H', 20) + fields + struct.pack('<HHHII', 0, 0, 0, 0, 0) + name
end = b'PK\\x05\\x06' + struct.pack('<HHHHIIH', 0, 0, 1, 1, len(central), len(local) + len(data), 0)
sys.stdout.buffer.write(local + data + central + end)`, '');
}

const kTeacherNames = ['naam.dat', 'parade.ini', 'VOLID', 'data/1.dat', 'data/1.log'];

// The teacher's files in the page now, by name (those there).
async function teacherFiles(page) {
  const files = {};
  for (const name of kTeacherNames) {
    const bytes = await readRootFile(page, name);
    if (bytes !== null) files[name] = Buffer.from(bytes);
  }
  return files;
}

async function writeRoot(page, files) {
  await page.evaluate(async (entries) => {
    const FS = window.parade.module().FS;
    for (const [name, bytes] of entries) {
      if (bytes === null) FS.unlink('/parade/' + name);
      else FS.writeFile('/parade/' + name, Uint8Array.from(bytes));
    }
    await new Promise((resolve) => FS.syncfs(false, resolve));
  }, Object.entries(files).map(([name, bytes]) => [name, bytes && Array.from(bytes)]));
}

async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.click('#save-archive')]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

function choose(page, name, bytes) {
  return page.setInputFiles('#load-archive', { name, mimeType: 'application/zip', buffer: bytes });
}

test('the class files go into one archive and come back from it after a change', async () => {
  const context = await session.browser.newContext();
  const page = await openPage(context, session.site.url);
  await playInPage(page, steps(kAddAnna));
  await writeRoot(page, { 'data/1.dat': kRecord, 'data/1.log': Buffer.from(kLog) });
  const before = await teacherFiles(page);
  assert.deepEqual(Object.keys(before).sort(), [...kTeacherNames].sort());

  const saved = await save(page);
  assert.match(saved.name, /^wimpelparade-klas-\d{4}-\d\d-\d\d\.zip$/);
  assert.deepEqual(unzip(saved.bytes), before, 'the archive holds the teacher files, no more');
  assert.match(await page.textContent('#archive-message'), /Bewaard als wimpelparade-klas-/);

  // Another class's day: a name and a log changed, the record gone.
  await writeRoot(page, { 'naam.dat': Buffer.from('BRAM'.padEnd(30, ' ')), 'data/1.dat': null,
    'data/1.log': Buffer.from('anders\n') });
  page.once('dialog', (dialog) => dialog.accept());
  await Promise.all([page.waitForEvent('load'), choose(page, saved.name, saved.bytes)]);
  await waitForMenu(page);
  assert.deepEqual(await teacherFiles(page), before, 'the files after loading');
  assert.match(await page.textContent('#archive-message'), /zijn geopend/);

  // A teacher's own ZIP program packs the files anew, with a folder entry.
  const { 'data/1.log': _log, ...withoutLog } = before;
  page.once('dialog', (dialog) => dialog.accept());
  await Promise.all([page.waitForEvent('load'),
    choose(page, 'klas.zip', zip(withoutLog, { deflated: true, folders: ['data/'] }))]);
  await waitForMenu(page);
  assert.deepEqual(await teacherFiles(page), withoutLog, 'a file not in the archive goes');
  await context.close();
});

test('a damaged or foreign archive is refused with its reason and changes nothing', async () => {
  const context = await session.browser.newContext();
  const page = await openPage(context, session.site.url);
  await playInPage(page, steps(kAddAnna));
  await writeRoot(page, { 'data/1.dat': kRecord, 'data/1.log': Buffer.from(kLog) });
  const saved = await save(page);
  const before = await teacherFiles(page);
  const names = before['naam.dat'];

  const flipped = Buffer.from(saved.bytes);
  flipped[saved.bytes.indexOf(names)] ^= 0x20;
  const cases = [
    ['a byte of a name changed', flipped, /naam\.dat is beschadigd \(de controle klopt niet\)/],
    ['cut short', saved.bytes.subarray(0, saved.bytes.length - 30), /beschadigd of is geen bestand van de Wimpelparade/],
    ['not a ZIP file', Buffer.from('Dit is een brief aan de ouders.\n'.repeat(4)), /beschadigd of is geen/],
    ['a picture in it', zip({ 'naam.dat': names, 'pictures/WDPLB1.EXE': Buffer.from('MZ') }), /niet in hoort \(pictures\/WDPLB1\.EXE\)/],
    ['a path out of the root', zip({ '../naam.dat': names }), /niet in hoort \(\.\.\/naam\.dat\)/],
    ['the result file of pupil 36', zip({ 'data/36.dat': kRecord }), /niet in hoort \(data\/36\.dat\)/],
    ['35 names', zip({ 'naam.dat': Buffer.from('A'.repeat(30 * 35)) }), /naam\.dat is te groot/],
    ['half a name', zip({ 'naam.dat': Buffer.from('ANNA') }), /naam\.dat is beschadigd \(geen hele namen\)/],
    ['an entry that holds far more than it says', bomb(), /data\/1\.log is beschadigd \(groter dan het bestand zegt\)/],
    ['settings the programs refuse', zip({ 'parade.ini': Buffer.from('[parade]\npacing = snel\n') }), /parade\.ini, regel 2: .*period of fast/],
  ];
  let dialogs = 0;
  page.on('dialog', (dialog) => { ++dialogs; dialog.dismiss(); });
  await page.evaluate(() => (window.notReloaded = true));
  for (const [what, bytes, reason] of cases) {
    await choose(page, 'klas.zip', bytes);
    await page.waitForFunction(() => document.getElementById('archive-message')
      .textContent.includes('klas.zip is niet geopend'), null, { timeout: 10000 });
    const message = await page.textContent('#archive-message');
    assert.match(message, reason, what);
    assert.match(message, /Er is niets veranderd\.$/, what);
    await page.evaluate(() => (document.getElementById('archive-message').textContent = ''));
  }
  assert.equal(dialogs, 0, 'nothing asked before a refusal');
  assert.equal(await page.evaluate(() => window.notReloaded), true, 'the programs ran on');
  assert.deepEqual(await teacherFiles(page), before, 'the files in the page');
  await page.reload();
  await waitForMenu(page);
  assert.deepEqual(await teacherFiles(page), before, 'the files in IndexedDB');
  await context.close();
});
