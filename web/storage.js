'use strict';
// Keeping the class: a browser may clear a site's storage when its disk runs full, unless it
// granted the site persistent storage. The page asks for it once there is a class (at the start
// or at the flush that writes the first name) and says in the panel what the browser answered.
const ParadeStorage = (function () {
  const kKept = 'De browser bewaart de klas blijvend.';
  const kNotKept = 'De browser bewaart de klas niet blijvend: als de schijf vol raakt, kan hij ' +
    'haar wissen. Bewaar de klas daarom af en toe als bestand.';
  const kUnknown = 'Deze browser zegt niet of hij de klas blijvend bewaart. Bewaar de klas af ' +
    'en toe als bestand.';

  function create(element, hasClass) {
    let asked = false;
    let checking = Promise.resolve();

    async function look() {
      if (!navigator.storage || !navigator.storage.persisted) {
        element.textContent = kUnknown;
        return;
      }
      let kept = await navigator.storage.persisted();
      if (!kept && !asked && hasClass()) {
        asked = true;
        kept = await navigator.storage.persist();
      }
      element.textContent = kept ? kKept : asked ? kNotKept : '';
    }

    // One look at a time: a flush may come while the browser still answers.
    function check() {
      checking = checking.then(look).catch(() => { element.textContent = kUnknown; });
      return checking;
    }

    return { check };
  }

  return { create };
})();
