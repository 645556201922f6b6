// Starts the game: downloads the wasm (compiling it as it arrives) and the game's data with
// a progress bar that counts their bytes as they arrive, writes the data into the program's
// file system, then loads wisp.js, which runs the game. Also unlocks sound on the first touch and registers the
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
      performance.mark("wisp:first-frame");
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

  async function fetchOk(name) {
    const response = await fetch(name, { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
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
  async function download(name, counted) {
    return bytesOf(await fetchOk(name), counted);
  }

  // Fetches the program and compiles it while it arrives: the body is split in two, one
  // half counted for the bar, the other fed to the compiler.
  async function compileProgram(counted) {
    const response = await fetchOk("wisp.wasm");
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

  function writeData(FS, index, bundle) {
    for (const entry of index) {
      const path = "/data/" + entry.path;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, bundle.subarray(entry.offset, entry.offset + entry.size));
    }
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
    const info = fetchOk("build.json").then((r) => r.json()).then((build) => {
      total = build.files["wisp.wasm"] + build.files["wisp.data"] + build.files["wisp.js"];
      show();
      return build;
    });
    // The script is fetched with the rest, so that its bytes count too and the script
    // element below finds it in the cache; it runs as soon as it is in, while the program
    // still compiles, and waits for the program and the data through the hooks below.
    const program = compileProgram(counted);
    const data = download("wisp.data", counted);
    const script = download("wisp.js", counted);
    prepareGl();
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
          writeData(m.FS, build.data, bytes);
          m.removeRunDependency("wisp.data");
        }).catch(failed("the game's data did not load"));
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => page.failed("the program stopped (" + what + ")"),
    };
    await script;
    const element = document.createElement("script");
    element.src = "wisp.js";
    element.onerror = () => page.failed("wisp.js did not load");
    document.body.appendChild(element);
  }

  start().catch((e) => page.failed(e && e.message ? e.message : String(e)));
})();
