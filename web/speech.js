'use strict';
// Reading aloud in the page: what the module says of the programs' texts, through the
// browser's speech synthesis in a Dutch voice (nl-NL, else nl-BE). A browser without one reads
// nothing and the panel says so; no voice of another language stands in.
window.ParadeSpeech = (function () {
  const kNoVoice = 'Voorlezen kan in deze browser niet: er is geen Nederlandse stem.';

  function dutchVoice(voices) {
    const language = (voice) => String(voice.lang || '').replace('_', '-').toLowerCase();
    return voices.find((voice) => language(voice) === 'nl-nl') ||
      voices.find((voice) => language(voice) === 'nl-be') || null;
  }

  // module: the programs' module; synthesis: the browser's speechSynthesis, if it has one;
  // message: the panel's line about reading aloud.
  function create(module, synthesis, message) {
    let voice = null;
    function findVoice() {
      voice = synthesis ? dutchVoice(synthesis.getVoices()) : null;
      if (voice) message.textContent = '';
      return voice;
    }
    findVoice();
    // Some browsers have their voices only a moment after the page has loaded.
    if (synthesis && synthesis.addEventListener) {
      synthesis.addEventListener('voiceschanged', findVoice);
    }
    const isOn = () => module._parade_read_aloud() !== 0;

    function speak(text, cut) {
      if (!voice && !findVoice()) {
        message.textContent = kNoVoice;
        return;
      }
      if (cut) synthesis.cancel();
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.voice = voice;
      utterance.lang = voice.lang;
      synthesis.speak(utterance);
    }

    return {
      // F2: reading aloud on or off for this session; on, the module says so and reads the
      // screen shown.
      toggle() {
        const on = !isOn();
        if (on && !voice && !findVoice()) {
          message.textContent = kNoVoice;
          return;
        }
        module._parade_set_read_aloud(on ? 1 : 0);
        if (!on && synthesis) synthesis.cancel();
      },
      // At every frame: what to say of the texts the programs drew since the last.
      follow() {
        const steps = module.UTF8ToString(module._parade_speech_steps());
        for (const step of steps.split('\n')) {
          if (step) speak(step.slice(1), step[0] === '1');
        }
      },
      // A key for the programs ends what is being said.
      hush() {
        if (voice && isOn()) synthesis.cancel();
      },
    };
  }

  return { create };
})();
