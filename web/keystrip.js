'use strict';
// The key strip beneath the screen, for tablets and touch boards: a button for each key the
// waiting program takes, as the console tells it, and a small keyboard where it takes letters.
// A key is pressed by a tap, a click or, with the button focused, Enter or the space bar; the
// button does not keep the focus after a tap, so that a keyboard goes on typing to the screen.
const ParadeKeyStrip = (function () {
  const kExtended = 0x100;
  const kSpace = 32;
  const kEnter = 13;
  const kBackspace = 8;
  const kF1 = kExtended + 59;
  // As the keys are printed.
  const kLabels = new Map([
    [kSpace, 'spatiebalk'], [kEnter, 'RETURN'], [kBackspace, 'wissen'], [kF1, 'F1'],
    [kExtended + 75, '\u2190'], [kExtended + 72, '\u2191'], [kExtended + 80, '\u2193'],
    [kExtended + 77, '\u2192'],
  ]);
  // The arrows as a keyboard has them in a row: left, up, down, right.
  const kArrows = [kExtended + 75, kExtended + 72, kExtended + 80, kExtended + 77];
  const kDigits = '1234567890';
  // In the order of the alphabet, which a young child finds its letters by, and which wraps
  // well at any width.
  const kLetters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
  const kGamesWithArrows = /^WDSPEL[127]$/;

  const isLetter = (code) => /^[A-Za-z]$/.test(String.fromCharCode(code));
  const code = (character) => character.charCodeAt(0);

  // What the strip offers for the keys a program takes: plain keys in the order of a keyboard,
  // or the letter keyboard (with the case to type) and the other keys of the set on it.
  function plan(offered, program) {
    if (offered === null) {
      // The program has not said: every key of its screens.
      const keys = [...kDigits].map(code).concat([code('j'), code('n'), code('S')]);
      if (kGamesWithArrows.test(program)) keys.push(...kArrows);
      return { keys: keys.concat([kSpace, kEnter]), letters: null, anyKey: false };
    }
    if (offered.length === 0) return { keys: [kSpace, kEnter], letters: 'upper', anyKey: true };
    const letters = new Set(offered.filter(isLetter).map((c) => String.fromCharCode(c).toUpperCase()));
    if (letters.size === 26) {
      return {
        keys: [kSpace, kEnter, kBackspace, kF1].filter((c) => offered.includes(c)),
        letters: offered.includes(code('A')) ? 'upper' : 'lower',
        anyKey: false,
      };
    }
    const seen = new Set();
    // A letter in the case the set lists first, which is the case the prompt prints.
    const firstCase = offered.filter(isLetter).filter((c) => {
      const upper = String.fromCharCode(c).toUpperCase();
      if (seen.has(upper)) return false;
      seen.add(upper);
      return true;
    });
    const keys = [...kDigits].map(code).filter((c) => offered.includes(c))
      .concat(firstCase, kArrows.filter((c) => offered.includes(c)),
        [kSpace, kEnter, kBackspace, kF1].filter((c) => offered.includes(c)));
    return { keys, letters: null, anyKey: false };
  }

  function labelOf(key) {
    return kLabels.get(key) ?? String.fromCharCode(key);
  }

  function create(module, element, press) {
    let lastOffer = null;
    let shown = null;
    let keyboardOpen = false;

    function button(key, extraClass) {
      const made = document.createElement('button');
      made.type = 'button';
      made.className = 'key' + (extraClass ? ' ' + extraClass : '');
      made.textContent = labelOf(key);
      made.dataset.key = String(key);
      return made;
    }

    function keyboard(letters) {
      const board = document.createElement('div');
      board.className = 'keys';
      for (const letter of kLetters) {
        board.appendChild(button(code(letters === 'upper' ? letter : letter.toLowerCase())));
      }
      return board;
    }

    function build(made) {
      element.replaceChildren();
      if (made.letters && (!made.anyKey || keyboardOpen)) {
        element.appendChild(keyboard(made.letters));
      }
      const plain = document.createElement('div');
      plain.className = 'keys';
      for (const key of made.keys) {
        const kind = key === kSpace ? 'space' : kLabels.get(key)?.length > 2 ? 'wide' : '';
        plain.appendChild(button(key, kind));
      }
      if (made.anyKey) {
        // Any key will do: the space bar is enough, and the letters are there for the code key.
        const toggle = document.createElement('button');
        toggle.type = 'button';
        toggle.className = 'key wide';
        toggle.textContent = 'ABC';
        toggle.setAttribute('aria-expanded', String(keyboardOpen));
        toggle.dataset.toggle = '';
        plain.appendChild(toggle);
      }
      element.appendChild(plain);
    }

    element.addEventListener('pointerdown', (event) => {
      if (event.target.closest('button')) event.preventDefault();
    });
    element.addEventListener('contextmenu', (event) => event.preventDefault());
    element.addEventListener('click', (event) => {
      const pressed = event.target.closest('button');
      if (!pressed) return;
      if ('toggle' in pressed.dataset) {
        const focused = document.activeElement === pressed;
        keyboardOpen = !keyboardOpen;
        follow();
        if (focused) element.querySelector('[data-toggle]').focus();
        return;
      }
      press(Number(pressed.dataset.key));
    });

    function offeredKeys() {
      const at = module._parade_offered_keys() >> 2;
      const count = module.HEAP32[at];
      return count < 0 ? null : Array.from(module.HEAP32.subarray(at + 1, at + 1 + count));
    }

    // Called every frame: the strip is built anew only when what it offers changes.
    function follow() {
      const program = module.UTF8ToString(module._parade_running_program());
      const offer = program ? JSON.stringify([offeredKeys(), program]) : '';
      if (offer !== lastOffer) {
        lastOffer = offer;
        keyboardOpen = false;
      }
      const signature = offer + keyboardOpen;
      if (signature === shown) return;
      shown = signature;
      if (!program) {
        element.replaceChildren();
        return;
      }
      build(plan(JSON.parse(offer)[0], program));
    }

    return { follow };
  }

  return { create, plan, labelOf };
})();
