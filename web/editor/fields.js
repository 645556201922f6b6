// The side panel's fields: every field of the selected thing (or of the level), each with
// the rule of the format (docs/levels.md), checked as it is typed. A value that breaks its
// rule says why beside the field and is not put in the level; a good one is, at once.
import { DEFAULTS, getIn, isObject } from "./model.js";

const LARGEST = 1000000;
// The ranges of the format: [low, high], and whether the low end itself is allowed.
const RULES = {
  any: { low: -LARGEST, high: LARGEST, closed: true },
  positive: { low: 0, high: 100, closed: false },
  angle: { low: -360, high: 360, closed: true },
  seconds: { low: 0, high: 600, closed: true },
  opening: { low: 0, high: 360, closed: false },
};

// Checks one typed value against its field: {value} (undefined for an emptied optional
// field, which then takes the format's default) or {error}.
export function readField(field, text) {
  const t = text.trim();
  if (field.type === "text") {
    if (t === "" && field.optional) return { value: undefined };
    if (field.key === "name") {
      if (t === "") return { error: "the level's name must not be empty" };
      if (t.includes("/")) return { error: "the level's name must not contain '/'" };
    }
    return { value: text };
  }
  if (field.type === "json") {
    if (t === "") return { value: undefined };
    try {
      const value = JSON.parse(t);
      if (!Array.isArray(value)) return { error: "a list of steps: [x, z] or {\"wait\": seconds}" };
      return { value };
    } catch (e) {
      return { error: "not JSON yet: " + e.message };
    }
  }
  if (t === "") return field.optional ? { value: undefined } : { error: "a number is needed here" };
  if (!/^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(t)) return { error: `"${t}" is not a number` };
  const v = Number(t);
  const rule = RULES[field.rule || "any"];
  if (v > rule.high || (rule.closed ? v < rule.low : v <= rule.low))
    return { error: `must be ${rule.closed ? "from" : "more than"} ${rule.low} ${rule.closed ? "to" : "and at most"} ${rule.high}` };
  return { value: v };
}

const n = (label, path, rule, extra = {}) => ({ label, path, rule, type: "number", ...extra });

// The fields of a selection, each with its place in the document (path) and its default;
// a member of a list the file may leave out (`whole`) starts from the format's `fill`.
export function fieldsOf(doc, sel) {
  if (!isObject(doc)) return [];
  // A route point's wait is the step after it (written {"wait": s}); the ghost's is the first.
  const wait = (label, after) => n(label, ["route", after + 1, "wait"], "seconds", { optional: true, placeholder: "none", waitAfter: after });
  if (sel && sel.kind === "route" && Array.isArray(doc.route) && Array.isArray(doc.route[sel.i]))
    return [n("x", ["route", sel.i, 0]), n("z", ["route", sel.i, 1]), wait("wait here (s)", sel.i)];
  if (!sel || sel.kind === "level" || sel.kind === "route") {
    return [
      { label: "name", path: ["name"], type: "text", key: "name" },
      { label: "note", path: ["note"], type: "text", optional: true },
      n("floor width", ["floor", 0], "positive", { placeholder: DEFAULTS.floor[0], whole: ["floor"], fill: DEFAULTS.floor }),
      n("floor depth", ["floor", 1], "positive", { placeholder: DEFAULTS.floor[1], whole: ["floor"], fill: DEFAULTS.floor }),
      n("catch delay (s)", ["timings", "catchDelay"], "seconds", { optional: true, placeholder: DEFAULTS.catchDelay }),
      n("look at spot (s)", ["timings", "lookAtSpotDuration"], "seconds", { optional: true, placeholder: DEFAULTS.lookAtSpotDuration }),
      { label: "route", path: ["route"], type: "json", placeholder: "[[x, z], {\"wait\": 1}, ...]" },
    ];
  }
  const note = (path) => ({ label: "note", path: [...path, "note"], type: "text", optional: true });
  if (sel.kind === "ghost")
    return [n("start x", ["ghost", "start", 0]), n("start z", ["ghost", "start", 1]),
      n("speed", ["ghost", "speed"], "positive", { optional: true, placeholder: DEFAULTS.ghostSpeed }), note(["ghost"]),
      ...(Array.isArray(doc.route) ? [wait("route: wait at the start (s)", -1)] : [])];
  if (sel.kind === "bed") {
    const markers = ["body", "ghost", "reaper"].flatMap((m) => ["x", "y", "z"].map((axis, k) =>
      n(`${m} marker ${axis}`, ["bed", "markers", m, k], "any",
        { placeholder: DEFAULTS.markers[m][k], whole: ["bed", "markers", m], fill: DEFAULTS.markers[m] })));
    return [n("x", ["bed", "position", 0]), n("z", ["bed", "position", 1]),
      n("yaw", ["bed", "yaw"], "angle", { optional: true, placeholder: 0 }), ...markers, note(["bed"])];
  }
  if (sel.kind === "wall") {
    const w = ["walls", sel.i];
    return [n("x", [...w, "center", 0]), n("z", [...w, "center", 1]),
      n("width (x)", [...w, "size", 0], "positive", { placeholder: 1, whole: [...w, "size"], fill: DEFAULTS.wallSize }),
      n("height", [...w, "size", 1], "positive", { placeholder: 1.5, whole: [...w, "size"], fill: DEFAULTS.wallSize }),
      n("depth (z)", [...w, "size", 2], "positive", { placeholder: 1, whole: [...w, "size"], fill: DEFAULTS.wallSize }),
      n("yaw", [...w, "yaw"], "angle", { optional: true, placeholder: 0 }), note(w)];
  }
  const b = ["busters", sel.i];
  const buster = getIn(doc, b);
  if (!isObject(buster)) return [];
  const vision = [n("vision radius", [...b, "vision", "radius"], "positive", { optional: true, placeholder: DEFAULTS.visionRadius }),
    n("vision angle", [...b, "vision", "angle"], "opening", { optional: true, placeholder: DEFAULTS.visionAngle }),
    n("catch delay (s)", [...b, "timings", "catchDelay"], "seconds", { optional: true, placeholder: "the level's" })];
  if (Array.isArray(buster.patrol)) {
    const spots = buster.patrol.flatMap((_, j) => [
      n(`spot ${String.fromCharCode(65 + (j % 26))} x`, [...b, "patrol", j, 0], "any", { spot: j }),
      n(`spot ${String.fromCharCode(65 + (j % 26))} z`, [...b, "patrol", j, 1], "any", { spot: j })]);
    return [...spots, n("speed", [...b, "speed"], "positive", { optional: true, placeholder: DEFAULTS.busterSpeed }), ...vision,
      n("look at spot (s)", [...b, "timings", "lookAtSpotDuration"], "seconds", { optional: true, placeholder: "the level's" }),
      note(b)];
  }
  return [n("x", [...b, "stand", 0]), n("z", [...b, "stand", 1]),
    n("facing", [...b, "facing"], "angle", { optional: true, placeholder: 0 }),
    n("turn every (s)", [...b, "turn", "every"], "seconds", { optional: true, placeholder: DEFAULTS.turnEvery }),
    n("turn by", [...b, "turn", "by"], "angle", { optional: true, placeholder: DEFAULTS.turnBy }),
    n("turn takes (s)", [...b, "turn", "duration"], "seconds", { optional: true, placeholder: DEFAULTS.turnDuration }),
    ...vision, note(b)];
}

// The JSON pointer of a field, to match the checks' places against it.
export const pointerOf = (path) => "/" + path.join("/");
