// The level editor: a level file opened (a shipped one, one from disk, or an empty floor),
// edited from above with the mouse or a finger and in the panel's fields, checked on every
// change by the game's own reader (wisp-editor.wasm), proved by the game's bot in a worker,
// and saved as a download or, under `make serve EDIT=1`, into the level folder.
import { formatLevel } from "./format.js";
import { fieldsOf, pointerOf, readField } from "./fields.js";
import { History } from "./history.js";
import { LevelListPanel } from "./level-list.js";
import * as L from "./model.js";
import { Timeline } from "./timeline.js";
import { TopView } from "./view.js";

const $ = (id) => document.getElementById(id);
const PLAIN_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*\.json$/;
const clone = (v) => JSON.parse(JSON.stringify(v));

const editor = {
  program: null,        // the game's reader and checks, on this thread
  doc: null,            // the level's JSON document; null when the file opened does not read
  opened: { text: "", json: "" },  // the file as opened (or last saved), to save it unchanged
  fileName: "new-level.json",
  history: new History(),
  selection: null,      // the thing the panel shows
  group: [],            // every selected thing, the selection among them
  clipboard: null,      // copied walls and busters
  tool: "select",
  problems: [],
  proof: null,
  proofFor: null,       // the document (JSON) the proof was made for
  proving: false,
  start: null,          // the busters at the level's start as the game has them, for `startFor`
  startFor: null,
  watch: null,          // the busters' rounds over the level's first minute, for `watchFor`
  watchFor: null,
  route: null,          // the designer's route walked in the game, for `routeFor`
  routeFor: null,
  walking: false,
  shown: "proof",       // the run the view shows a moment of: "proof", "watch" or "route"
  edit: false,          // the server writes level files (make serve EDIT=1)
  shipped: new Map(),   // the game's levels, by file name, from its data bundle
  list: null,           // the level folder's list panel (edit server only)
  drag: null,
};

const view = new TopView($("view"));
let worker = null;
let proofId = 0;

// ---- The text of the level, and its checks -------------------------------------------------

const docJson = () => JSON.stringify(editor.doc);
const dirty = () => editor.doc !== null && docJson() !== editor.opened.json;
// The file's own bytes while nothing has changed; the shipped files' layout once it has.
const currentText = () => (editor.doc === null || !dirty() ? editor.opened.text : formatLevel(editor.doc));

function cString(m, s) {
  const size = m.lengthBytesUTF8(s) + 1;
  const at = m._malloc(size);
  m.stringToUTF8(s, at, size);
  return at;
}

function check() {
  const m = editor.program;
  if (!m) return;
  const text = cString(m, currentText());
  const file = cString(m, editor.fileName || "level.json");
  editor.problems = JSON.parse(m.UTF8ToString(m._wispEditorCheck(text, file))).problems;
  m._free(text);
  m._free(file);
}

// ---- History -------------------------------------------------------------------------------

function resetHistory() { editor.history.reset(docJson()); }

function record(key = null) { editor.history.record(docJson(), editor.selection, editor.group, key); }

function travel(to) {
  if (editor.doc === null) return;
  const state = editor.history.go(to);
  if (!state) return;
  editor.doc = JSON.parse(state.json);
  selectGroup(state.group.map(existing).filter(Boolean));
  if (existing(state.selection)) editor.selection = state.selection;
  changed({ fields: true });
}
const undo = () => travel(editor.history.at - 1);
const redo = () => travel(editor.history.at + 1);

// The selection, if what it names is still there.
function existing(sel) {
  if (!sel || !L.isObject(editor.doc)) return null;
  return L.positionOf(editor.doc, sel) ? sel : null;
}

// Selects one thing (or nothing), or a group with its first as the selection.
function select(sel) {
  editor.selection = sel;
  editor.group = sel ? [sel] : [];
}
function selectGroup(group) {
  editor.group = L.tidyGroup(group);
  editor.selection = editor.group[0] || null;
}

// ---- Opening ---------------------------------------------------------------------------

// Shows in the level menu what is open: `choice` is its value there, or null for a file
// opened from disk, which gets an entry of its own.
function showChoice(choice, fileName) {
  const select = $("open-level");
  select.querySelector("option[value='file:']")?.remove();
  if (choice === null) {
    const option = new Option(`${fileName} (opened file)`, "file:");
    select.append(option);
    select.value = "file:";
  } else {
    select.value = choice;
  }
}

function open(text, fileName, choice = null) {
  showChoice(choice, fileName);
  editor.fileName = fileName;
  $("file-name").value = fileName;
  let doc = null;
  try {
    doc = JSON.parse(text);
  } catch {
    doc = null;
  }
  editor.doc = L.isObject(doc) ? doc : null;
  editor.opened = { text, json: editor.doc ? docJson() : "" };
  select(null);
  editor.proof = null;
  resetHistory();
  changed({ fields: true });
}

function openEmpty() {
  const doc = L.emptyLevel();
  open(formatLevel(doc), "new-level.json", "new");
}

async function openChoice(value) {
  try {
    if (value === "new") return openEmpty();
    const [where, name] = [value.slice(0, value.indexOf(":")), value.slice(value.indexOf(":") + 1)];
    if (where === "shipped") return open(editor.shipped.get(name), name, value);
    const r = await fetch("/edit/levels/" + encodeURIComponent(name), { cache: "no-store" });
    if (!r.ok) throw new Error(`${name}: ${r.status} ${r.statusText}`);
    open(await r.text(), name, value);
  } catch (e) {
    status(`Could not open it: ${e.message}`);
  }
}

