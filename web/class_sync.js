'use strict';
// The page and the school's class server (parade-klasserver): the class's events go there
// and come back from there, and web/class_sync.cpp turns them into the class's files. The
// page stays offline first: everything works without the server, and what was made here
// waits in the browser (IndexedDB) until the server can be reached. The C++ is a module of
// its own (classsync.js), loaded only for a linked class: the class's files and what is kept
// of the link go to it as bytes, and what it changed comes back into the programs' module.
const ParadeClassSync = (function () {
  const kPushEveryMs = 3000;
  const kLongestWaitSeconds = 20;
  const kRetryMs = 3000;
  const kRoot = '/parade';
  const kFolder = '/klassync';
  const kRegisterSize = 34;

  const loadSync = ParadeModules.loader('classsync.js', 'createClassSync');
  let module = null;  // the programs' module, with the root and /klassync in IndexedDB
  let sync = null;  // the class sync's module, once loaded
  let link = null;  // {server, klas, token, after} while linked
  let online = false;
  let lastSync = null;
  let generation = 0;  // a new link (or none) ends the loops of the one before
  let pushSoon = null;
  let busy = Promise.resolve();
  let problem = '';

  const panel = () => ({
    form: document.getElementById('class-link'),
    server: document.getElementById('class-server'),
    code: document.getElementById('class-code'),
    password: document.getElementById('class-password'),
    status: document.getElementById('class-status'),
    notes: document.getElementById('class-notes'),
    unlink: document.getElementById('class-unlink'),
  });

  function isFile(FS, path) {
    const found = FS.analyzePath(path);
    return found.exists && FS.isFile(found.object.mode);
  }

  // The class's own files in a module's root: naam.dat, data/N.dat and data/N.log.
  const kClassFiles = [kRoot + '/naam.dat'];
  for (let pupil = 1; pupil <= kRegisterSize; ++pupil) {
    kClassFiles.push(`${kRoot}/data/${pupil}.dat`, `${kRoot}/data/${pupil}.log`);
  }
  function classFiles(FS) {
    return kClassFiles.filter((path) => isFile(FS, path));
  }

  // What is kept of the link.
  function keptFiles(FS) {
    return FS.readdir(kFolder).map((name) => `${kFolder}/${name}`)
      .filter((path) => isFile(FS, path));
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Makes the files `files` finds in `to` those of `from`: a file that differs is written
  // under a new name and renamed over, as the sync writes the programs' files, so that a
  // program with the file open keeps the one it opened; one that is gone is removed.
  function mirror(from, to, files) {
    const wanted = new Set(files(from));
    for (const path of files(to)) if (!wanted.has(path)) to.unlink(path);
    for (const path of wanted) {
      const bytes = from.readFile(path);
      if (isFile(to, path) && sameBytes(to.readFile(path), bytes)) continue;
      to.writeFile(path + '.klas', bytes);
      to.rename(path + '.klas', path);
    }
  }

  // A function of class_sync.cpp: strings in, a number or JSON out. The class's files go in
  // before and what it keeps comes back after; the files it made come back from an apply.
  function call(name, ...args) {
    const strings = [];
    const values = args.map((arg) => {
      if (typeof arg === 'number') return arg;
      const size = sync.lengthBytesUTF8(arg) + 1;
      const pointer = sync._malloc(size);
      sync.stringToUTF8(arg, pointer, size);
      strings.push(pointer);
      return pointer;
    });
    mirror(module.FS, sync.FS, classFiles);
    try {
      const result = sync['_' + name](...values);
      return kReturnsJson.has(name) ? JSON.parse(sync.UTF8ToString(result)) : result;
    } finally {
      for (const pointer of strings) sync._free(pointer);
      mirror(sync.FS, module.FS, keptFiles);
      if (name === 'parade_sync_apply') mirror(sync.FS, module.FS, classFiles);
    }
  }
  const kReturnsJson = new Set(['parade_sync_load', 'parade_sync_link_json', 'parade_sync_outbox',
    'parade_sync_take', 'parade_sync_status']);

  function localTime() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}T` +
      `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}`;
  }

  // One change of the class's state at a time: the answers of the server are taken in turn.
  function exclusive(work) {
    const run = busy.then(work);
    busy = run.catch(() => {});
    return run;
  }

  function persist() {
    return new Promise((resolve) => module.FS.syncfs(false, resolve));
  }

  // Passwords and children's names go over the line: in the clear only to this computer.
  function checkedServer(text) {
    let url;
    try {
      url = new URL(text);
    } catch {
      throw new Error('Dat is geen adres van een server.');
    }
    const local = ['localhost', '127.0.0.1', '[::1]'].includes(url.hostname);
    if (url.protocol !== 'https:' && !(url.protocol === 'http:' && local)) {
      throw new Error('De server moet een https://-adres hebben.');
    }
    return url.origin;
  }

  async function request(method, path, body) {
    const response = await fetch(link.server + path, {
      method,
      headers: { Authorization: 'Bearer ' + link.token, 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      cache: 'no-store',
    });
    if (response.status === 401) {
      problem = 'De klasserver kent deze computer niet meer: koppel hem opnieuw.';
      throw new Error(problem);
    }
    if (!response.ok) throw new Error(`de klasserver antwoordt ${response.status}`);
    return response.json();
  }

  // Applies what came, when the programs let it; true when a file changed.
  async function apply() {
    const changed = call('parade_sync_apply', module._parade_register_quiet(), localTime());
    await persist();
    return changed > 0;
  }

  async function fetchAll() {
    for (;;) {
      const after = call('parade_sync_link_json').after;
      const answer = await request('GET', `/api/events?after=${after}`);
      call('parade_sync_take', JSON.stringify(answer));
      if (!answer.more) return;
    }
  }

  async function push() {
    call('parade_sync_observe', localTime());
    await persist();
    for (;;) {
      const outbox = call('parade_sync_outbox');
      if (!outbox || outbox.events.length === 0) return;
      const answer = await request('POST', '/api/events', outbox);
      call('parade_sync_acknowledge', JSON.stringify(answer));
      await persist();
    }
  }

  // Everything both ways, then the files.
  function syncNow() {
    if (!link) return Promise.resolve(status());
    return exclusive(async () => {
      try {
        await push();
        await fetchAll();
        await apply();
        online = true;
        problem = '';
        lastSync = new Date();
      } catch (error) {
        online = false;
        throw error;
      } finally {
        show();
      }
      return status();
    });
  }

  // Waits at the server for the class's next events, and takes them as they come.
  async function listen(mine) {
    while (mine === generation) {
      try {
        const after = call('parade_sync_link_json').after;
        const answer = await request('GET',
          `/api/events?after=${after}&wait=${kLongestWaitSeconds}`);
        if (mine !== generation) return;
        await exclusive(async () => {
          call('parade_sync_take', JSON.stringify(answer));
          await apply();
          online = true;
          lastSync = new Date();
        });
        show();
      } catch {
        online = false;
        show();
        await new Promise((resolve) => setTimeout(resolve, kRetryMs));
      }
    }
  }

  // Every few seconds: what the programs wrote goes, and what waited for the main menu comes.
  async function tick(mine) {
    while (mine === generation) {
      await new Promise((resolve) => setTimeout(resolve, kPushEveryMs));
      if (mine !== generation) return;
      await exclusive(async () => {
        await push();
        await apply();
        online = true;
      }).catch(() => { online = false; });
      show();
    }
  }

  function begin() {
    link = call('parade_sync_link_json');
    const mine = ++generation;
    listen(mine);
    tick(mine);
  }

  // The sync's module with what was kept of the link; null when it cannot be loaded.
  async function syncModule() {
    if (sync) return sync;
    try {
      const loaded = await loadSync();
      if (!sync) {
        loaded.FS.mkdirTree(kRoot + '/data');
        loaded.FS.mkdirTree(kFolder);
        mirror(module.FS, loaded.FS, keptFiles);
        sync = loaded;
      }
    } catch {
      return null;
    }
    return sync;
  }

  async function connect({ server, klas, wachtwoord }) {
    const origin = checkedServer(server);
    if (!(await syncModule())) {
      throw new Error('De koppeling kan niet geladen worden. Open de pagina opnieuw met internet.');
    }
    const response = await fetch(origin + '/api/sign-in', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ klas, wachtwoord }),
    }).catch(() => { throw new Error('De klasserver is niet bereikbaar.'); });
    const answer = await response.json().catch(() => ({}));
    if (!response.ok) throw new Error(answer.fout || `De klasserver antwoordt ${response.status}.`);
    ++generation;
    call('parade_sync_link', JSON.stringify({ server: origin, klas, token: answer.token,
      device: answer.device }));
    link = call('parade_sync_link_json');
    problem = '';
    // The class first, then this browser's pupils and results join it.
    await exclusive(() => fetchAll());
    await syncNow();
    begin();
    return status();
  }

  async function disconnect() {
    if (!link) return;
    const token = link.token;
    const server = link.server;
    ++generation;
    link = null;
    call('parade_sync_unlink');
    await persist();
    await fetch(server + '/api/sign-out', { method: 'POST',
      headers: { Authorization: 'Bearer ' + token } }).catch(() => {});
    show();
  }

  function status() {
    if (!link) return { state: 'niet gekoppeld', pending: 0, lastSync: null };
    const now = call('parade_sync_status');
    return { state: online ? 'verbonden' : 'offline', pending: now.pending, lastSync,
      klas: now.klas, pendingResults: now.pendingResults, waiting: now.waiting, gone: now.gone,
      refusedIncoming: now.refusedIncoming,
      refusedOutgoing: now.refusedOutgoing, unshared: now.unshared };
  }

  function plural(count, one, more) {
    return `${count} ${count === 1 ? one : more}`;
  }

  function show() {
    const p = panel();
    if (!p.status) return;
    const now = status();
    p.form.hidden = Boolean(link);
    p.unlink.hidden = !link;
    p.notes.replaceChildren();
    if (!link) {
      p.status.textContent = 'Niet gekoppeld: de namen en uitslagen blijven in deze browser.';
      return;
    }
    const time = lastSync ? lastSync.toLocaleTimeString('nl-NL') : 'nog niet';
    const changes = now.pending - now.pendingResults;
    const waiting = [
      now.pendingResults > 0
        ? plural(now.pendingResults, 'uitslag wacht', 'uitslagen wachten') : '',
      changes > 0
        ? plural(changes, 'wijziging van de namen wacht', 'wijzigingen van de namen wachten')
        : '',
    ].filter(Boolean).join(' en ');
    p.status.textContent = `Klas ${now.klas}: ` + (now.state === 'verbonden'
      ? `verbonden (laatst bijgewerkt ${time})` + (waiting ? `, ${waiting}` : '')
      : `offline: ${waiting || 'er wacht niets'} (laatst bijgewerkt ${time})`) +
      (problem ? `. ${problem}` : '');
    const notes = [];
    if (now.waiting.length > 0) {
      notes.push(`Nog geen plaats in de klas (34 leerlingen): ${now.waiting.join(', ')}. ` +
        'Zij komen erbij zodra er een naam verwijderd is.');
    }
    for (const [name, count] of Object.entries(now.gone)) {
      notes.push(`${plural(count, 'uitslag', 'uitslagen')} van ${name} ging mee met het ` +
        'verwijderen van die leerling.');
    }
    if (now.refusedIncoming + now.refusedOutgoing + now.unshared > 0) {
      notes.push(`${now.refusedIncoming + now.refusedOutgoing + now.unshared} ongeldige ` +
        'gegevens zijn niet overgenomen.');
    }
    for (const text of notes) {
      const item = document.createElement('li');
      item.textContent = text;
      p.notes.appendChild(item);
    }
  }

  // Each flush of a class's file: what was written goes soon.
  function flushed() {
    if (!link || !module) return;
    call('parade_sync_observe', localTime());
    clearTimeout(pushSoon);
    pushSoon = setTimeout(() => exclusive(push).then(() => { online = true; },
      () => { online = false; }).then(show), 50);
  }

  async function rootFile(path) {
    const file = '/parade/' + path;
    const found = module.FS.analyzePath(file);
    return found.exists && module.FS.isFile(found.object.mode) ? module.FS.readFile(file) : null;
  }

  // The programs' module has read in the root; a class linked before is taken up before the
  // programs start.
  async function start(readyModule) {
    module = readyModule;
    const p = panel();
    p.server.value = location.protocol === 'file:' ? '' : location.origin;
    p.form.addEventListener('submit', (event) => {
      event.preventDefault();
      p.status.textContent = 'Bezig met koppelen.....';
      connect({ server: p.server.value, klas: p.code.value, wachtwoord: p.password.value })
        .then(() => { p.password.value = ''; })
        .catch((error) => { p.status.textContent = error.message; });
    });
    p.unlink.addEventListener('click', () => {
      if (window.confirm('Deze computer ontkoppelen van de klas? De namen en uitslagen blijven ' +
          'in deze browser zoals ze nu zijn.')) disconnect();
    });
    if (isFile(module.FS, kFolder + '/state.json')) {
      if (!(await syncModule())) {
        p.status.textContent = 'De koppeling met de klas kan niet geladen worden. Open de ' +
          'pagina opnieuw met internet.';
        return;
      }
      if (call('parade_sync_load')) {
        begin();
        syncNow().catch(() => {});
      }
    }
    show();
  }

  return { start, flushed, rootFile,
    api: { connect, disconnect, status, syncNow: () => syncNow() } };
})();
