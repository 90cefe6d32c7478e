// The page around the picture: its own words in Czech or English, the layout for any screen,
// the strip of keys, touch and the system keyboard, the screen's words for reading, the way out
// of a stored setting the program cannot read, and the copy that lets the page open offline.
// It needs nothing of the program to show itself; the program's side (page_glue.js, as
// Module.page) takes the keys and calls back through window.plamenUi.

'use strict';

window.plamenUi = (() => {
  const WIDTH = 640;
  const HEIGHT = 480;
  const LANGUAGE_KEY = 'plamen2/language';

  const WORDS = {
    en: {
      keys: 'Type as on a DOS PC: the green letter of a button opens it, <kbd>0</kbd> leaves most ' +
          'pages; cursor keys, F-keys and <kbd>Ctrl</kbd>+<kbd>Pause</kbd> (Break) work as there; ' +
          '<kbd>Alt</kbd>+<kbd>Enter</kbd> is full screen; holding <kbd>Scroll Lock</kbd> (or ▶▶) ' +
          'runs time 20 times faster, which passes the 79-second intro in about 4. On a Czech ' +
          'keyboard type digits with Shift, as under DOS; a typed ě or š shows as another ' +
          'character, since the PC\'s font has only é, á, í, ó and ú of the Czech letters. ' +
          'A tap on a button, a row or a choice of the picture types ' +
          'its key; on a page that asks for a key, a tap anywhere types it. The magazine takes ' +
          'the keys while its picture has the focus; <kbd>Tab</kbd> leaves it.',
      heading: 'Plamen 2, the electronic magazine',
      canvas: 'Plamen 2, the magazine\'s screen: it takes the keys you type while it has the focus',
      strip: 'Keys',
      up: 'Cursor up',
      down: 'Cursor down',
      enter: 'Enter',
      fast: 'Fast forward while held (Scroll Lock)',
      break: 'Ctrl+<wbr>Break',
      keyboard: 'Keyboard: type letters to the magazine',
      help: 'Help and the page\'s controls',
      typing: 'Letters for the magazine',
      fullscreen: 'Full screen',
      copy: 'Copy text',
      copied: 'Copied',
      link: 'Link to this screen',
      linkCopied: 'Link copied',
      text: 'The screen as text',
      both: 'Czech and English, each paragraph under the other',
      ended: 'The magazine has ended',
      exitCode: (code) => ` (exit code ${code})`,
      restart: 'Start again',
      badSetting: (value) => `The setting kept in this browser ("${value}") cannot be read, so ` +
          'the magazine stopped at its start. It stays kept unless you choose otherwise.',
      restartWithout: 'Start again without the kept setting',
      update: 'A new version of the page is ready.',
      reload: 'Open it',
      otherLanguage: 'Česky',
      otherLanguageCode: 'cs',
    },
    cs: {
      keys: 'Pište jako na počítači s DOSem: zelené písmeno tlačítka ho otevře, <kbd>0</kbd> ' +
          'opustí většinu stránek; šipky, F-klávesy a <kbd>Ctrl</kbd>+<kbd>Pause</kbd> (Break) ' +
          'fungují jako tam; <kbd>Alt</kbd>+<kbd>Enter</kbd> přepne na celou obrazovku; podržený ' +
          '<kbd>Scroll Lock</kbd> (nebo ▶▶) zrychlí čas dvacetkrát, takže úvod místo 79 sekund ' +
          'trvá asi 4. Na české klávesnici pište číslice se Shiftem, jako v DOSu; napsané ě ' +
          'nebo š se ukáže jako jiný znak, protože písmo PC má z českých písmen jen é, á, í, ó ' +
          'a ú. Ťuknutí na tlačítko, řádek ' +
          'nebo volbu v obrázku napíše jejich klávesu; na stránce, která čeká na klávesu, ji ' +
          'napíše ťuknutí kamkoli. Časopis bere klávesy, dokud má obrázek fokus; ' +
          '<kbd>Tab</kbd> z něj odejde.',
      heading: 'Plamen 2, elektronický časopis',
      canvas: 'Plamen 2, obrazovka časopisu: bere klávesy, které píšete, dokud má fokus',
      strip: 'Klávesy',
      up: 'Šipka nahoru',
      down: 'Šipka dolů',
      enter: 'Enter',
      fast: 'Zrychlení, dokud je stisknuto (Scroll Lock)',
      break: 'Ctrl+<wbr>Break',
      keyboard: 'Klávesnice: psaní písmen do časopisu',
      help: 'Nápověda a ovládání stránky',
      typing: 'Písmena pro časopis',
      fullscreen: 'Celá obrazovka',
      copy: 'Kopírovat text',
      copied: 'Zkopírováno',
      link: 'Odkaz na tuto obrazovku',
      linkCopied: 'Odkaz zkopírován',
      text: 'Obrazovka jako text',
      both: 'Česky i anglicky, odstavec pod odstavcem',
      ended: 'Časopis skončil',
      exitCode: (code) => ` (návratový kód ${code})`,
      restart: 'Spustit znovu',
      badSetting: (value) => `Nastavení uložené v tomto prohlížeči („${value}“) nejde přečíst, ` +
          'a tak se časopis zastavil hned na začátku. Zůstane uložené, dokud nezvolíte jinak.',
      restartWithout: 'Spustit znovu bez uloženého nastavení',
      update: 'Je připravena nová verze stránky.',
      reload: 'Otevřít ji',
      otherLanguage: 'English',
      otherLanguageCode: 'en',
    },
  };

  const element = (id) => document.getElementById(id);
  let words = WORDS.en;
  let language = 'en';

  function keptLanguage() {
    try {
      return localStorage.getItem(LANGUAGE_KEY);
    } catch (e) {
      return null;
    }
  }

  // The kept choice, else the first of the browser's languages that the page speaks (Slovak
  // readers read Czech), else English.
  function chosenLanguage() {
    const kept = keptLanguage();
    if (kept in WORDS) return kept;
    for (const tag of navigator.languages || [navigator.language || '']) {
      const primary = tag.slice(0, 2).toLowerCase();
      if (primary === 'cs' || primary === 'sk') return 'cs';
      if (primary === 'en') return 'en';
    }
    return 'en';
  }

  let endedWith = null;  // what ended() last showed, to say it again in another language

  function applyLanguage(code) {
    language = code;
    words = WORDS[code];
    document.documentElement.lang = code;
    for (const e of document.querySelectorAll('[data-words]')) e.innerHTML = words[e.dataset.words];
    for (const e of document.querySelectorAll('[data-label]')) {
      e.setAttribute('aria-label', words[e.dataset.label]);
      if (e.tagName === 'BUTTON') e.title = words[e.dataset.label];
    }
    const switcher = element('language');
    switcher.textContent = words.otherLanguage;
    switcher.lang = words.otherLanguageCode;
    if (endedWith !== null) showEnded(endedWith);
    element('both-line').hidden = code !== 'en';
    showReading(shownText);
    window.plamenFailure?.render();
    fit();
  }

  // The canvas fills the room it has at 4:3: at a whole number of device pixels per picture
  // pixel when that loses at most a tenth of the size (crisp), else exactly; below one device
  // pixel per picture pixel it is smoothed rather than dropping rows, so the text stays
  // readable. In portrait the words follow below it, the strip of keys staying at the bottom
  // of the window; in landscape the picture takes the window's height and the words the
  // column beside it that is left, at least a column of their own.
  function fit() {
    const canvas = element('screen');
    const stage = element('stage');
    const side = element('side');
    const ratio = window.devicePixelRatio || 1;
    const fullscreen = document.fullscreenElement === stage;
    // The layout viewport, which a page wider than the screen would not widen.
    const viewWidth = document.documentElement.clientWidth;
    const viewHeight = document.documentElement.clientHeight;
    const beside = !fullscreen && viewWidth > viewHeight;
    document.body.classList.toggle('beside', beside);
    let width = fullscreen ? window.innerWidth : viewWidth;
    let height = fullscreen ? window.innerHeight : viewHeight;
    const column = Math.min(380, Math.max(220, 0.3 * viewWidth));
    if (!fullscreen) {
      if (beside) {
        width -= column;
      } else {
        height -= element('strip').offsetHeight + 8;
      }
    }
    let scale = Math.max(0.1, Math.min(width * ratio / WIDTH, height * ratio / HEIGHT));
    if (Math.floor(scale) >= 0.9 * scale) scale = Math.floor(scale);
    canvas.style.width = WIDTH * scale / ratio + 'px';
    canvas.style.height = HEIGHT * scale / ratio + 'px';
    canvas.classList.toggle('smooth', scale < 1);
    side.style.width = beside ? Math.floor(viewWidth - WIDTH * scale / ratio) + 'px' : '';
  }

  // The help and the page's controls, behind the strip's last button: shown at first where
  // they have room beside the picture (a desktop's or a tablet's landscape window), folded
  // away elsewhere, where they would cover the words.
  function setUpHelp() {
    const button = element('help');
    const more = element('more');
    const show = (open) => {
      more.hidden = !open;
      button.setAttribute('aria-expanded', open ? 'true' : 'false');
    };
    const view = document.documentElement;
    show(view.clientWidth > view.clientHeight && view.clientHeight >= 700);
    button.addEventListener('click', () => show(more.hidden));
  }

  const program = () => (typeof Module !== 'undefined' && Module.page) || null;

  function toggleFullscreen(target) {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (target.requestFullscreen) {
      target.requestFullscreen().catch(() => {});
    }
  }

  // A key of the strip, as the keyboard's key would come.
  function press(key, released) {
    const page = program();
    if (page !== null) page.sendKey(key, released);
  }

  function setUpStrip() {
    for (const button of document.querySelectorAll('#strip button, #page-controls button')) {
      const d = button.dataset;
      // A button pressed with the mouse or a finger gives the keyboard back to the picture; one
      // pressed with the keyboard keeps it, for the next Tab. The system keyboard's button gives
      // it to its field instead.
      if (button.id !== 'keyboard' && button.id !== 'help') {
        button.addEventListener('click', (event) => {
          if (event.detail > 0) element('screen').focus({preventScroll: true});
        });
      }
      if (d.key !== undefined) {
        button.addEventListener('click', () => press({code: d.key, key: d.key, ctrl: !!d.ctrl}));
      } else if (d.char !== undefined) {
        // A character as typed text, as the layout gives it.
        button.addEventListener('click', () => press({code: '', key: d.char}));
      } else if (d.hold !== undefined) {
        // Held with a finger, the mouse or the space bar: down starts, any way up ends.
        const hold = (down) => {
          if ((button.getAttribute('aria-pressed') === 'true') === down) return;
          button.setAttribute('aria-pressed', down ? 'true' : 'false');
          press({code: d.hold, key: d.hold}, !down);
        };
        button.addEventListener('pointerdown', (event) => {
          button.setPointerCapture?.(event.pointerId);
          hold(true);
        });
        for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
          button.addEventListener(type, () => hold(false));
        }
        button.addEventListener('keydown', (event) => {
          if (event.key === ' ' || event.key === 'Enter') hold(true);
        });
        button.addEventListener('keyup', () => hold(false));
        button.addEventListener('blur', () => hold(false));
        button.addEventListener('contextmenu', (event) => event.preventDefault());
      }
    }
    // The strip's button: the whole page, so that a phone keeps its strip of keys.
    element('fullscreen').addEventListener('click', () => toggleFullscreen(document.documentElement));
    element('language').addEventListener('click', () => {
      const next = words.otherLanguageCode;
      try {
        localStorage.setItem(LANGUAGE_KEY, next);
      } catch (e) {
        // kept for this visit only
      }
      applyLanguage(next);
    });
    element('copy').addEventListener('click', async () => {
      const copy = element('copy');
      try {
        await navigator.clipboard.writeText(window.plamenStatus ? window.plamenStatus.text : '');
        copy.textContent = words.copied;
        setTimeout(() => { copy.textContent = words.copy; }, 1500);
      } catch (e) {
        // no clipboard for this page: the words below can still be selected
      }
    });
    // The address of the screen on show goes to the clipboard, and is shown as a link too for
    // a browser that has no clipboard for the page.
    element('link').addEventListener('click', async () => {
      const address = program()?.linkAddress();
      if (!address) return;
      const shown = element('link-address');
      shown.href = address;
      shown.textContent = address;
      element('link-shown').hidden = false;
      const button = element('link');
      try {
        await navigator.clipboard.writeText(address);
        button.textContent = words.linkCopied;
        setTimeout(() => { button.textContent = words.link; }, 1500);
      } catch (e) {
        // the address below can be copied by hand
      }
    });
    // The system keyboard comes up for a text field; what is typed there goes to the program
    // as keys, upper or lower case as typed. Keys with a code (a desktop's keyboard) reach the
    // program through its keydown listener; a phone's keyboard gives text only.
    const typing = element('typing');
    element('keyboard').addEventListener('click', () => typing.focus());
    typing.addEventListener('input', () => {
      const text = typing.value;
      typing.value = '';
      for (const character of text) press({code: '', key: character === '\n' ? 'Enter' : character});
    });
    typing.addEventListener('beforeinput', (event) => {
      const named = {insertLineBreak: 'Enter', insertParagraph: 'Enter', deleteContentBackward: 'Backspace'};
      if (named[event.inputType]) {
        event.preventDefault();
        press({code: named[event.inputType], key: named[event.inputType]});
      }
    });
  }

  // A touch or click on the picture, at the picture's pixel under it.
  function setUpTouch() {
    const canvas = element('screen');
    canvas.addEventListener('click', (event) => {
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * WIDTH / box.width);
      const y = Math.floor((event.clientY - box.top) * HEIGHT / box.height);
      if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) program()?.tap(x, y);
    });
  }

  // The screen's words for reading (reading_view.js): its paragraphs in Czech, or with the
  // page in English their English readings (english.json, fetched once), or both, each Czech
  // paragraph above its English. Only paragraphs that changed are touched, so a screen reader
  // announces those (a key's echo, a new page).
  const readingView = (text) => plamenReading.paragraphs(text);
  let shownText = '';
  let readings = null;  // the English readings once fetched, a map from the Czech
  let fetchingReadings = false;
  let bothLanguages = false;

  function englishReadings() {
    if (readings !== null || fetchingReadings) return readings;
    fetchingReadings = true;
    fetch('english.json')
        .then((response) => response.json())
        .then((entries) => {
          readings = plamenReading.readingMap(entries);
          showReading(shownText);
        })
        .catch(() => { fetchingReadings = false; });
    return null;
  }

  function showReading(text) {
    shownText = text;
    const region = element('text');
    const table = language === 'en' ? englishReadings() : null;
    const shown = [];
    for (const words of readingView(text)) {
      const english = table === null ? null : plamenReading.english(words, table);
      if (english === null || bothLanguages) shown.push({words, lang: 'cs'});
      if (english !== null) shown.push({words: english, lang: 'en'});
    }
    region.lang = table === null ? 'cs' : 'en';
    region.classList.toggle('both', table !== null && bothLanguages);
    while (region.children.length > shown.length) region.lastElementChild.remove();
    shown.forEach(({words, lang}, i) => {
      let p = region.children[i];
      if (p === undefined) {
        p = document.createElement('p');
        region.appendChild(p);
      }
      if (p.lang !== lang) p.lang = lang;
      if (p.textContent !== words) p.textContent = words;
    });
  }

  function setUpReading() {
    const both = element('both');
    both.addEventListener('change', () => {
      bothLanguages = both.checked;
      showReading(shownText);
    });
  }

  function showEnded({exitCode, badSetting}) {
    endedWith = {exitCode, badSetting};
    element('ended-words').textContent =
        words.ended + (exitCode === 0 ? '' : words.exitCode(exitCode)) + '.';
    element('ended').hidden = false;
    const bad = element('bad-setting');
    bad.hidden = badSetting === null;
    if (badSetting !== null) {
      const shown = badSetting.replace(/[\r\n]+$/, '');
      element('bad-setting-words').textContent =
          words.badSetting(shown.length > 40 ? shown.slice(0, 40) + '…' : shown);
    }
  }

  // The program has ended; badSetting is the kept setting it could not read, or null. Starting
  // again keeps it; only the reader's choice of the other button removes it.
  function ended(exitCode, badSetting, forgetSetting) {
    showEnded({exitCode, badSetting});
    fit();
    if (badSetting !== null) {
      element('restart-without').onclick = () => {
        forgetSetting();
        location.reload();
      };
      element('restart-without').focus();
    } else {
      element('restart').focus();
    }
  }

  // Every file of the page is kept by the service worker after the first visit; a new version
  // is taken when one is published, and the page says so.
  function setUpOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const hadController = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController) element('update').hidden = false;
    });
  }

  document.addEventListener('DOMContentLoaded', () => {
    applyLanguage(chosenLanguage());  // which also fits the canvas to the window
    setUpStrip();
    setUpHelp();
    setUpTouch();
    setUpOffline();
    setUpReading();
    // Starting again starts at the intro, whatever link opened the page.
    element('restart').addEventListener('click', () => {
      if (location.hash === '') {
        location.reload();
      } else {
        location.assign(location.href.split('#')[0]);
      }
    });
    // Other keys typed into the address: the page opens at their screen.
    window.addEventListener('hashchange', () => {
      if (location.hash.startsWith('#keys=')) location.reload();
    });
    element('reload').addEventListener('click', () => location.reload());
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    element('screen').focus({preventScroll: true});
  });

  return {fit, readingView, showReading, ended, toggleFullscreen,
          get language() { return language; }};
})();