// ---- Changes ---------------------------------------------------------------------------

let drawQueued = false;
let checkQueued = false;
// Checks the level and shows it; a drag's moves check once a frame however many come.
function changed({ fields = false, perFrame = false } = {}) {
  if (perFrame) {
    if (checkQueued) return;
    checkQueued = true;
    requestAnimationFrame(() => {
      checkQueued = false;
      check();
      render(fields);
      askStart();
      askCamera();
    });
    return;
  }
  check();
  render(fields);
  askStart();
  askCamera();
}

function render(rebuildFields) {
  const broken = editor.doc === null;
  $("broken").hidden = !broken;
  if (broken) {
    const words = document.createElement("p");
    words.textContent = `${editor.fileName} does not read as a level: its problems are listed beside. ` +
      "Open another level, or start from an empty floor.";
    const text = document.createElement("pre");
    text.textContent = editor.opened.text.length > 4000 ? editor.opened.text.slice(0, 4000) + "\n…" : editor.opened.text;
    $("broken").replaceChildren(words, text);
  }
  renderFields(rebuildFields);
  renderProblems();
  renderProof();
  renderWatch();
  renderRoute();
  $("undo").disabled = !editor.history.canUndo;
  $("redo").disabled = !editor.history.canRedo;
  $("delete").disabled = editor.group.length === 0;
  $("duplicate").disabled = !editor.group.some((g) => g.kind === "wall" || g.kind === "buster" || g.kind === "spot");
  $("prove").disabled = broken || editor.problems.length > 0 || editor.proving;
  $("play").disabled = broken || editor.problems.length > 0;
  const nameOk = PLAIN_NAME.test(editor.fileName) && editor.fileName !== "levels.json";
  $("file-name").setAttribute("aria-invalid", String(!nameOk));
  $("save").disabled = broken || !nameOk;
  $("download").disabled = !nameOk;
  for (const b of document.querySelectorAll(".tool")) b.setAttribute("aria-pressed", String(b.dataset.tool === editor.tool));
  draw();
}

function draw() {
  if (drawQueued) return;
  drawQueued = true;
  requestAnimationFrame(() => {
    drawQueued = false;
    paint();
  });
}

// The level at once, at the moment of the timeline shown.
function paint() {
  const faults = editor.problems.map((p) => L.culprit(p.where));
  const json = docJson();
  const band = editor.drag && editor.drag.kind === "band" ? [editor.drag.from, editor.drag.to] : null;
  const start = editor.startFor === json ? editor.start : null;
  const { run, moment } = shownRun(json);
  view.draw(editor.doc, { selection: editor.selection, group: editor.group, faults, proof: run, grid: snapStep() || 0.5,
    band, moment, start });
  drawPreview();
}

// What a press of a placing tool will put down, while the finger or the mouse drags.
function drawPreview() {
  const d = editor.drag;
  if (!d || d.kind !== "place") return;
  const px = view.ratio;
  if (d.tool === "wall") {
    const size = [Math.max(Math.abs(d.to[0] - d.from[0]), 0.1), Math.max(Math.abs(d.to[1] - d.from[1]), 0.1)];
    const small = Math.hypot(d.to[0] - d.from[0], d.to[1] - d.from[1]) < 0.25;
    view.box(small ? d.from : [(d.from[0] + d.to[0]) / 2, (d.from[1] + d.to[1]) / 2], small ? [1, 1] : size, 0,
      "rgba(183, 189, 208, 0.35)", "#4fc3ff", 2);
  } else if (d.tool === "patrol" || d.tool === "stand") {
    view.polyline([d.from, d.to], "#4fc3ff", 2 * px);
    view.disc(d.from, 0.3, "rgba(227, 163, 59, 0.6)", "#4fc3ff");
  } else {
    view.disc(d.from, 0.35, "rgba(238, 246, 255, 0.4)", "#4fc3ff");
  }
}

function status(text) { $("status").textContent = text; }

// ---- The panel's fields -------------------------------------------------------------------

let fieldsKey = "";
function renderFields(rebuild) {
  const form = $("fields");
  const sel = editor.selection;
  const fields = fieldsOf(editor.doc, sel);
  const title = !sel ? "Level" : sel.kind === "spot" || sel.kind === "buster"
    ? `Buster ${sel.i + 1}${sel.kind === "spot" ? `, spot ${String.fromCharCode(65 + (sel.j % 26))}` : ""}`
    : sel.kind === "wall" ? `Wall ${sel.i + 1}` : sel.kind === "ghost" ? "Ghost" : sel.kind === "bed" ? "Bed"
      : sel.kind === "route" ? `Route step ${sel.i + 1}` : "Level";
  $("fields-title").textContent = title;
  const key = title + "|" + fields.map((f) => pointerOf(f.path)).join(",");
  if (rebuild || key !== fieldsKey) {
    fieldsKey = key;
    form.replaceChildren();
    fields.forEach((f, k) => {
      const id = "field-" + k;
      const label = document.createElement("label");
      label.htmlFor = id;
      label.textContent = f.label;
      const input = document.createElement("input");
      input.id = id;
      input.name = pointerOf(f.path);
      input.inputMode = f.type === "number" ? "decimal" : "text";
      if (f.placeholder !== undefined) input.placeholder = String(f.placeholder);
      input.addEventListener("input", () => typed(f, input));
      input.addEventListener("change", () => editor.history.close());
      const message = document.createElement("div");
      message.className = "message";
      message.hidden = true;
      message.id = id + "-message";
      input.setAttribute("aria-describedby", message.id);
      form.append(label, input, message);
      input.wispField = f;
    });
    const general = document.createElement("div");
    general.className = "message check wide";
    general.id = "fields-problems";
    general.hidden = true;
    form.append(general);
  }
  // The values (except in the field being typed in) and the checks' words on each field.
  const pointers = fields.map((f) => pointerOf(f.path));
  const onField = new Map();
  const elsewhere = [];
  for (const p of editor.problems) {
    const k = pointers.findIndex((ptr) => ptr === p.where || ptr.startsWith(p.where + "/"));
    if (k >= 0 && p.where !== "" && p.where.split("/").length > 2) onField.set(k, [...(onField.get(k) || []), p.what]);
    else if (sel && L.covers(sel, L.culprit(p.where)) || L.covers(L.culprit(p.where), sel)) elsewhere.push(p.what);
  }
  form.querySelectorAll("input").forEach((input, k) => {
    const f = input.wispField;
    if (document.activeElement !== input) {
      const v = L.getIn(editor.doc, f.path);
      input.value = v === undefined || v === null ? "" : typeof v === "object" ? JSON.stringify(v) : String(v);
      input.setAttribute("aria-invalid", "false");
    }
    const message = $(input.id + "-message");
    if (input.getAttribute("aria-invalid") === "true") return;
    const words = onField.get(k);
    message.hidden = !words;
    message.className = "message check";
    message.textContent = words ? words.join("; ") : "";
  });
  const general = $("fields-problems");
  if (general) {
    general.hidden = elsewhere.length === 0;
    general.textContent = elsewhere.join("; ");
  }
}

