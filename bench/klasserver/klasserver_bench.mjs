// The class server's figures: events accepted per second, the time from a result written in
// one browser to the class's files of another, and what an idle linked page costs.
//   node bench/klasserver/klasserver_bench.mjs [RUNS] [IDLE_SECONDS]
// Needs the native build (parade-klasserver), build-web/ and web/test's node modules.
import { launchBrowser, openPage, playInPage, steps } from '../../web/test/harness.mjs';
import { startClassServer } from '../../web/test/klasserver.mjs';

const runs = Number(process.argv[2] || 5);
const idleSeconds = Number(process.argv[3] || 60);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const hex = (n, width = 32) => n.toString(16).padStart(width, '0');

const server = await startClassServer(['bank', 'tijd', 'stil']);
const browser = await launchBrowser();
try {
  // Events per second: devices each sending batches of 200 results, as after a day offline.
  async function signIn(klas) {
    const answer = await fetch(server.url + 'api/sign-in', { method: 'POST',
      body: JSON.stringify({ klas, wachtwoord: server.passwords[klas] }) });
    return (await answer.json()).token;
  }
  async function post(token, events) {
    const answer = await fetch(server.url + 'api/events', { method: 'POST',
      headers: { Authorization: 'Bearer ' + token }, body: JSON.stringify({ events }) });
    return (await answer.json()).accepted.length;
  }
  const pupil = hex(1);
  const at = '2026-03-02T09:00:00';
  const tokens = [];
  for (let d = 0; d < 8; ++d) tokens.push(await signIn('bank'));
  await post(tokens[0], [{ id: hex(0xfffff), kind: 'pupil_added', pupil, name: 'ANNA', at }]);
  let next = 1 << 20;
  const batch = () => Array.from({ length: 200 }, () => ({ id: hex(++next), kind: 'result', pupil,
    record: '0302' + '1a0400' + '01050500' + '6a', log: ['2026-03-02 09:00:00 1 J8 goed'], at }));
  async function rate(devices, batches, made) {
    const start = performance.now();
    let accepted = 0;
    await Promise.all(tokens.slice(0, devices).map(async (token, d) => {
      for (let b = 0; b < batches; ++b) accepted += await post(token, made[d][b]);
    }));
    return accepted / ((performance.now() - start) / 1000);
  }
  const figures = {};
  for (const devices of [1, 8]) {
    const made = tokens.slice(0, devices).map(() => Array.from({ length: 5 }, batch));
    figures[devices] = { fresh: await rate(devices, 5, made), again: await rate(devices, 5, made) };
  }
  console.log('events accepted per second (batches of 200 results):');
  for (const [devices, { fresh, again }] of Object.entries(figures)) {
    console.log(`  ${devices} device(s): ${fresh.toFixed(0)} new, ${again.toFixed(0)} sent again ` +
      `(new / again ${(fresh / again).toFixed(2)})`);
  }

  // A result in one browser to the class's files of another, with the page's own sync.
  async function linked(klas) {
    const context = await browser.newContext();
    const page = await openPage(context, server.url);
    await page.evaluate((link) => window.parade.classSync.connect(link),
      { server: server.url, klas, wachtwoord: server.passwords[klas] });
    return page;
  }
  const a = await linked('tijd');
  const b = await linked('tijd');
  // Each page notes when data/1.dat grows, on the clock both share.
  const watch = (page) => page.evaluate(() => {
    window.grown = [];
    let size = -1;
    setInterval(() => {
      const FS = window.parade.module().FS;
      const file = '/parade/data/1.dat';
      const now = FS.analyzePath(file).exists ? FS.stat(file).size : 0;
      if (size >= 0 && now > size) window.grown.push(Date.now());
      size = now;
    }, 2);
  });
  await watch(a);
  await watch(b);
  const gameOne = 'key 1\nkey space\nkey n\nkey space\nkey right\nkey space\nkey S\nkey j\n' +
    'key space\nkey 0\n';
  // One script for every run: the harness plays on from the wait point it stopped at only
  // within one script.
  let script = 'key 2\nkey W\nkey 2\ntext anna\nkey enter\nkey j\nkey n\nkey 0\n';
  for (let run = 0; run < runs; ++run) {
    script += (run === 0 ? 'key 1\nkey 1\nkey j\nkey space\n' + 'key space\n'.repeat(18)
      : 'key 1\nkey 1\nkey j\nkey space\nkey n\n') + gameOne;
  }
  await playInPage(a, steps(script));
  await b.waitForFunction((n) => window.grown.length >= n, runs, { timeout: 30000 });
  const written = await a.evaluate(() => window.grown);
  const arrived = await b.evaluate(() => window.grown);
  const latencies = written.map((time, run) => arrived[run] - time);
  console.log(`a result to the other browser's files: median ${median(latencies)} ms of ${runs} ` +
    `(goal 2000 ms: ${(median(latencies) / 2000).toFixed(3)} of it); all: ${latencies.join(', ')}`);

  // An idle page, linked and not, side by side: requests and the page's processor time.
  const idle = async (link) => {
    const context = await browser.newContext();
    const page = await openPage(context, server.url);
    if (link) {
      await page.evaluate((l) => window.parade.classSync.connect(l),
        { server: server.url, klas: 'stil', wachtwoord: server.passwords.stil });
    }
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    let requests = 0;
    page.on('request', () => ++requests);
    const busy = async () => (await session.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    return { start: await busy(), finish: async () => ({ requests, seconds: await busy() }) };
  };
  const [withServer, alone] = [await idle(true), await idle(false)];
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const [w, l] = [await withServer.finish(), await alone.finish()];
  const cpu = (page, end) => (100 * (end.seconds - page.start)) / idleSeconds;
  const perMinute = (count) => (count * 60 / idleSeconds).toFixed(1);
  console.log(`an idle page for ${idleSeconds} s: linked ${perMinute(w.requests)} ` +
    `requests/min, ${cpu(withServer, w).toFixed(2)}% of a core; not linked ` +
    `${perMinute(l.requests)} requests/min, ${cpu(alone, l).toFixed(2)}% ` +
    `(linked / not linked ${(cpu(withServer, w) / cpu(alone, l)).toFixed(2)})`);
} finally {
  await browser.close();
  await server.stop();
}
