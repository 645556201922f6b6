// Starts the game: downloads the wasm (compiling it as it arrives) and the game's data with
// a progress bar that counts their bytes as they arrive, writes the data into the program's
// file system, and loads wisp.js alongside, which runs the game. Also unlocks sound on the
// first touch and registers the service worker that keeps the game playable offline.
//
// Every file is asked for once: what the page fetches itself it also puts into the
// worker's cache for this build, and the worker takes the rest from the browser's cache
// (sw.js), so that a first visit downloads nothing twice.
//
// Opened by the level editor as index.html?play (or ?play=camera, its camera view) in a frame
// of its own page, it plays the level the editor hands over (unsaved, through the same-origin
// parent) as the only level,
// with its storage in memory, no progression events and no offline copy: a designer's try
// leaves the player's saves, the analytics and the cache alone.
"use strict";

(function () {
  const handed = editorLevel();
  if (handed) keepToThisPage();
  const bar = document.getElementById("progress");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");

  // What the program and the tests talk to.
  const page = {
    firstFrameAt: null,
    error: null,
    failed(message) {
      page.error = message;
      status.textContent = "Wisp cannot start: " + message;
      status.classList.add("failed");
      loading.classList.remove("done");
    },
    firstFrame() {
      page.firstFrameAt = performance.now();
      performance.mark("wisp:first-frame");
      bar.value = 1;
      loading.classList.add("done");
      menu.classList.add("running");
      registerServiceWorker();
    },
    // The game's own view of itself (see wispDebugState in programs/wisp-web.cpp).
    state() {
      const m = window.Module;
      if (!m || typeof m._wispDebugState !== "function" || !m.calledRun) return null;
      return JSON.parse(m.UTF8ToString(m._wispDebugState()));
    },
    // The session so far as a replay's text (see wispReplay in programs/wisp-web.cpp); null before
    // the program runs.
    replay() {
      const m = window.Module;
      if (!m || typeof m._wispReplay !== "function" || !m.calledRun) return null;
      return m.UTF8ToString(m._wispReplay());
    },
  };
  window.wispPage = page;

  // The menu: "Save replay" downloads the session so far as a file for a bug report, which
  // `wisp --headless --script FILE` plays again.
  const menu = document.getElementById("menu");
  const menuOpen = document.getElementById("menu-open");
  const menuItems = document.getElementById("menu-items");
  menuOpen.addEventListener("click", () => {
    menuItems.hidden = !menuItems.hidden;
    menuOpen.setAttribute("aria-expanded", String(!menuItems.hidden));
  });
  document.getElementById("save-replay").addEventListener("click", () => {
    menuItems.hidden = true;
    menuOpen.setAttribute("aria-expanded", "false");
    const text = page.replay();
    if (!text) return;
    const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = "wisp-replay-" + new Date().toISOString().replace(/[:.]/g, "-") + ".json";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  });

  // Sound: browsers keep audio suspended until a gesture. Every audio context the game makes
  // is remembered, resumed when a touch, click or key is released, suspended while the page
  // is hidden and resumed when it shows again. Failing to resume is silence, not an error.
  const contexts = new Set();
  const BaseContext = window.AudioContext || window.webkitAudioContext;
  if (BaseContext) {
    class TrackedAudioContext extends BaseContext {
      constructor(...args) {
        super(...args);
        contexts.add(this);
      }
    }
    window.AudioContext = TrackedAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = TrackedAudioContext;
  }
  const quietly = (promise) => { if (promise && promise.catch) promise.catch(() => {}); };
  function resumeAudio() {
    // The game's sound makes its context here, in the first gesture, unless a sound came
    // first (engine/web/BrowserAudioBackend.cpp).
    const sound = window.Module && window.Module.wispSound;
    if (sound) sound.open();
    for (const c of contexts) if (c.state === "suspended") quietly(c.resume());
  }
  for (const type of ["touchend", "mouseup", "keyup", "click"])
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") resumeAudio();
    else for (const c of contexts) if (c.state === "running") quietly(c.suspend());
  });

  // Long presses must not open the page's menu over the game.
  document.addEventListener("contextmenu", (e) => e.preventDefault());

  // Copies of the responses the page fetched, to go into this build's cache once the first
  // frame is drawn: storing them reads them through on the page's own thread, which is
  // the start's; until then each copy holds what arrived.
  const keeping = [];
  const offline = () => !handed && "serviceWorker" in navigator && window.isSecureContext && !!window.caches;

  // Keeps a copy of `response` under `name` in the cache of the build `info` names. Only
  // for a page no worker serves yet: one that is served has its files cached already.
  function keep(name, response, info) {
    if (!offline() || navigator.serviceWorker.controller) return;
    const copy = response.clone();
    keeping.push(() => info.then((build) => caches.open("wisp-" + build.version))
      .then((cache) => cache.put(name, copy))
      .catch(() => {}));  // the worker downloads what is missing
  }

  function registerServiceWorker() {
    if (!offline()) return;
    // After the copies are in, so that the worker's install finds them.
    Promise.all(keeping.map((put) => put()))
      .then(() => navigator.serviceWorker.register("sw.js"))
      .catch((e) => console.warn("offline play unavailable:", e));
  }

  // Reads a response's body to its end, telling `counted` about every chunk as it arrives;
  // keeps the chunks only when asked to.
  async function readBody(body, counted, keep) {
    const reader = body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (keep) chunks.push(value);
      length += value.length;
      counted(value.length);
    }
    if (!keep) return null;
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return bytes;
  }

  async function fetchOk(name, info) {
    const response = await fetch(name, { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    keep(name, response, info);
    return response;
  }

  // A response's bytes, whole, counted as they arrive (at once where there is no stream).
  async function bytesOf(response, counted) {
    if (response.body) return readBody(response.body, counted, true);
    const bytes = new Uint8Array(await response.arrayBuffer());
    counted(bytes.length);
    return bytes;
  }

  // Fetches a file whole.
  async function download(name, counted, info) {
    return bytesOf(await fetchOk(name, info), counted);
  }

  // Fetches the program and compiles it while it arrives: the body is split in two, one
  // half counted for the bar, the other fed to the compiler.
  async function compileProgram(counted, info) {
    const response = await fetchOk("wisp.wasm", info);
    if (!response.body || typeof WebAssembly.compileStreaming !== "function")
      return WebAssembly.compile(await bytesOf(response, counted));
    const [counting, compiling] = response.body.tee();
    const compiled = WebAssembly.compileStreaming(
      new Response(compiling, { headers: { "Content-Type": "application/wasm" } }));
    compiled.catch(() => {});  // a failure is reported by whoever waits for the program, once
    await readBody(counting, counted, false);
    return compiled;
  }

  // The canvas's WebGL context is made here, while the files download, rather than by the
  // program once they are in: making one is slow on some devices, and the program is given
  // this same one (a canvas asked again returns the context it has). The canvas gets the
  // size the program will give it first (the pixel budget of engine/web/CanvasMetrics), as
  // resizing it later makes its pictures again; a size that comes out a pixel off is only
  // corrected by the program. Without WebGL 2 the program says so itself.
  function prepareGl() {
    const canvas = document.getElementById("canvas");
    const css = canvas.getBoundingClientRect();
    const width = Math.max(css.width, 1);
    const height = Math.max(css.height, 1);
    let ratio = Math.min(window.devicePixelRatio > 0 ? window.devicePixelRatio : 1, 2);
    const budget = 1080 * 2340;
    if (width * height * ratio * ratio > budget) ratio = Math.sqrt(budget / (width * height));
    canvas.width = Math.max(1, Math.round(width * ratio));
    canvas.height = Math.max(1, Math.round(height * ratio));
    try {
      canvas.getContext("webgl2", {
        alpha: false, depth: true, stencil: false, antialias: false,
        premultipliedAlpha: true, preserveDrawingBuffer: false,
      });
    } catch (e) {
      // left to the program's own check
    }
  }

  // The program copies the bundle into its own memory as it starts and reads its files from
  // there (web/DataFiles.cpp). The editor's level goes in after the bundle's files, with a
  // level list of it alone in place of the game's (a later entry of a name wins).
  function writeData(m, index, bundle) {
    if (!handed) {
      m.wispData = { index: index, bundle: bundle };
      return;
    }
    const encoder = new TextEncoder();
    const list = encoder.encode(JSON.stringify({ levels: [{ file: handed.file }] }));
    const level = encoder.encode(handed.text);
    const joined = new Uint8Array(bundle.length + list.length + level.length);
    joined.set(bundle, 0);
    joined.set(list, bundle.length);
    joined.set(level, bundle.length + list.length);
    m.wispData = {
      index: index.concat([
        { path: "levels/levels.json", offset: bundle.length, size: list.length },
        { path: "levels/" + handed.file, offset: bundle.length + list.length, size: level.length },
      ]),
      bundle: joined,
    };
  }

  async function start() {
    // Everything is asked for at once; the sizes in build.json make the bar's whole, and
    // bytes that come before it are counted when it does.
    let total = 0;
    let received = 0;
    const show = () => {
      if (total <= 0) return;
      bar.value = Math.min(received / total, 1);
      status.textContent = "Loading… " + Math.floor((100 * Math.min(received / total, 1))) + "%";
    };
    const counted = (n) => {
      received += n;
      show();
    };
    let known = null;
    const info = fetchOk("build.json", new Promise((resolve) => { known = resolve; }))
      .then((r) => r.json()).then((b) => {
        known(b);
        total = b.files["wisp.wasm"] + b.files["wisp.data"] + b.files["wisp.js"];
        show();
        return b;
      });
    info.catch(() => {});  // reported by whoever waits for it
    const program = compileProgram(counted, info);
    const data = download("wisp.data", counted, info);
    // The script is loaded by its element (below, once the hooks are set), with the rest
    // and only once; it runs as soon as it is in, while the program still compiles, and
    // waits for the program and the data through the hooks. Its bytes count when it is in.
    const element = document.createElement("script");
    element.src = "wisp.js";
    const script = new Promise((resolve, reject) => {
      element.onload = () => {
        info.then((b) => counted(b.files["wisp.js"]), () => {});
        resolve();
      };
      element.onerror = () => reject(new Error("wisp.js did not load"));
    });
    const failed = (what) => (e) => page.failed(what + " (" + (e && e.message ? e.message : e) + ")");
    Promise.all([info, program, data, script]).then(() => performance.mark("wisp:downloaded"), () => {});
    window.Module = {
      canvas: document.getElementById("canvas"),
      instantiateWasm(imports, received) {
        program.then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => {
          performance.mark("wisp:compiled");
          received(instance, compiled);
        })).catch(failed("the program does not start"));
        return {};
      },
      // Runs once the program is instantiated; main waits until the data is written.
      preRun: [() => {
        const m = window.Module;
        m.addRunDependency("wisp.data");
        Promise.all([info, data]).then(([build, bytes]) => {
          writeData(m, build.data, bytes);
          m.removeRunDependency("wisp.data");
        }).catch(failed("the game's data did not load"));
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => page.failed("the program stopped (" + what + ")"),
    };
    document.body.appendChild(element);
    prepareGl();
    performance.mark("wisp:gl-prepared");
    await script;
  }

  if (new URLSearchParams(location.search).has("play") && !handed)
    page.failed("no level was handed over: the level editor's Play opens this page");
  else
    start().catch((e) => page.failed(e && e.message ? e.message : String(e)));

  // The level the editor's page hands over ({file, text}) when this page is its Play;
  // null otherwise, or when the parent is not of this site (reading it throws then).
  function editorLevel() {
    if (!new URLSearchParams(location.search).has("play") || window.parent === window) return null;
    try {
      const editor = window.parent.wispEditor;
      const kind = new URLSearchParams(location.search).get("play");
      const level = editor && typeof editor.playLevel === "function" ? editor.playLevel(kind) : null;
      return level && typeof level.text === "string" && /^[A-Za-z0-9][A-Za-z0-9._-]*\.json$/.test(level.file) ? level : null;
    } catch (e) {
      return null;
    }
  }

  // A try of a level being edited: the preferences and progress in memory for this page
  // only, and no analytics (without its meta the program reports nothing).
  function keepToThisPage() {
    const items = new Map();
    const memory = {
      get length() { return items.size; },
      key: (i) => [...items.keys()][i] ?? null,
      getItem: (k) => (items.has(String(k)) ? items.get(String(k)) : null),
      setItem: (k, v) => { items.set(String(k), String(v)); },
      removeItem: (k) => { items.delete(String(k)); },
      clear: () => items.clear(),
    };
    Object.defineProperty(window, "localStorage", { value: memory, configurable: true });
    const meta = document.querySelector('meta[name="wisp-analytics"]');
    if (meta) meta.remove();
    // Escape is the editor's way back, whichever page has the keyboard.
    document.addEventListener("keydown", (e) => {
      if (e.key !== "Escape") return;
      try {
        window.parent.wispEditor.stopPlaying();
      } catch (err) {
        // the editor is gone
      }
    });
  }
})();
