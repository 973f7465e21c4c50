// Starts the trainer on the page: downloads the program with a progress bar, hands the browser's
// canvas to it as its screen, and takes the page over again when the program ends.
'use strict';

(function () {
  const program = 'voltmeter-trainer';
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const percent = document.getElementById('percent');
  const again = document.getElementById('again');
  // The unpacked size of the program, written in by the build: the bar's 100 %, since a server
  // that compresses sends a length that is not the one the download counts.
  const programSize = Number(document.documentElement.dataset.wasmSize) || 0;
  // A page opened from a folder (a USB stick, a shared drive) may not fetch the files beside it,
  // but it may run their scripts: there the program comes as a script of its own.
  const fromFolder = location.protocol === 'file:';
  const other = document.getElementById('other');
  // The address's query is the program's command line, option for option, in its order:
  // ?practice&instrument=ammeter starts it as --practice --instrument ammeter does on the
  // desktop. The page knows none of the options; the program refuses what it does not know, and
  // says so through refused() below. Only the names of the test mode are the page's own, which the
  // program reads from the address itself (?test&seed=N).
  const pageOwn = new Set(['test', 'seed']);
  const programArguments = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (pageOwn.has(name)) continue;
    programArguments.push(`--${name}`);
    if (value !== '') programArguments.push(value);
  }
  // Whether a practice is open, which the program says: its end page then offers the plain start.
  // The links name the page itself, which a page opened from a folder needs.
  let inPractice = false;
  function offerPlainStart() {
    other.textContent = '電圧計の読み方をはじめる';
    other.href = 'index.html';
  }

  // What lets a Chromebook or an iPad keep the trainer as an app; a page opened from a folder may
  // not read it.
  if (!fromFolder) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }

  function say(text, { bar = false, button = false, choice = false } = {}) {
    canvas.hidden = button;
    status.hidden = false;
    message.textContent = text;
    progress.hidden = !bar;
    percent.hidden = !bar;
    again.hidden = !button;
    other.hidden = !choice;
  }

  function fail(text) {
    say(text, { button: true });
    again.textContent = 'もう一度読み込む';
  }

  again.addEventListener('click', () => location.reload());

  // Two fingers on the canvas zoom the page. Qt takes every touch it is told of, and so keeps the
  // browser from zooming: a pinch is the browser's alone. A first finger is held back from Qt
  // until it moves or lifts; a second finger that joins it meanwhile, or two that land together,
  // make a pinch that Qt is never told of. A tap reaches Qt whole as it lifts, within the lift's
  // own event, where a tablet still lets the entry box bring up its keyboard. Where touch events
  // cannot be made on the page, Qt has every touch.
  const canTell = (() => {
    try {
      return !!new TouchEvent('touchstart', { touches: [] });
    } catch (error) {
      return false;
    }
  })();
  let held = null; // the first finger's touchstart, not yet told
  let pinching = false;
  let telling = false;
  function tell(event) {
    telling = true;
    try {
      canvas.dispatchEvent(new TouchEvent(event.type, {
        touches: Array.from(event.touches), targetTouches: Array.from(event.targetTouches),
        changedTouches: Array.from(event.changedTouches), bubbles: true, cancelable: true,
        ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
        metaKey: event.metaKey,
      }));
    } finally {
      telling = false;
    }
  }
  function release() {
    if (!held) return;
    const event = held;
    held = null;
    tell(event);
  }
  function touched(event) {
    if (telling || event.target !== canvas) return;
    if (pinching) {
      event.stopPropagation();
      if (event.touches.length === 0) pinching = false;
      return;
    }
    if (event.type === 'touchstart' && event.touches.length > 1 &&
        (held || event.changedTouches.length === event.touches.length)) {
      held = null;
      pinching = true;
      event.stopPropagation();
      return;
    }
    if (event.type === 'touchstart' && event.touches.length === 1) {
      event.stopPropagation();
      held = event;
      return;
    }
    release(); // then this move or lift, as Qt would have had them
  }
  if (canTell) {
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      window.addEventListener(type, touched, { capture: true, passive: true });
    }
  }

  // Called by the program.
  window.voltmeterPage = {
    // A practice has opened: the page is named after its window.
    practising(title) {
      inPractice = true;
      document.title = title;
      offerPlainStart();
    },
    // The program does not follow the address, and says why: there is no window to show.
    refused(text) {
      offerPlainStart();
      say(text, { choice: true });
    },
    shown() {
      performance.mark('voltmeter-shown');
      status.hidden = true;
      canvas.focus();
      // Registered once the program runs: the worker then copies what this visit has downloaded
      // (the server answers "not modified") instead of downloading it a second time beside it.
      if ('serviceWorker' in navigator && !fromFolder) {
        navigator.serviceWorker.register('sw.js').catch((error) => console.warn(error));
      }
    },
    ended() {
      say(inPractice ? '練習は終わりました。' : '電圧計の読み方は終わりました。',
          { button: true, choice: true });
      again.textContent = 'もう一度はじめる';
    },
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('このブラウザーでは電圧計の読み方を動かせません（WebAssembly が使えません）。' +
         'Chrome、Edge、Safari、Firefox の新しい版で開いてください。');
    return;
  }
  // Creating a context only to test for one would cost as much as the program's own; a browser
  // that has WebGL at all and still fails to make a context ends up in `trouble` below.
  if (!('WebGLRenderingContext' in window)) {
    fail('このブラウザーでは電圧計の読み方を動かせません（WebGL が使えません）。' +
         'ブラウザーの設定でハードウェアアクセラレーションを有効にしてください。');
    return;
  }
  function showProgress(received) {
    const done = programSize ? Math.min(99, Math.floor((100 * received) / programSize)) : 0;
    progress.value = done;
    percent.textContent = `${done} %`;
  }

  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      showProgress(received);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function script(url) {
    return new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = url;
      element.onload = resolve;
      element.onerror = () => reject(new Error(`${url}: not loaded`));
      document.body.appendChild(element);
    });
  }

  async function unpack(url) {
    await script(url);
    const text = atob(window.voltmeterProgram);
    delete window.voltmeterProgram;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  async function start() {
    say('読み込み中…', { bar: !fromFolder });
    // The program and its script are fetched side by side; the page says it is getting ready
    // only once both have come, and the program, many times the larger, comes last.
    const [bytes] = await Promise.all([
      fromFolder ? unpack(`${program}.wasm.js`) : download(`${program}.wasm`),
      script(`${program}.js`),
    ]);
    progress.value = 100;
    percent.textContent = '100 %';
    message.textContent = '準備中…';
    const compiled = await WebAssembly.compile(bytes);
    await window.createQtAppInstance({
      instantiateWasm(imports, success) {
        WebAssembly.instantiate(compiled, imports)
          .then((instance) => success(instance, compiled))
          .catch((error) => trouble(error));
        return {};
      },
      locateFile: (file) => file,
      arguments: programArguments,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (text) => trouble(text),
      preRun: [
        (module) => {
          module.qtContainerElements = [canvas];
          module.qtFontDpi = 96;
        },
      ],
    });
  }

  function trouble(error) {
    console.error(error);
    fail('電圧計の読み方を始められませんでした。ページを読み込み直してください。');
  }

  start().catch(trouble);
})();