function typed(field, input) {
  const result = readField(field, input.value);
  const message = $(input.id + "-message");
  if (result.error) {
    input.setAttribute("aria-invalid", "true");
    message.hidden = false;
    message.className = "message";
    message.textContent = result.error;
    return;
  }
  input.setAttribute("aria-invalid", "false");
  message.hidden = true;
  if (field.waitAfter !== undefined) {
    setWait(field.waitAfter, result.value);
    record("field:" + pointerOf(field.path));
    changed();
    return;
  }
  if (field.whole && !Array.isArray(L.getIn(editor.doc, field.whole))) L.setIn(editor.doc, field.whole, [...field.fill]);
  L.setIn(editor.doc, field.path, result.value);
  if (result.value === undefined) dropEmptyParents(field.path);
  record("field:" + pointerOf(field.path));
  changed();
}

// The wait after the route's step `after` (-1: before its first): a {"wait": s} step put
// in, changed, or taken out when emptied.
function setWait(after, seconds) {
  const list = editor.doc.route;
  if (!Array.isArray(list)) return;
  const at = after + 1;
  const isWait = L.isObject(list[at]) && !Array.isArray(list[at]) && "wait" in list[at];
  if (seconds === undefined) {
    if (isWait) list.splice(at, 1);
  } else if (isWait) {
    list[at].wait = seconds;
  } else {
    list.splice(at, 0, { wait: seconds });
  }
}

// An optional group left empty ("vision": {}) goes with its last member.
function dropEmptyParents(path) {
  for (let n = path.length - 1; n >= 1; --n) {
    const parent = L.getIn(editor.doc, path.slice(0, n));
    if (!L.isObject(parent) || Object.keys(parent).length > 0) return;
    L.setIn(editor.doc, path.slice(0, n), undefined);
  }
}

// ---- The checks and the proof ---------------------------------------------------------------

function renderProblems() {
  const list = $("problems");
  list.replaceChildren();
  const verdict = $("verdict");
  if (editor.problems.length === 0) {
    verdict.className = "verdict good";
    verdict.textContent = "No problems: the game reads this level as it is.";
  } else {
    verdict.className = "verdict bad";
    verdict.textContent = `${editor.problems.length} problem${editor.problems.length === 1 ? "" : "s"}`;
  }
  for (const p of editor.problems) {
    const item = document.createElement("li");
    item.textContent = p.text;
    item.addEventListener("click", () => {
      const c = L.culprit(p.where);
      select(existing(c.kind === "level" ? null : c));
      render(true);
    });
    list.append(item);
  }
}

const currentProof = () => (editor.proof && editor.proofFor === docJson() && editor.proof.built ? editor.proof : null);

// The runs the page watches over time, each with its slider: the bot's proof, the busters'
// rounds and the designer's route walked. The view shows the last one moved (the proof, when
// nothing else is at a moment).
const currentRoute = (json = docJson()) => (editor.route && editor.routeFor === json && editor.route.built ? editor.route : null);
const runs = { proof: () => currentProof(), watch: () => currentWatch(), route: () => currentRoute() };
const timelines = {};
for (const kind of ["proof", "watch", "route"]) {
  timelines[kind] = new Timeline({ play: $(`${kind}-play`), slider: $(`${kind}-time`), clock: $(`${kind}-clock`) },
    runs[kind], () => {
      editor.shown = kind;
      for (const [other, t] of Object.entries(timelines)) if (other !== kind && t.playing) t.stop();
      draw();
    });
}
const stopTimelines = () => Object.values(timelines).forEach((t) => t.stop());

function shownRun(json) {
  const current = { proof: currentProof(), watch: currentWatch(json), route: currentRoute(json) };
  const kind = editor.shown;
  if (current[kind] && (kind !== "watch" || timelines.watch.moment !== null)) return { run: current[kind], moment: timelines[kind].moment };
  if (current.proof) return { run: current.proof, moment: timelines.proof.moment };
  return { run: null, moment: null };
}

// ---- The watch: the busters' rounds before any proof -----------------------------------------

