'use strict';
// Where the screen, the key strip and the panel go at any size of the page: the screen takes
// the largest 4:3 area that leaves the key strip room, beside it (a column) or below it (a
// band), whichever gives the larger screen; the panel stands in the column when it is wide
// enough, else it folds away behind a button and opens over the page.
const ParadeLayout = (function () {
  // A key of the strip and the gap after it, and the strip's padding (page.css).
  const kKey = 52;
  const kPadding = 16;
  // A column holds three keys side by side.
  const kLeastColumn = 3 * kKey + kPadding;
  const kPanelWidth = 272;
  // The strip at its tallest, with the name entry's keyboard: 26 letters wrapped at the
  // width, and the space bar, backspace, RETURN and F1, which take this much of a row.
  const kLetters = 26;
  const kOtherKeys = 560;

  function keyboardHeight(width) {
    const perRow = Math.max(1, Math.floor((width - kPadding) / kKey));
    const rows = Math.ceil(kLetters / perRow) + Math.ceil(kOtherKeys / (width - kPadding));
    return rows * kKey + kPadding;
  }

  // The arrangement for a page of the size: 'side' with the column's width, or 'below' with
  // the band's height; and whether the panel fits in the column.
  function arrange(width, height) {
    const beside = Math.floor(Math.min(height * 4 / 3, width - kLeastColumn));
    const below = Math.floor(Math.min(width, (height - keyboardHeight(width)) * 4 / 3));
    if (beside > below) {
      const column = width - beside;
      return { mode: 'side', column, band: 0, panel: column >= kPanelWidth };
    }
    return { mode: 'below', column: 0, band: height - Math.ceil(below * 3 / 4), panel: false };
  }

  function create(body, panelButton, panel, closeButton) {
    let open = false;

    function apply() {
      const made = arrange(window.innerWidth, window.innerHeight);
      body.classList.toggle('side', made.mode === 'side');
      body.classList.toggle('below', made.mode === 'below');
      body.classList.toggle('folded', !made.panel);
      body.style.setProperty('--column', made.column + 'px');
      body.style.setProperty('--band', made.band + 'px');
      if (made.panel) setOpen(false);
    }

    function setOpen(value) {
      open = value;
      body.classList.toggle('panel-open', open);
      panelButton.setAttribute('aria-expanded', String(open));
    }

    panelButton.addEventListener('click', () => {
      setOpen(!open);
      if (open) panel.querySelector('button')?.focus();
    });
    closeButton.addEventListener('click', () => {
      setOpen(false);
      panelButton.focus();
    });
    panel.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && open) {
        setOpen(false);
        panelButton.focus();
      }
    });
    window.addEventListener('resize', apply);
    apply();
    // Shows the panel where it is folded away, for what the teacher must read.
    return { unfold: () => { if (body.classList.contains('folded')) setOpen(true); } };
  }

  return { create, arrange };
})();
