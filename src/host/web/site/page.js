// Loads the game and runs it: the loop, the pointer and the page's own events.
import { Sound } from './sound.js';
import { storage } from './storage.js';

const noticeMs = 8000;
const element = (id) => document.getElementById(id);
const setting = (name) => document.querySelector(`meta[name="${name}"]`).content;
const canvas = element('stage');
const upright = matchMedia('(orientation: portrait)');

// What the game's C++ side calls.
const page = {
  sound: new Sound(),
  storage,
  failed: false,
  noticeTimer: 0,

  warn(text) {
    console.warn(text);
    Object.assign(element('notice'), { textContent: text, hidden: false });
    clearTimeout(page.noticeTimer);
    // A refusal is said while the tab may well be hidden, and it holds for as long as the tab
    // plays on, so its notice stays too: the player must see it whenever they come back.
    if (!storage.refused) page.noticeTimer = setTimeout(() => (element('notice').hidden = true), noticeMs);
  },

  fail(text) {
    page.failed = true;
    Object.assign(element('message'), { textContent: text, hidden: false });
    element('progress').hidden = true;
    element('loading').hidden = false;
  },
};

// Fetches the files side by side, and moves the progress bar as they come in.
async function download(names) {
  const responses = await Promise.all(names.map((name) => fetch(name)));
  const refused = responses.find((response) => !response.ok);
  if (refused) throw new Error(`${refused.url}: ${refused.status}`);
  const bar = element('progress');
  bar.max = responses.reduce((sum, { headers }) => sum + Number(headers.get('Content-Length')), 1);
  return Promise.all(responses.map(async ({ body }) => {
    const reader = body.getReader();
    const chunks = [];
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      chunks.push(chunk.value);
      bar.value += chunk.value.length;
    }
    return new Blob(chunks).arrayBuffer();
  }));
}

async function loadModule() {
  const [[wasmBinary, assets], { default: createModule }] = await Promise.all([
    download(['iron-sortie.wasm', 'iron-sortie.data']),
    import('./iron-sortie.js'),
  ]);
  // A file cut short on the way would otherwise fail later, as if the game itself were damaged.
  const whole = (name, size) => {
    if (assets.byteLength !== size) throw new Error(`${name}: ${assets.byteLength} of ${size} bytes`);
    return assets;
  };
  return createModule({ page, wasmBinary, getPreloadedPackage: whole });
}

function followPointer(game) {
  // The canvas is not always at the top of the page: a notice may stand above it.
  const place = (event) => {
    const box = canvas.getBoundingClientRect();
    return [
      ((event.clientX - box.left) * canvas.width) / box.width,
      ((event.clientY - box.top) * canvas.height) / box.height,
    ];
  };
  const on = (type, handler) => canvas.addEventListener(type, (event) => event.isPrimary && handler(event));
  on('pointerdown', (event) => {
    if (event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    game.press(...place(event));
  });
  on('pointermove', (event) => game.move(...place(event)));
  on('pointerup', () => {
    page.sound.unlock(); // Only the end of a touch counts as the user's consent.
    game.release();
  });
  // The system took the touch over, say for a gesture of its own: the finger did not lift on what
  // it was pressing, so that is no tap.
  on('pointercancel', () => game.cancel());
  // Some browsers zoom on a double tap and magnify on a long press whatever the style sheet says.
  for (const type of ['touchstart', 'contextmenu', 'gesturestart']) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
}

function followPage(game) {
  // Held upright, the battle is as much out of sight as in a hidden page.
  const update = () => game.setActive(!document.hidden && !upright.matches);
  document.addEventListener('visibilitychange', update);
  upright.addEventListener('change', update);
  // Closing saves only if the page was in use. A forgotten tab has saved already, and its stale
  // progress must not overwrite what another tab has won since.
  window.addEventListener('pagehide', () => game.setActive(false));
  window.addEventListener('pageshow', update);
  update();
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault(); // Asks for a new one.
    game.loseContext();
  });
  canvas.addEventListener('webglcontextrestored', () => game.restoreContext());
}

function runLoop(game) {
  requestAnimationFrame(function refresh(milliseconds) {
    if (page.failed) return;
    requestAnimationFrame(refresh);
    if (upright.matches) return;
    const width = Math.round(canvas.clientWidth * devicePixelRatio);
    const height = Math.round(canvas.clientHeight * devicePixelRatio);
    if (canvas.width !== width || canvas.height !== height) Object.assign(canvas, { width, height });
    game.refresh(milliseconds / 1000, width, height);
  });
}

async function start() {
  let module;
  try {
    module = await loadModule();
  } catch (error) {
    console.warn(error);
    page.fail('The game could not be downloaded. Check your connection and reload the page.');
    return;
  }
  const game = new module.WebGame(setting('ad-app'), setting('ad-video'), setting('ad-interstitial'));
  if (page.failed) return;
  element('loading').hidden = true;
  followPointer(game);
  followPage(game);
  runLoop(game);
  window.game = game; // For the browser test and the developer console.
}

start();
