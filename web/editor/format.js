// The level file as the shipped levels are written: one top-level key a line, one wall and
// one buster a line, everything else on the line of its key ({ "a": 1 } and [1, 2]).
// Formatting what was read from a file written this way gives back the same bytes.

// The list members written one element a line (a level's walls and busters, the level list's levels).
const LISTED = new Set(["walls", "busters", "levels"]);

function inline(value) {
  if (Array.isArray(value)) return "[" + value.map(inline).join(", ") + "]";
  if (value !== null && typeof value === "object") {
    const keys = Object.keys(value);
    if (keys.length === 0) return "{}";
    return "{ " + keys.map((k) => JSON.stringify(k) + ": " + inline(value[k])).join(", ") + " }";
  }
  return JSON.stringify(value);
}

export function formatLevel(doc) {
  if (doc === null || typeof doc !== "object" || Array.isArray(doc)) return inline(doc) + "\n";
  const lines = Object.keys(doc).map((key) => {
    const value = doc[key];
    const head = "  " + JSON.stringify(key) + ": ";
    if (LISTED.has(key) && Array.isArray(value) && value.length > 0)
      return head + "[\n" + value.map((v) => "    " + inline(v)).join(",\n") + "\n  ]";
    return head + inline(value);
  });
  return lines.length ? "{\n" + lines.join(",\n") + "\n}\n" : "{}\n";
}
