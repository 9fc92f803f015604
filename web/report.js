'use strict';
// "Rapport van de klas": the class report of parade-report in the page. Its module
// (classreport.js) is loaded when the teacher first asks; the class's files and the pictures
// are copied into it, and it gives the report's page, its CSV and the signs' cards. The page
// shows in a dialog, to read, print or save as CSV.
const ParadeReport = (function () {
  const kRoot = '/parade';
  // EGA pixels are 1.37 times as tall as wide; a card is drawn larger, in sharp blocks.
  const kPixelAspect = 1.37;
  const kCardScale = 4;

  const loadModule = ParadeModules.loader('classreport.js', 'createClassReport');

  function removeTree(FS, path) {
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const inside = path + '/' + name;
      if (FS.isDir(FS.stat(inside).mode)) {
        removeTree(FS, inside);
        FS.rmdir(inside);
      } else {
        FS.unlink(inside);
      }
    }
  }

  // The class as it is now, in place of the one of the last report.
  function putFiles(FS, files) {
    if (FS.analyzePath(kRoot).exists) removeTree(FS, kRoot);
    FS.mkdirTree(kRoot + '/data');
    FS.mkdirTree(kRoot + '/pictures');
    for (const file of files) FS.writeFile(kRoot + '/' + file.name, file.bytes);
  }

  // The sign's card as a picture in its proportions, or '' when it has none.
  function cardPicture(instance, index) {
    const at = instance._classreport_card(index);
    if (!at) return '';
    const width = instance.HEAP32[at >> 2];
    const height = instance.HEAP32[(at >> 2) + 1];
    const pixels = new ImageData(
      new Uint8ClampedArray(instance.HEAPU8.slice(at + 8, at + 8 + width * height * 4)),
      width, height);
    const card = document.createElement('canvas');
    card.width = width;
    card.height = height;
    card.getContext('2d').putImageData(pixels, 0, 0);
    const shown = document.createElement('canvas');
    shown.width = width * kCardScale;
    shown.height = Math.round(height * kPixelAspect * kCardScale);
    const context = shown.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(card, 0, 0, shown.width, shown.height);
    return shown.toDataURL('image/png');
  }

  function twoDigits(number) {
    return String(number).padStart(2, '0');
  }

  // elements: the panel's button and message, the dialog, its frame and its three buttons.
  // files() gives the class's files and pictures by their names beneath the root; now() the
  // page's clock in milliseconds.
  function create(elements, files, now) {
    const { button, message, dialog, frame, print, csv, close } = elements;
    let made = null;

    function say(text, isError) {
      message.textContent = text;
      message.classList.toggle('fout', Boolean(isError));
    }

    async function make() {
      say('Het rapport wordt gemaakt...');
      let instance;
      try {
        instance = await loadModule();
      } catch {
        say('Het rapport kan niet geladen worden. Open de pagina opnieuw met internet.', true);
        return;
      }
      putFiles(instance.FS, files());
      const html = instance.UTF8ToString(instance._classreport_make(now()));
      if (!html) {
        say('Het rapport kan niet gemaakt worden.', true);
        return;
      }
      // As bytes: a text decoder would drop the byte order mark that spreadsheets go by.
      const csv = instance._classreport_csv();
      made = { csv: instance.HEAPU8.slice(csv, instance.HEAPU8.indexOf(0, csv)), at: new Date(now()) };
      const pictures = new Map();
      await new Promise((resolve) => {
        frame.onload = resolve;
        frame.srcdoc = html;
      });
      for (const image of frame.contentDocument.querySelectorAll('img[data-sign]')) {
        const index = Number(image.dataset.sign);
        if (!pictures.has(index)) pictures.set(index, cardPicture(instance, index));
        if (pictures.get(index)) image.src = pictures.get(index); else image.remove();
      }
      say('');
      dialog.showModal();
      print.focus();
    }

    function saveCsv() {
      const at = made.at;
      const name = `klassenrapport-${at.getFullYear()}-${twoDigits(at.getMonth() + 1)}-` +
        `${twoDigits(at.getDate())}.csv`;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([made.csv], { type: 'text/csv;charset=utf-8' }));
      link.download = name;
      dialog.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    button.addEventListener('click', make);
    print.addEventListener('click', () => frame.contentWindow.print());
    csv.addEventListener('click', saveCsv);
    close.addEventListener('click', () => dialog.close());
    return { make };
  }

  return { create };
})();
