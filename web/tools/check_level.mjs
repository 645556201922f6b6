// The edit server's check of a level before it is written (web/tools/serve.py): the level
// folder as it would be with the new file in it, checked as `wisp --check-levels` checks it
// (the list and every level it names), on the editor's own program (wisp-editor.wasm).
//
//   node check_level.mjs --program SITE/editor --levels DIR --file NAME.json < level-text
//
// Prints {"problems": [...]} (each {"file", "where", "what", "text"}, files named by their
// plain name): the problems the new file brings, those the folder already had left out.
// The list is read with the file appended when it does not name it yet, as the server
// writes it; a file named levels.json is a new list. Exit code 0 when the answer was
// printed, 2 for a bad argument.
import { readFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : null;
};
const program = option("--program");
const levels = option("--levels");
const file = option("--file");
if (!program || !levels || !file) {
  console.error("usage: check_level.mjs --program DIR --levels DIR --file NAME.json < level-text");
  process.exit(2);
}
const text = readFileSync(0);

const WispEditor = createRequire(import.meta.url)(path.resolve(program, "wisp-editor.js"));
// The program's bytes handed over: this Emscripten would ask Node's fetch for a file path.
const m = await WispEditor({ print: () => {}, printErr: () => {},
  wasmBinary: readFileSync(path.resolve(program, "wisp-editor.wasm")) });

function cString(s) {
  const size = m.lengthBytesUTF8(s) + 1;
  const at = m._malloc(size);
  m.stringToUTF8(s, at, size);
  return at;
}
// Files stay where they are put: the program names them, it does not copy them.
function addFile(folder, name, bytes) {
  const at = m._malloc(Math.max(bytes.length, 1));
  m.HEAPU8.set(bytes, at);
  const pathAt = cString(folder + "/" + name);
  m._wispAddFile(pathAt, at, bytes.length);
  m._free(pathAt);
}
function checkFolder(folder) {
  const at = cString(folder);
  const answer = JSON.parse(m.UTF8ToString(m._wispEditorCheckList(at)));
  m._free(at);
  return answer.problems.map((p) => ({ ...p, file: path.basename(p.file) }))
    .map((p) => ({ ...p, text: p.text.split(folder + "/").join(""), what: p.what.split(folder + "/").join("") }));
}

const onDisk = new Map();
for (const name of readdirSync(levels)) if (name.endsWith(".json")) onDisk.set(name, readFileSync(path.join(levels, name)));
for (const [name, bytes] of onDisk) addFile("/before", name, bytes);
const before = new Set(checkFolder("/before").map((p) => p.text));

for (const [name, bytes] of onDisk) if (name !== file) addFile("/after", name, bytes);
addFile("/after", file, text);
const list = file === "levels.json" ? null : onDisk.get("levels.json");
if (list) {
  try {
    const doc = JSON.parse(list.toString("utf8"));
    if (Array.isArray(doc.levels) && !doc.levels.some((l) => l && l.file === file)) {
      doc.levels.push({ file });
      addFile("/after", "levels.json", Buffer.from(JSON.stringify(doc)));
    } else {
      addFile("/after", "levels.json", list);
    }
  } catch {
    addFile("/after", "levels.json", list);
  }
}
const brought = checkFolder("/after").filter((p) => !before.has(p.text));
process.stdout.write(JSON.stringify({ problems: brought }) + "\n");
