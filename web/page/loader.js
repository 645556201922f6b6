// Starts the game: downloads the wasm and the game's data with a progress bar that counts
// their bytes as they arrive, writes the data into the program's file system, then loads
// wisp.js, which runs the game. Also unlocks sound on the first touch and registers the
// service worker that keeps the game playable offline.
"use strict";

(function () {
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
      bar.value = 1;
      loading.classList.add("done");
      registerServiceWorker();
    },
    // The game's own view of itself (see wispDebugState in web/main.cpp).
    state() {
      const m = window.Module;
      if (!m || typeof m._wispDebugState !== "function" || !m.calledRun) return null;
      return JSON.parse(m.UTF8ToString(m._wispDebugState()));
    },
  };
  window.wispPage = page;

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

  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline play unavailable:", e));
  }

  // Fetches a file whole, telling `counted` about every chunk as it arrives.
  async function download(name, counted) {
    const response = await fetch(name, { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    if (!response.body) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      counted(bytes.length);
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      counted(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return bytes;
  }

  function writeData(FS, index, bundle) {
    for (const entry of index) {
      const path = "/data/" + entry.path;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, bundle.subarray(entry.offset, entry.offset + entry.size));
    }
  }

  async function start() {
    const infoResponse = await fetch("build.json", { cache: "no-cache" });
    if (!infoResponse.ok) throw new Error("build.json: HTTP " + infoResponse.status);
    const build = await infoResponse.json();
    const total = build.files["wisp.wasm"] + build.files["wisp.data"] + build.files["wisp.js"];
    let received = 0;
    const counted = (n) => {
      received += n;
      bar.value = Math.min(received / total, 1);
      status.textContent = "Loading… " + Math.floor((100 * received) / total) + "%";
    };
    // The script is fetched with the rest, so that its bytes count too and the script
    // element below finds it in the cache.
    const [wasm, data] = await Promise.all([
      download("wisp.wasm", counted),
      download("wisp.data", counted),
      download("wisp.js", counted),
    ]);
    window.Module = {
      canvas: document.getElementById("canvas"),
      wasmBinary: wasm,
      preRun: [() => writeData(window.Module.FS, build.data, data)],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => page.failed("the program stopped (" + what + ")"),
    };
    const script = document.createElement("script");
    script.src = "wisp.js";
    script.onerror = () => page.failed("wisp.js did not load");
    document.body.appendChild(script);
  }

  start().catch((e) => page.failed(e && e.message ? e.message : String(e)));
})();
