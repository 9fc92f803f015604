'use strict';
// The page around the module: the canvas, the keys, the beep, the printout, the class's files;
// the key strip (keystrip.js), the layout (layout.js), keeping the class (storage.js) and the
// class report (report.js).
// Address parameters (web/README.md): clock=YYYY-MM-DDTHH:MM:SS starts a virtual clock at that
// local time, scripted makes the keyboard's wait points those of parade-play (browser test).
(function () {
  const kWidth = 640;
  const kHeight = 350;
  const kPictureCount = 24;
  const kExtended = 0x100;
  // The keys that type no character, as the window maps them (frontend/key_mapping.cpp).
  const kNamedKeys = {
    Enter: 13, Backspace: 8, Escape: 27, F1: kExtended + 59,
    ArrowUp: kExtended + 72, ArrowDown: kExtended + 80,
    ArrowLeft: kExtended + 75, ArrowRight: kExtended + 77,
  };
  // The beep of the window's speaker (frontend/speaker.cpp).
  const kToneHertz = 800;
  const kToneSeconds = 0.25;
  const kMaximumQueuedTones = 3;

  const area = document.getElementById('monitor-area');
  const monitor = document.getElementById('monitor');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const image = context.createImageData(kWidth, kHeight);
  const message = document.getElementById('message');
  const params = new URLSearchParams(location.search);

  let module = null;
  let strip = null;  // the key strip, once the module runs
  let speech = null;  // reading aloud (speech.js), once the module runs
  let frame = null;  // the colour numbers of the shown screen
  let beepsHeard = 0;
  let audio = null;
  let tonesUntil = 0;

  const layout = ParadeLayout.create(document.body, document.getElementById('panel-button'),
    document.getElementById('side'), document.getElementById('panel-close'));

  function say(text, isError) {
    message.textContent = text;
    message.classList.toggle('fout', Boolean(isError));
    if (isError) layout.unfold();
  }

  function place() {
    if (!module) return;
    const placed = module._parade_place_screen(area.clientWidth, area.clientHeight) >> 2;
    const at = module.HEAP32.subarray(placed, placed + 8);
    Object.assign(monitor.style, {
      left: at[0] + 'px', top: at[1] + 'px', width: at[2] + 'px', height: at[3] + 'px',
    });
    Object.assign(canvas.style, {
      left: (at[4] - at[0]) + 'px', top: (at[5] - at[1]) + 'px',
      width: at[6] + 'px', height: at[7] + 'px',
    });
  }

  function draw(pointer) {
    const heap = module.HEAPU8;
    frame = heap.slice(pointer, pointer + kWidth * kHeight);
    const palette = heap.slice(module._parade_palette(), module._parade_palette() + 48);
    const pixels = image.data;
    for (let i = 0, o = 0; i < frame.length; ++i, o += 4) {
      const colour = (frame[i] & 15) * 3;
      pixels[o] = palette[colour];
      pixels[o + 1] = palette[colour + 1];
      pixels[o + 2] = palette[colour + 2];
      pixels[o + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    const border = module._parade_border_colour() * 3;
    monitor.style.background =
      `rgb(${palette[border]}, ${palette[border + 1]}, ${palette[border + 2]})`;
  }

  function beep() {
    if (!audio) return;  // the browser allows sound only after the first key
    const now = audio.currentTime;
    const start = Math.max(now, tonesUntil);
    if (start - now >= kToneSeconds * (kMaximumQueuedTones - 1)) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = kToneHertz;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start(start);
    tone.stop(start + kToneSeconds);
    tonesUntil = start + kToneSeconds;
  }

  function onFrame() {
    module._parade_deliver_keys();
    const pointer = module._parade_changed_screen();
    if (pointer) draw(pointer);
    const beeps = module._parade_beeps();
    for (; beepsHeard < beeps; ++beepsHeard) beep();
    strip.follow();
    speech.follow();
    requestAnimationFrame(onFrame);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  document.addEventListener('fullscreenchange', () => {
    document.body.classList.toggle('full', Boolean(document.fullscreenElement));
    place();
  });

  // What a key types: its DOS key, or the characters it types (a named key such as "Shift" is
  // a word of plain letters, a typed character is one character or not plain ASCII).
  function keysOf(event) {
    if (event.key in kNamedKeys) return {key: kNamedKeys[event.key]};
    const characters = [...event.key];
    if (characters.length === 1 || /[^\x00-\x7f]/.test(event.key)) return {characters};
    return null;
  }

  // Before a key goes to the programs: the sound may start now (the browser lets it only after
  // a key), and reading aloud stops.
  function beforeAKey() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    speech.hush();
  }

  // A key for the programs, from the keyboard or the key strip.
  function press(key) {
    beforeAKey();
    module._parade_push_key(key);
  }

  // Characters typed on the keyboard. The module folds a letter with a diacritic to its base
  // letter, as the window does.
  function typeCharacters(characters) {
    beforeAKey();
    for (const character of characters) module._parade_push_character(character.codePointAt(0));
  }

  // The keys a focused button takes for itself; any other goes to the programs, and the
  // screen has the focus again.
  const kButtonKeys = new Set(['Tab', 'Enter', ' ', 'Escape']);

  document.addEventListener('keydown', (event) => {
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // The page's fields and the report keep their keys, and so do the browser's shortcuts.
    const focus = document.activeElement;
    const onButton = focus && focus.tagName === 'BUTTON';
    if (focus && focus !== document.body && focus !== canvas && !onButton) return;
    if (onButton && kButtonKeys.has(event.key)) return;
    if (document.querySelector('dialog[open]')) return;
    if (event.ctrlKey || event.metaKey || (event.altKey && event.key.length !== 1)) return;
    // F2 turns reading aloud on or off; the programs never see it.
    if (event.key === 'F2' && speech) {
      event.preventDefault();
      if (!event.repeat) speech.toggle();
      return;
    }
    const typed = keysOf(event);
    if (typed === null || !module) return;
    event.preventDefault();
    if (onButton) canvas.focus();
    if (typed.characters) {
      typeCharacters(typed.characters);
    } else {
      press(typed.key);
    }
  });

  // A printout: the lines as they are, a page per form feed, in the browser's print dialog,
  // under its title (the name the dialog offers for a PDF).
  function print(text, title) {
    const pages = text.split('\f').filter((page) => page.length > 0);
    const frameElement = document.createElement('iframe');
    frameElement.style.display = 'none';
    document.body.appendChild(frameElement);
    const doc = frameElement.contentDocument;
    doc.open();
    doc.write('<!doctype html><html lang="nl"><head><meta charset="utf-8">' +
      '<title></title><style>' +
      '@page { size: A4; margin: 15mm; }' +
      'pre { font: 10pt/1.25 "DejaVu Sans Mono", "Courier New", monospace; margin: 0; }' +
      'pre + pre { break-before: page; }</style></head><body></body></html>');
    doc.close();
    doc.title = title;
    for (const page of pages) {
      const pre = doc.createElement('pre');
      pre.textContent = page;
      doc.body.appendChild(pre);
    }
    window.parade.printouts.push(text);
    frameElement.contentWindow.focus();
    frameElement.contentWindow.print();
    setTimeout(() => frameElement.remove(), 60000);
  }

  // The class's files: saved as one archive file, and loaded from one on another computer.
  const kRoot = '/parade';
  const archiveMessage = document.getElementById('archive-message');
  const kLoadedNote = 'wimpelparade-geopend';

  function sayOfArchive(text, isError) {
    archiveMessage.textContent = text;
    archiveMessage.classList.toggle('fout', Boolean(isError));
  }

  // The teacher's files in the root now, by their names beneath it.
  function teacherFiles() {
    const FS = module.FS;
    const names = ['naam.dat', 'parade.ini', 'VOLID'];
    const pupilNumber = (name) => parseInt(name.slice(5), 10);
    const inData = FS.readdir(kRoot + '/data').map((name) => 'data/' + name)
      .filter(ParadeArchive.isTeacherFile)
      .sort((a, b) => pupilNumber(a) - pupilNumber(b) || a.localeCompare(b));
    return [...names, ...inData].filter((name) => {
      const found = FS.analyzePath(kRoot + '/' + name);
      return found.exists && FS.isFile(found.object.mode);
    });
  }

  function twoDigits(number) {
    return String(number).padStart(2, '0');
  }

  function saveArchive() {
    if (!module) return;
    const now = new Date();
    const files = teacherFiles().map((name) => ({ name, bytes: module.FS.readFile(kRoot + '/' + name) }));
    const bytes = ParadeArchive.write(files, now);
    const fileName = `wimpelparade-klas-${now.getFullYear()}-${twoDigits(now.getMonth() + 1)}-` +
      `${twoDigits(now.getDate())}.zip`;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/zip' }));
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    canvas.focus();
    sayOfArchive(`Bewaard als ${fileName} (meestal in de map Downloads). Open dat bestand op ` +
      'een andere computer met "Bestand openen".');
  }

  // The settings of an archive must be ones the programs take, or the page could not start.
  function settingsError(files) {
    const settings = files.find((file) => file.name === 'parade.ini');
    if (!settings) return '';
    // The folder the module's check reads.
    const folder = '/archief';
    const scratch = folder + '/parade.ini';
    if (!module.FS.analyzePath(folder).exists) module.FS.mkdir(folder);
    module.FS.writeFile(scratch, settings.bytes);
    try {
      return module.UTF8ToString(module._parade_settings_error()).replace(folder + '/', '');
    } finally {
      module.FS.unlink(scratch);
    }
  }

  async function loadArchive(file) {
    if (!module) return;
    const refuse = (reason) =>
      sayOfArchive(`${file.name} is niet geopend: ${reason}. Er is niets veranderd.`, true);
    let files;
    try {
      files = await ParadeArchive.read(new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      if (!(error instanceof ParadeArchive.ArchiveError)) throw error;
      refuse(error.message);
      return;
    }
    const refused = settingsError(files);
    if (refused) {
      refuse(refused);
      return;
    }
    if (!window.confirm('De namen en uitslagen in deze browser worden vervangen door die uit ' +
        `${file.name}. Doorgaan?`)) {
      sayOfArchive('Er is niets veranderd.');
      return;
    }
    // The class's files are replaced as a whole and written to IndexedDB in one go; then the
    // programs start anew on them.
    const FS = module.FS;
    for (const name of teacherFiles()) FS.unlink(kRoot + '/' + name);
    for (const entry of files) FS.writeFile(kRoot + '/' + entry.name, entry.bytes);
    const failed = await new Promise((resolve) => FS.syncfs(false, resolve));
    sessionStorage.setItem(kLoadedNote, failed ? '' : file.name);
    location.reload();
  }

  // What the class report reads: the class's files and the pictures, beneath the root.
  function reportFiles() {
    const pictures = module.FS.readdir(kRoot + '/pictures').filter((name) => /^WDPLB\d+\.EXE$/.test(name))
      .map((name) => 'pictures/' + name);
    return [...teacherFiles(), ...pictures]
      .map((name) => ({ name, bytes: module.FS.readFile(kRoot + '/' + name) }));
  }

  // A class is there once the register holds a name.
  function hasClass() {
    const found = module && module.FS.analyzePath(kRoot + '/naam.dat');
    if (!found || !found.exists) return false;
    return module.FS.readFile(kRoot + '/naam.dat').some((byte) => byte !== 0x20 && byte !== 0);
  }
  const storage = ParadeStorage.create(document.getElementById('storage-message'), hasClass);

  // After "Stoppen" the programs have ended; they start anew with the page.
  const restart = document.getElementById('restart');
  function showRestart() {
    restart.hidden = false;
    document.getElementById('restart-button').focus();
  }
  document.getElementById('restart-button').addEventListener('click', () => location.reload());

  function sayWhatWasLoaded() {
    const loaded = sessionStorage.getItem(kLoadedNote);
    if (loaded === null) return;
    sessionStorage.removeItem(kLoadedNote);
    if (loaded) {
      sayOfArchive(`De bestanden van de klas uit ${loaded} zijn geopend.`);
    } else {
      sayOfArchive('De browser kon de bestanden niet bewaren (is de opslag vol?). Er is niets ' +
        'veranderd.', true);
    }
  }

  async function fetchPictures() {
    const pictures = [];
    for (let number = 1; number <= kPictureCount; ++number) {
      // Served under a picture's name, for school filters that block .EXE addresses; the
      // programs open them under their own names.
      const served = `WDPLB${number}.pcx`;
      const name = `WDPLB${number}.EXE`;
      pictures.push(fetch('pictures/' + served).then(async (response) => {
        if (!response.ok) throw new Error(served);
        const modified = Date.parse(response.headers.get('Last-Modified') || '') || 0;
        return { name, bytes: new Uint8Array(await response.arrayBuffer()), modified };
      }));
    }
    return Promise.all(pictures);
  }

  function argumentsFromAddress() {
    const words = [];
    const clock = params.get('clock');
    if (clock) {
      const start = new Date(clock).getTime();  // without a zone: local time
      if (!Number.isNaN(start)) words.push('--clock', String(start));
    }
    if (params.has('scripted')) words.push('--scripted');
    return words;
  }

  // What the browser test and the archive use.
  window.parade = {
    printouts: [],
    ready: false,
    ended: false,
    frame: () => frame,
    currentScreen: () => {
      const pointer = module._parade_shown_screen();
      return module.HEAPU8.slice(pointer, pointer + kWidth * kHeight);
    },
    module: () => module,
    waitPoints: () => (module ? module._parade_wait_points() : 0),
    pushKey: (key) => module._parade_push_key(key),
    passWaitPoint: () => module._parade_pass_wait_point(),
    advanceClock: (seconds) => module._parade_advance_clock(seconds),
    clockSeconds: () => module._parade_clock_seconds(),
    classSync: ParadeClassSync.api,
    rootFile: (path) => ParadeClassSync.rootFile(path),
  };

  // The module compiles while the pictures come; the programs start once they are in.
  async function start() {
    const pictures = fetchPictures();
    pictures.catch((error) => {
      say('De afbeeldingen kunnen niet geladen worden (' + error.message + '). ' +
          'Open de pagina opnieuw met internet.', true);
    });
    module = await createParade({
      arguments: argumentsFromAddress(),
      parade: {
        say: (text, ended) => {
          say(text, ended && text.indexOf('afgesloten') < 0);
          window.parade.ended = ended;
          if (ended) showRestart();
        },
        print,
        programsStart: () => { window.parade.programsStartedAt = performance.now(); },
        loaded: (instance) => ParadeClassSync.start(instance),
        flushed: () => {
          ParadeClassSync.flushed();
          storage.check();
        },
      },
      preRun: [(instance) => {
        // Without the pictures the programs never start, and the page says why.
        instance.addRunDependency('pictures');
        pictures.then((fetched) => {
          instance.FS.mkdir('/pictures');
          for (const picture of fetched) {
            const path = '/pictures/' + picture.name;
            instance.FS.writeFile(path, picture.bytes);
            // The root takes a picture again only when the page's is newer.
            instance.FS.utime(path, picture.modified, picture.modified);
          }
          instance.removeRunDependency('pictures');
        }, () => {});
      }],
    });
    strip = ParadeKeyStrip.create(module, document.getElementById('key-strip'), press);
    speech = ParadeSpeech.create(module, window.speechSynthesis,
      document.getElementById('speech-message'));
    const byId = (id) => document.getElementById(id);
    ParadeReport.create({
      button: byId('class-report'), message: byId('report-message'), dialog: byId('report'),
      frame: byId('report-page'), print: byId('report-print'), csv: byId('report-csv'),
      close: byId('report-close'),
    }, reportFiles, () => module._parade_clock_seconds() * 1000);
    say('Klik op het scherm of typ gewoon: de toetsen gaan naar de Wimpelparade.');
    storage.check();
    window.parade.ready = true;
    place();
    new ResizeObserver(place).observe(area);
    canvas.focus();
    requestAnimationFrame(onFrame);
  }

  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  document.getElementById('save-archive').addEventListener('click', saveArchive);
  const chooser = document.getElementById('load-archive');
  document.getElementById('open-archive').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    const [file] = chooser.files;
    chooser.value = '';
    if (file) loadArchive(file);
  });
  sayWhatWasLoaded();
  canvas.addEventListener('click', () => canvas.focus());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // After a panel button is clicked or tapped, the keys go to the screen again; one pressed
  // with the keyboard keeps the focus, for the next Tab.
  document.getElementById('side').addEventListener('click', (event) => {
    if (event.detail > 0 && event.target.closest('button')) canvas.focus();
  });
  // A game played so far is lost on a reload, as on a PC switched off: the browser asks first.
  window.addEventListener('beforeunload', (event) => {
    if (!module || !module._parade_game_running()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  start();
})();
