// A real class server for the browser tests: a throwaway PostgreSQL (scripts/throwaway-
// postgres.sh) and parade-klasserver serving build-web/ on a free port of 127.0.0.1.
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { createServer } from 'node:net';
import { join } from 'node:path';

import { repository } from './harness.mjs';

const kServer = join(repository, 'build/bin/parade-klasserver');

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
  const server = { passwords, url: `http://127.0.0.1:${port}/`, process: null };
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