const currentWatch = (json = docJson()) => (editor.watch && editor.watchFor === json ? editor.watch : null);

function renderWatch() {
  const w = currentWatch();
  $("watch-controls").hidden = !w || w.path.length === 0;
  timelines.watch.refresh();
  const box = $("watch");
  if (w) {
    box.textContent = `The busters' first ${(w.frames / 60).toFixed(0)} s as the game moves them, the ghost standing unseen.`;
  } else if (editor.doc === null || editor.problems.length > 0) {
    box.textContent = "Watching needs a level without problems.";
  } else {
    box.textContent = "The game is moving the busters…";
  }
}

// The designer's route, walked in the game as the tests walk it, with its verdict.
function renderRoute() {
  const r = currentRoute();
  $("route-watch").hidden = !r || !r.path || r.path.length === 0;
  timelines.route.refresh();
  const box = $("route");
  const hasRoute = editor.doc !== null && Array.isArray(editor.doc.route) && editor.doc.route.length > 0;
  box.title = "";
  if (!hasRoute) {
    box.className = "verdict";
    box.textContent = "No route: the Route tool draws one.";
  } else if (editor.problems.length > 0) {
    box.className = "verdict";
    box.textContent = "Walking the route needs a level without problems.";
  } else if (!r || editor.walking) {
    box.className = "verdict";
    box.textContent = editor.route && editor.routeFor === docJson() && !editor.route.built
      ? `Not walked: ${editor.route.problem || "the level cannot be built"}` : "The route is being walked in the game…";
  } else {
    box.className = r.won ? "verdict good" : "verdict bad";
    box.textContent = `${r.won ? "The route wins" : "The route loses"} (${(r.seconds || 0).toFixed(1)} s of play): ${r.story.replace(/^won; /, "")}.`;
  }
}

function renderProof() {
  const box = $("proof");
  const p = editor.proof;
  const shown = currentProof();
  $("proof-watch").hidden = !shown || !shown.path || shown.path.length === 0;
  timelines.proof.refresh();
  if (editor.proving) {
    box.className = "verdict";
    box.textContent = "The bot is playing the level…";
    return;
  }
  if (!p) {
    box.className = "verdict";
    box.textContent = "Not proved yet.";
    return;
  }
  const stale = editor.proofFor !== docJson() ? " (for the level before its last change: prove it again)" : "";
  const time = `${p.frames} frames (${(p.seconds || 0).toFixed(1)} s of play)`;
  if (!p.built) {
    box.className = "verdict bad";
    box.textContent = `Not played: ${p.problem || "the level cannot be built"}${stale}`;
  } else if (p.won) {
    box.className = stale ? "verdict" : "verdict good";
    box.textContent = `Won by the bot in ${time}${stale}.`;
  } else {
    box.className = "verdict bad";
    box.textContent = (p.lost ? `Lost by the bot: caught after ${time}` : `Not won by the bot in ${time}`) +
      `. It found no way: ${p.status}${stale}`;
  }
  box.title = p.status || "";
}

// The worker, started on first use.
function gameWorker() {
  if (!worker) {
    worker = new Worker("worker.js");
    worker.onmessage = (event) => {
      if (event.data.kind === "route") {
        routeAsked = false;
        editor.walking = false;
        editor.route = event.data.result;
        editor.routeFor = event.data.for;
        if (editor.shown === "route" && !currentRoute()) editor.shown = "proof";
        renderRoute();
        draw();
        askStart();
        return;
      }
      if (event.data.kind === "watch") {
        watchAsked = false;
        if (event.data.result.built) {
          editor.watch = { ...event.data.result, watch: true };
          editor.watchFor = event.data.for;
        }
        renderWatch();
        draw();
        askStart();
        return;
      }
      if (event.data.kind === "poses") {
        startAsked = false;
        if (event.data.result.built) {
          editor.start = event.data.result.busters;
          editor.startFor = event.data.for;
        }
        draw();
        askStart();
        return;
      }
      if (event.data.id !== proofId) return;
      editor.proving = false;
      editor.proof = event.data.result;
      editor.shown = "proof";
      status(`The bot played for ${(event.data.result.millis || 0).toFixed(0)} ms in the worker.`);
      render(false);
    };
    worker.onerror = (e) => {
      editor.proving = false;
      editor.proof = { built: false, problem: "the bot's worker failed: " + (e.message || "unknown") };
      render(false);
    };
  }
  return worker;
}

// The busters' views at the start, cut by the walls by the game itself, asked for once the
// level has no problems and has not changed for a moment; one question at a time.
// The busters' rounds are asked for the same way, after them.
let startAsked = false;
let watchAsked = false;
let routeAsked = false;
let startTimer = null;
function askStart() {
  clearTimeout(startTimer);
  startTimer = setTimeout(() => {
    const json = docJson();
    if (editor.doc === null || editor.problems.length > 0) return;
    if (!startAsked && editor.startFor !== json) {
      startAsked = true;
      gameWorker().postMessage({ id: 0, kind: "poses", text: currentText(), for: json });
    }
    if (!routeAsked && editor.routeFor !== json && Array.isArray(editor.doc.route) && editor.doc.route.length > 0) {
      routeAsked = true;
      editor.walking = true;
      renderRoute();
      gameWorker().postMessage({ id: 0, kind: "route", text: currentText(), for: json });
    }
    if (!watchAsked && editor.watchFor !== json) {
      watchAsked = true;
      gameWorker().postMessage({ id: 0, kind: "watch", text: currentText(), for: json });
    }
  }, 150);
}

