// The game's own play, off the editor's page (wisp-editor.wasm on the site's wisp.data): the
// bot's proof of the level, where its busters stand and what they see at its start, and the
// busters' rounds over its first minute, and the designer's route walked.
//   postMessage({id, text})                 ->  {id, result: {built, won, lost, frames, seconds, status, path, ...}}
//   postMessage({id, text, kind: "poses"})  ->  {id, kind, result: {built, busters}}
//   postMessage({id, text, kind: "watch"})  ->  {id, kind, result: {built, frames, path, busters}}
//   postMessage({id, text, kind: "route"})  ->  {id, kind, result: {built, route, won, story, frames, path, busters}}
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
  const { id, text, kind } = event.data;
  const about = event.data.for;  // handed back: what the asker asked about
  try {
    const m = await program;
    const size = m.lengthBytesUTF8(text) + 1;
    const at = m._malloc(size);
    m.stringToUTF8(text, at, size);
    const started = performance.now();
    const answer = kind === "poses" ? m._wispEditorPoses(at) : kind === "watch" ? m._wispEditorWatch(at, 0)
      : kind === "route" ? m._wispEditorWalkRoute(at) : m._wispEditorProve(at, 0);
    const result = JSON.parse(m.UTF8ToString(answer));
    result.millis = performance.now() - started;
    m._free(at);
    self.postMessage({ id, kind, for: about, result });
  } catch (e) {
    self.postMessage({ id, kind, for: about, result: { built: false, problem: "the game did not run: " + (e && e.message ? e.message : e) } });
  }
};
