// A real class server for the browser tests: a throwaway PostgreSQL (scripts/throwaway-
// postgres.sh) and parade-klasserver serving build-web/ on a free port of 127.0.0.1.
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { createServer } from 'node:net';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { repository } from './harness.mjs';

const kServer = join(repository, 'build/bin/parade-klasserver');

// The class's files the tests compare: the register and the first pupils' results and logs.
const classFileNames = (pupils) => ['naam.dat', ...Array.from({ length: pupils }, (_, k) =>
  [`data/${k + 1}.dat`, `data/${k + 1}.log`]).flat()];
// A new pupil's first visit: the story, then game 1 from the fair, stopped in its first turn
// with "j", back to the fair and to the main menu.
export const kFirstGame = 'key 1\nkey 1\nkey j\nkey space\n' + 'key space\n'.repeat(18) +
  'key 1\nkey space\nkey n\nkey space\nkey right\nkey space\nkey S\nkey j\nkey space\nkey 0\n';
export const addName = (name) =>
  `key 2\nkey W\nkey 2\ntext ${name}\nkey enter\nkey j\nkey n\nkey 0\n`;

export const syncNow = (page) => page.evaluate(() => window.parade.classSync.syncNow());
export const status = (page) => page.evaluate(() => window.parade.classSync.status());

// The class's files as the page's root has them, as Latin-1 text by name.
export async function classFiles(page, pupils = 4) {
  const files = {};
  for (const name of classFileNames(pupils)) {
    const bytes = await page.evaluate(async (path) => {
      const file = await window.parade.rootFile(path);
      return file && Array.from(file);
    }, name);
    if (bytes) files[name] = Buffer.from(bytes).toString('latin1');
  }
  return files;
}

// The same files of a native root.
export function nativeClassFiles(root, pupils = 4) {
  const files = {};
  for (const name of classFileNames(pupils)) {
    if (existsSync(join(root, name))) files[name] = readFileSync(join(root, name)).toString('latin1');
  }
  return files;
}

// The names of the register, in order.
export function register(files) {
  const names = [];
  for (let at = 0; at < (files['naam.dat'] || '').length; at += 30) {
    const name = files['naam.dat'].slice(at, at + 30).trimEnd();
    if (!name) break;
    names.push(name);
  }
  return names;
}

function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = '';
    stream.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.split('\n')[0]);
    });
    stream.on('end', () => reject(new Error('no PostgreSQL')));
  });
}

async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

export async function startClassServer(classes) {
  const postgres = spawn('bash', [join(repository, 'scripts/throwaway-postgres.sh')],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const database = await firstLine(postgres.stdout);
  const passwords = {};
  for (const klas of classes) {
    passwords[klas] = execFileSync(kServer, ['--database', database, 'klas', 'toevoegen', klas])
      .toString().trim();
  }
  const port = await freePort();
  const server = { passwords, port, url: `http://127.0.0.1:${port}/`, process: null };
  server.start = async () => {
    server.process = spawn(kServer, ['--database', database, '--listen', `127.0.0.1:${port}`,
      '--web', join(repository, 'build-web')], { stdio: 'ignore' });
    for (let i = 0; i < 200; ++i) {
      const up = await fetch(server.url + 'index.html').then(() => true, () => false);
      if (up) return;
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
    throw new Error('parade-klasserver did not start');
  };
  // At once, as a crash would.
  server.kill = async () => {
    const exited = once(server.process, 'exit');
    server.process.kill('SIGKILL');
    await exited;
  };
  server.stop = async () => {
    if (server.process && server.process.exitCode === null) {
      const exited = once(server.process, 'exit');
      server.process.kill('SIGTERM');
      await exited;
    }
    const gone = once(postgres, 'exit');
    postgres.kill('SIGTERM');
    await gone;
  };
  await server.start();
  return server;
}