function prove() {
  if (editor.doc === null || editor.problems.length > 0 || editor.proving) return;
  gameWorker();
  editor.proving = true;
  editor.proofFor = docJson();
  worker.postMessage({ id: ++proofId, text: currentText() });
  render(false);
}

// ---- Playing it ------------------------------------------------------------------------
// The game's own page in a frame over the editor (index.html?play), which takes the level
// as it is now from this page (playLevel below) as its only level. The editor stays as it
// was beneath it: leaving the game takes the frame away and nothing else.

let played = null;  // {file, text} handed to the game's page while it plays

function playLevel() {
  if (editor.doc === null || editor.problems.length > 0) return;
  const plain = PLAIN_NAME.test(editor.fileName) && editor.fileName !== "levels.json";
  played = { file: plain ? editor.fileName : "editor-level.json", text: currentText() };
  stopTimelines();
  const frame = document.createElement("iframe");
  frame.id = "play-frame";
  frame.title = "The level in the game";
  frame.allow = "autoplay";
  frame.src = "../index.html?play";
  $("play-stage").replaceChildren(frame);
  $("play-title").textContent = `${editor.doc.name || ""} (${played.file}), as it is now, unsaved`;
  $("play-overlay").hidden = false;
  frame.addEventListener("load", () => frame.contentWindow.focus(), { once: true });
}

function stopPlaying() {
  if ($("play-overlay").hidden) return;
  // The frame goes with its program, its WebGL context and its sound.
  $("play-stage").replaceChildren();
  $("play-overlay").hidden = true;
  played = null;
  view.canvas.focus();
  draw();
}

// ---- The game's camera ---------------------------------------------------------------------
// The level as the game's camera shows it, drawn by the game itself: its page in a frame
// beside the top view (index.html?play=camera), which takes the level as it is now from
// playLevel below. After each change, once the level has no problems and a moment has passed,
// a new page starts beneath the one shown and takes its place once it has drawn the level
// (and its steering caption has been pressed away).

let cameraLevel = null;  // {file, text} handed to the camera's page
let cameraFor = null;    // the document (JSON) the camera's page shows, or is starting for
let cameraTimer = null;
let cameraGeneration = 0;

function toggleCamera() {
  const on = $("camera-pane").hidden;
  $("camera-pane").hidden = !on;
  $("camera").setAttribute("aria-pressed", String(on));
  if (!on) {
    $("camera-pane").replaceChildren();
    cameraFor = null;
  }
  draw();  // the top view has another width
  askCamera();
}

// A press and, a moment later, its release at the middle of a game page's canvas, as its
// mouse would make them.
function pressOnce(frame) {
  const w = frame.contentWindow;
  const canvas = w.document.getElementById("canvas");
  if (!canvas) return;
  const box = canvas.getBoundingClientRect();
  const at = { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, bubbles: true, button: 0 };
  canvas.dispatchEvent(new w.MouseEvent("mousedown", { ...at, buttons: 1 }));
  // Released a few frames later: the game reads the pointer once a frame.
  setTimeout(() => w.dispatchEvent(new w.MouseEvent("mouseup", { ...at, buttons: 0 })), 100);
}

function askCamera() {
  clearTimeout(cameraTimer);
  if ($("camera-pane").hidden || editor.doc === null || editor.problems.length > 0 || cameraFor === docJson()) return;
  cameraTimer = setTimeout(() => {
    const json = docJson();
    if ($("camera-pane").hidden || editor.doc === null || editor.problems.length > 0 || cameraFor === json) return;
    cameraFor = json;
    const plain = PLAIN_NAME.test(editor.fileName) && editor.fileName !== "levels.json";
    cameraLevel = { file: plain ? editor.fileName : "editor-level.json", text: currentText() };
    const generation = ++cameraGeneration;
    let waited = 0;
    let pressed = false;
    const frame = document.createElement("iframe");
    frame.className = "coming";
    frame.title = "The level as the game's camera shows it";
    frame.tabIndex = -1;
    frame.src = "../index.html?play=camera";
    $("camera-pane").append(frame);
    const shown = () => {
      if (generation !== cameraGeneration || !frame.isConnected) return;
      let page = null;
      try {
        page = frame.contentWindow && frame.contentWindow.wispPage;
      } catch {
        page = null;
      }
      if (!page || (page.firstFrameAt === null && !page.error)) {
        setTimeout(shown, 50);
        return;
      }
      // The gameplay starts under the steering caption, which stays until the first press:
      // one press and release in the middle, still, takes it away without moving the ghost.
      const state = page.error ? null : page.state();
      const started = state && state.events && state.events.gameplayStart > 0;
      if (state && (!started || state.tutorial) && waited++ < 100) {
        if (state.tutorial && !pressed) {
          pressed = true;
          pressOnce(frame);
        }
        setTimeout(shown, 50);
        return;
      }
      for (const old of [...$("camera-pane").children]) if (old !== frame) old.remove();
      frame.classList.remove("coming");
    };
    shown();
  }, 400);
}

// ---- Saving ----------------------------------------------------------------------------

