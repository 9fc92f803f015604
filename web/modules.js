'use strict';
// The page's modules beside the programs' one, each loaded only when it is first wanted, so
// that the programs' module stays small: the class report (report.js) and a linked class's
// sync (class_sync.js). Files go between the modules as bytes.
const ParadeModules = (function () {
  // A function that loads the module's script once and gives the module; `factory` is the
  // name the script defines for making it.
  function loader(script, factory) {
    let loading = null;
    return () => {
      if (!loading) {
        loading = new Promise((resolve, reject) => {
          const element = document.createElement('script');
          element.src = script;
          element.onload = () => resolve(window[factory]());
          element.onerror = () => reject(new Error(script));
          document.head.appendChild(element);
        }).catch((error) => {
          loading = null;
          throw error;
        });
      }
      return loading;
    };
  }

  return { loader };
})();
