// The bot's proof, off the editor's page: the game's own bot (wisp-editor.wasm) plays the
// level headless on the game's data (the site's wisp.data) and says how it went.
//   postMessage({id, text})  ->  {id, result: {built, won, lost, frames, seconds, status, path, ...}}
"use strict";
importScripts("wisp-editor.js");

const program = (async () => {
  const [build, bundle] = await Promise.all([
    fetch("../build.json").then((r) => (r.ok ? r.json() : Promise.reject(new Error("build.json: " + r.status)))),
    fetch("../wisp.data").then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error("wisp.data: " + r.status)))),
  ]);
  const m = await WispEditor({ print: () => {}, printErr: () => {} });
  m.wispData = { index: build.data, bundle: new Uint8Array(bundle) };
  m._wispEditorTakeData();
  return m;
})();

self.onmessage = async (event) => {
  const { id, text } = event.data;
  try {
    const m = await program;
    const size = m.lengthBytesUTF8(text) + 1;
    const at = m._malloc(size);
    m.stringToUTF8(text, at, size);
    const started = performance.now();
    const result = JSON.parse(m.UTF8ToString(m._wispEditorProve(at, 0)));
    result.millis = performance.now() - started;
    m._free(at);
    self.postMessage({ id, result });
  } catch (e) {
    self.postMessage({ id, result: { built: false, problem: "the bot did not run: " + (e && e.message ? e.message : e) } });
  }
};