function download() {
  const url = URL.createObjectURL(new Blob([currentText()], { type: "application/json" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = editor.fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

async function save() {
  const text = currentText();
  const name = editor.fileName;
  try {
    const r = await fetch("/edit/levels/" + encodeURIComponent(name), { method: "PUT", body: text,
      headers: { "Content-Type": "application/json" } });
    if (r.status === 422) {
      const { problems } = await r.json();
      status(`Not saved: ${problems.map((p) => p.text).join("; ")}`);
      return;
    }
    if (!r.ok) throw new Error(`${r.status} ${r.statusText}`);
    const answer = await r.json();
    editor.opened = { text, json: docJson() };
    status(`Saved data/levels/${name} (${answer.bytes} bytes)${answer.addedToList ? ", added to the level list" : ""}.`);
    await listServerLevels(name);
    if (answer.addedToList) await editor.list.load();
    render(false);
  } catch (e) {
    status(`Not saved: ${e.message}`);
  }
}

// ---- The mouse and the finger ------------------------------------------------------------

function snapStep() { return Number($("snap").value) || 0; }
function snapped(p) {
  const s = snapStep();
  return s > 0 ? p.map((v) => L.tidy(Math.round(v / s) * s)) : L.tidy2(p);
}

// The fingers on the view: two of them pinch (zoom) and drag (pan) the view.
const fingers = new Map();

function pinchStart() {
  const d = editor.drag;
  // The first finger's edit is undone: the two were meant for the view.
  if (d && (d.kind === "move" || d.kind === "handle")) {
    editor.doc = clone(d.before);
    changed({ fields: true });
  }
  const [a, b] = [...fingers.values()];
  editor.drag = { kind: "pinch", distance: Math.hypot(a.x - b.x, a.y - b.y), middle: [(a.x + b.x) / 2, (a.y + b.y) / 2] };
  draw();
}

function pinchMove() {
  const d = editor.drag;
  const [a, b] = [...fingers.values()];
  const distance = Math.hypot(a.x - b.x, a.y - b.y);
  const middle = [(a.x + b.x) / 2, (a.y + b.y) / 2];
  view.panBy(middle[0] - d.middle[0], middle[1] - d.middle[1]);
  if (d.distance > 0 && distance > 0) view.zoomAt(middle[0], middle[1], distance / d.distance);
  d.distance = distance;
  d.middle = middle;
  draw();
}

function pointerDown(event) {
  if (editor.doc === null) return;
  if (event.pointerType === "mouse" && event.button === 1) {
    // The middle button drags the view.
    event.preventDefault();
    view.canvas.setPointerCapture(event.pointerId);
    editor.drag = { kind: "pan", id: event.pointerId, at: [event.clientX, event.clientY] };
    return;
  }
  if (event.pointerType === "mouse" && event.button !== 0) return;
  event.preventDefault();
  view.canvas.focus();
  view.canvas.setPointerCapture(event.pointerId);
  if (event.pointerType === "touch") {
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (fingers.size === 2) return pinchStart();
    if (fingers.size > 2) return;
  }
  const raw = view.pageToFloor(event.clientX, event.clientY);
  if (editor.tool === "select") {
    const handle = editor.group.length === 1 ? view.hitHandle(editor.doc, editor.selection, raw) : null;
    if (handle) {
      editor.drag = { kind: "handle", id: event.pointerId, sel: editor.selection, handle: handle.kind, before: clone(editor.doc) };
      return;
    }
    const hit = view.hit(editor.doc, raw);
    const adding = event.shiftKey || event.ctrlKey || event.metaKey;
    if (!hit) {
      // A press on the bare floor draws a box that selects what is in it.
      if (!adding) select(null);
      editor.drag = { kind: "band", id: event.pointerId, from: raw, to: raw, adding, before: editor.group };
      render(false);
      return;
    }
    const held = editor.group.some((g) => L.covers(g, hit) && L.covers(hit, g));
    if (adding) {
      if (held) selectGroup(editor.group.filter((g) => !(L.covers(g, hit) && L.covers(hit, g))));
      else selectGroup([hit, ...editor.group]);
      render(false);
      return;
    }
    if (!held) select(hit);
    else editor.selection = hit;
    editor.drag = { kind: "move", id: event.pointerId, group: editor.group, sel: hit, start: raw, before: clone(editor.doc),
      origin: L.positionOf(editor.doc, hit) };
    render(false);
    return;
  }
  const at = snapped(raw);
  editor.drag = { kind: "place", id: event.pointerId, tool: editor.tool, from: at, to: at };
  draw();
}

function pointerMove(event) {
  if (fingers.has(event.pointerId)) fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
  const d = editor.drag;
  if (d && d.kind === "pinch") {
    if (fingers.size >= 2) pinchMove();
    return;
  }
  if (d && d.kind === "pan" && d.id === event.pointerId) {
    view.panBy(event.clientX - d.at[0], event.clientY - d.at[1]);
    d.at = [event.clientX, event.clientY];
    draw();
    return;
  }
  if (!d || d.id !== event.pointerId) return;
  event.preventDefault();
  const raw = view.pageToFloor(event.clientX, event.clientY);
  if (d.kind === "handle") {
    editor.doc = clone(d.before);
    L.dragHandle(editor.doc, d.before, d.sel, d.handle, d.handle === "resize" ? snapped(raw) : raw);
    changed({ perFrame: true });
  } else if (d.kind === "move") {
    if (!d.origin) return;
    const to = snapped([d.origin[0] + raw[0] - d.start[0], d.origin[1] + raw[1] - d.start[1]]);
    editor.doc = clone(d.before);
    for (const sel of d.group) L.move(editor.doc, d.before, sel, [to[0] - d.origin[0], to[1] - d.origin[1]]);
    changed({ perFrame: true });
  } else if (d.kind === "band") {
    d.to = raw;
    const inBox = L.within(editor.doc, d.from, d.to);
    selectGroup(d.adding ? [...d.before, ...inBox.filter((f) => !d.before.some((g) => L.covers(g, f) && L.covers(f, g)))] : inBox);
    render(false);
  } else {
    d.to = snapped(raw);
    draw();
  }
}

function pointerUp(event) {
  fingers.delete(event.pointerId);
  const d = editor.drag;
  if (d && d.kind === "pinch") {
    // Both fingers lift before anything else is done.
    if (fingers.size === 0) editor.drag = null;
    return;
  }
  if (!d || d.id !== event.pointerId) return;
  editor.drag = null;
  if (d.kind === "pan") return;
  if (d.kind === "place") {
    select(L.place(editor.doc, d.tool, d.from, d.to, editor.selection));
    record();
    changed({ fields: true });
  } else if (d.kind === "band") {
    render(true);
  } else {
    record();
    changed({ fields: true });
  }
}

function deleteSelection() {
  if (editor.group.length === 0) return;
  if (L.removeAll(editor.doc, editor.group)) {
    select(null);
    record();
    changed({ fields: true });
  }
}

function copySelection() {
  const copied = L.copyOf(editor.doc, editor.group);
  if (copied.walls.length + copied.busters.length === 0) return false;
  editor.clipboard = copied;
  status(`Copied ${copied.walls.length} wall${copied.walls.length === 1 ? "" : "s"} and ` +
    `${copied.busters.length} buster${copied.busters.length === 1 ? "" : "s"}.`);
  return true;
}

// Pastes beside the originals: one grid step right and down.
function pasteClipboard() {
  if (!editor.clipboard || editor.doc === null) return;
  const step = snapStep() >= 0.5 ? snapStep() : 0.5;
  selectGroup(L.paste(editor.doc, editor.clipboard, [step, -step]));
  record();
  changed({ fields: true });
}

function setTool(tool) {
  editor.tool = tool;
  render(false);
}

const TOOL_KEYS = { s: "select", g: "ghost", b: "bed", w: "wall", p: "patrol", a: "spot", t: "stand", r: "route" };
function keyDown(event) {
  if (!$("play-overlay").hidden) {
    // The level beneath is out of reach while the game plays over it.
    if (event.key === "Escape") stopPlaying();
    return;
  }
  const typing = /^(INPUT|SELECT|TEXTAREA)$/.test(event.target.tagName);
  const key = event.key.toLowerCase();
  if ((event.ctrlKey || event.metaKey) && !typing && ["c", "x", "v", "d", "a"].includes(key)) {
    event.preventDefault();
    if (key === "c") copySelection();
    else if (key === "x" && copySelection()) deleteSelection();
    else if (key === "v") pasteClipboard();
    else if (key === "d" && copySelection()) pasteClipboard();
    else if (key === "a" && editor.doc) {
      selectGroup(L.within(editor.doc, [-1e6, -1e6], [1e6, 1e6]));
      render(true);
    }
    return;
  }
  if ((event.ctrlKey || event.metaKey) && (key === "z" || key === "y")) {
    if (typing && event.target.type !== "file") editor.history.close();
    event.preventDefault();
    if (key === "y" || event.shiftKey) redo();
    else undo();
    return;
  }
  if (typing || event.ctrlKey || event.metaKey || event.altKey) return;
  if (key === "delete" || key === "backspace") {
    event.preventDefault();
    deleteSelection();
  } else if (key.startsWith("arrow") && editor.group.length > 0) {
    event.preventDefault();
    const step = (snapStep() || 0.1) * (event.shiftKey ? 10 : 1);
    const delta = { arrowleft: [-step, 0], arrowright: [step, 0], arrowup: [0, step], arrowdown: [0, -step] }[key];
    const before = clone(editor.doc);
    for (const sel of editor.group) L.move(editor.doc, before, sel, delta);
    record("nudge:" + JSON.stringify(editor.group));
    changed({ fields: true });
  } else if (key === "escape") {
    select(null);
    render(false);
  } else if (TOOL_KEYS[key]) {
    setTool(TOOL_KEYS[key]);
  }
}

// ---- Starting ----------------------------------------------------------------------------

async function listServerLevels(choose) {
  const select = $("open-level");
  select.querySelectorAll("option[value^='disk:']").forEach((o) => o.remove());
  if (!editor.edit) return;
  const r = await fetch("/edit/levels", { cache: "no-store" });
  if (!r.ok) return;
  const { files } = await r.json();
  const group = select.querySelector("optgroup[data-disk]") || Object.assign(document.createElement("optgroup"), { label: "data/levels (on disk)" });
  group.dataset.disk = "1";
  group.replaceChildren(...files.map((f) => new Option(f, "disk:" + f)));
  select.prepend(group);
  select.prepend(select.querySelector("option[value='new']"));
  if (choose) select.value = "disk:" + choose;
}

async function start() {
  const [program, build, bundle, edit] = await Promise.all([
    window.WispEditor({ print: () => {}, printErr: () => {} }),
    fetch("../build.json").then((r) => r.json()),
    fetch("../wisp.data").then((r) => r.arrayBuffer()),
    fetch("/edit/levels", { cache: "no-store" }).then((r) => (r.ok ? r.json() : {}), () => ({}))
      .then((answer) => answer.edit === true, () => false),
  ]);
  editor.program = program;
  editor.edit = edit;
  $("save").hidden = !edit;
  const bytes = new Uint8Array(bundle);
  const decoder = new TextDecoder();
  const entries = new Map(build.data.filter((e) => e.path.startsWith("levels/"))
    .map((e) => [e.path.slice("levels/".length), decoder.decode(bytes.subarray(e.offset, e.offset + e.size))]));
  let order = [...entries.keys()].filter((n) => n !== "levels.json");
  try {
    order = JSON.parse(entries.get("levels.json")).levels.map((l) => l.file).filter((f) => entries.has(f));
  } catch { /* the folder's order, then */ }
  for (const name of order) editor.shipped.set(name, entries.get(name));
  const select = $("open-level");
  select.append(new Option("Empty floor", "new"));
  const group = document.createElement("optgroup");
  group.label = "The game's levels";
  group.append(...order.map((name) => new Option(name, "shipped:" + name)));
  select.append(group);
  await listServerLevels();
  if (edit) {
    editor.list = new LevelListPanel({ status, saved: () => listServerLevels(editor.fileName) });
    await editor.list.load();
  }
  select.addEventListener("change", () => openChoice(select.value));

  $("open-file").addEventListener("change", async () => {
    const file = $("open-file").files[0];
    if (file) open(await file.text(), file.name);
    $("open-file").value = "";
  });
  for (const b of document.querySelectorAll(".tool")) b.addEventListener("click", () => setTool(b.dataset.tool));
  $("undo").addEventListener("click", undo);
  $("redo").addEventListener("click", redo);
  $("delete").addEventListener("click", deleteSelection);
  $("duplicate").addEventListener("click", () => copySelection() && pasteClipboard());
  $("prove").addEventListener("click", prove);
  $("play").addEventListener("click", playLevel);
  $("camera").addEventListener("click", toggleCamera);
  $("play-back").addEventListener("click", stopPlaying);
  $("download").addEventListener("click", download);
  $("save").addEventListener("click", save);
  $("snap").addEventListener("change", () => draw());
  $("file-name").addEventListener("input", () => {
    editor.fileName = $("file-name").value.trim();
    changed();
  });
  const canvas = view.canvas;
  canvas.addEventListener("pointerdown", pointerDown);
  canvas.addEventListener("pointermove", pointerMove);
  canvas.addEventListener("pointerup", pointerUp);
  canvas.addEventListener("pointercancel", pointerUp);
  canvas.addEventListener("wheel", (event) => {
    event.preventDefault();
    view.zoomAt(event.clientX, event.clientY, Math.exp(-event.deltaY * 0.0015));
    draw();
  }, { passive: false });
  canvas.addEventListener("dblclick", () => {
    if (editor.tool !== "select" || editor.selection) return;
    view.fit();
    draw();
  });
  $("fit").addEventListener("click", () => {
    view.fit();
    draw();
  });
  document.addEventListener("keydown", keyDown);
  window.addEventListener("resize", draw);
  // A level changed since it was opened or saved is not lost to a stray reload.
  window.addEventListener("beforeunload", (event) => {
    if (!dirty()) return;
    event.preventDefault();
    event.returnValue = "";
  });
  openEmpty();
}

// What the browser tests and a curious designer can read.
window.wispEditor = {
  ready: null,
  state: () => ({
    doc: editor.doc, text: currentText(), fileName: editor.fileName, problems: editor.problems,
    selection: editor.selection, group: editor.group, tool: editor.tool, dirty: dirty(), edit: editor.edit,
    history: editor.history.length, at: editor.history.at, proving: editor.proving,
    proof: editor.proof && { ...editor.proof, path: editor.proof.path ? editor.proof.path.length : 0, busters: undefined },
    moment: timelines.proof.moment,
    proofCurrent: editor.proof !== null && editor.proofFor === docJson(),
    startViews: editor.startFor === docJson() && editor.start ? editor.start.map((b) => b.rim.length) : null,
    watch: currentWatch() && { frames: editor.watch.frames, moments: editor.watch.path.length, millis: editor.watch.millis },
    watchMoment: timelines.watch.moment, shown: editor.shown, watching: timelines.watch.playing,
    route: editor.route && { ...editor.route, path: editor.route.path ? editor.route.path.length : 0, busters: undefined },
    routeCurrent: editor.route !== null && editor.routeFor === docJson(), walking: editor.walking,
    routeMoment: timelines.route.moment,
  }),
  // The busters at a moment of the watch, as drawn.
  watchAt: (k) => (currentWatch() ? currentWatch().busters[k] : null),
  // One step of the watch's slider as a designer's drag makes it, drawn at once rather than
  // at the next frame (for the figures).
  scrubStep: (k) => {
    const slider = $("watch-time");
    slider.value = String(k);
    slider.dispatchEvent(new Event("input"));
    paint();
  },
  floorToPage: (x, z) => view.floorToPage([x, z]),
  zoom: () => view.zoom,
  // The problems of a level's text, as every change checks them (for the figures).
  checkText: (text, name = "level.json") => {
    const m = editor.program;
    const t = cString(m, text);
    const f = cString(m, name);
    const answer = JSON.parse(m.UTF8ToString(m._wispEditorCheck(t, f))).problems;
    m._free(t);
    m._free(f);
    return answer;
  },
  open: (text, name) => open(text, name),
  // What the game's page asks for when the editor plays the level (web/page/loader.js).
  playLevel: (kind) => {
    const level = kind === "camera" ? cameraLevel : played;
    return level && { ...level };
  },
  // The game's page in the camera pane, once it shows.
  cameraPage: () => {
    const frame = $("camera-pane").querySelector("iframe:not(.coming)");
    return frame ? frame.contentWindow : null;
  },
  // The game's page while it plays the level; null when the editor shows.
  playPage: () => {
    const frame = $("play-frame");
    return frame && !$("play-overlay").hidden ? frame.contentWindow : null;
  },
  stopPlaying: () => stopPlaying(),
};
window.wispEditor.ready = start().then(() => true, (e) => {
  status(`The editor did not start: ${e && e.message ? e.message : e}`);
  console.error("the editor did not start:", e);
  return false;
});
