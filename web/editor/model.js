// The level being edited is the level file's own JSON document: what the editor changes is
// what it saves, key for key, and anything it does not know (a note, a route) is kept as it
// is. These read it defensively, since a file opened from disk may hold anything: a part
// that is not what the format says is skipped when drawing, and the checks name it.

export const GHOST_RADIUS = 0.35;
export const BED_SIZE = [2, 3];  // along the bed's x, along its z
export const DEFAULTS = {
  floor: [10, 16], wallSize: [1, 1.5, 1], ghostSpeed: 4, busterSpeed: 2.5, visionRadius: 4, visionAngle: 60,
  turnEvery: 2, turnBy: 90, turnDuration: 0.5, catchDelay: 1, lookAtSpotDuration: 0.4,
  markers: { body: [0, 0.55, 0], ghost: [-1.3, 0, 0], reaper: [1.3, 0, 0] },
};
// The order the shipped levels write their keys in; a key the editor adds goes in its place.
const TOP_KEYS = ["name", "note", "floor", "ghost", "bed", "walls", "busters", "timings", "route"];

export const isObject = (v) => v !== null && typeof v === "object" && !Array.isArray(v);
const finite = (v) => typeof v === "number" && Number.isFinite(v);
const number = (v, fallback) => (finite(v) ? v : fallback);
export function vec2(v) { return Array.isArray(v) && v.length === 2 && v.every(finite) ? v : null; }
function vec3(v, fallback) { return Array.isArray(v) && v.length === 3 && v.every(finite) ? v : fallback; }
// Positions the mouse makes: a few decimals, so that the file reads as a designer writes it.
export const tidy = (v) => Math.round(v * 1000) / 1000;
export const tidy2 = (p) => [tidy(p[0]), tidy(p[1])];

export function emptyLevel() { return { name: "New Level", floor: [7, 15] }; }

export function floorOf(doc) {
  const f = isObject(doc) ? vec2(doc.floor) : null;
  return f && f[0] > 0 && f[1] > 0 ? f : DEFAULTS.floor;
}

// A yaw turns +z toward +x (degrees): a point of an object's own (x, z) on the floor.
export function turned(local, yaw) {
  const r = (yaw * Math.PI) / 180;
  return [local[0] * Math.cos(r) + local[1] * Math.sin(r), -local[0] * Math.sin(r) + local[1] * Math.cos(r)];
}
export function facingOf(from, to) { return ((Math.atan2(to[0] - from[0], to[1] - from[1]) * 180) / Math.PI + 360) % 360; }

export function walls(doc) {
  if (!isObject(doc) || !Array.isArray(doc.walls)) return [];
  return doc.walls.map((w, i) => {
    const center = isObject(w) ? vec2(w.center) : null;
    return center && { i, center, size: vec3(w.size, DEFAULTS.wallSize), yaw: number(w.yaw, 0) };
  }).filter(Boolean);
}

export function busters(doc) {
  if (!isObject(doc) || !Array.isArray(doc.busters)) return [];
  return doc.busters.map((b, i) => {
    if (!isObject(b)) return null;
    const vision = isObject(b.vision) ? b.vision : {};
    const common = { i, radius: number(vision.radius, DEFAULTS.visionRadius), angle: number(vision.angle, DEFAULTS.visionAngle) };
    if (Array.isArray(b.patrol)) {
      const spots = b.patrol.map(vec2);
      const good = spots.filter(Boolean);
      if (good.length === 0) return null;
      return { ...common, patrols: true, spots, at: good[0], yaw: good.length > 1 ? facingOf(good[0], good[1]) : 0 };
    }
    const at = vec2(b.stand);
    const turn = isObject(b.turn) ? b.turn : {};
    return at && { ...common, patrols: false, at, yaw: number(b.facing, 0), turnBy: number(turn.by, DEFAULTS.turnBy) };
  }).filter(Boolean);
}

export function ghostStart(doc) { return isObject(doc) && isObject(doc.ghost) ? vec2(doc.ghost.start) : null; }

export function bed(doc) {
  if (!isObject(doc) || !isObject(doc.bed)) return null;
  const position = vec2(doc.bed.position);
  if (!position) return null;
  const markers = isObject(doc.bed.markers) ? doc.bed.markers : {};
  const yaw = number(doc.bed.yaw, 0);
  const marker = (key) => {
    const m = vec3(markers[key], DEFAULTS.markers[key]);
    const t = turned([m[0], m[2]], yaw);
    return [position[0] + t[0], position[1] + t[1]];
  };
  return { position, yaw, ghostMarker: marker("ghost"), reaperMarker: marker("reaper") };
}

export function route(doc) {
  if (!isObject(doc) || !Array.isArray(doc.route)) return [];
  return doc.route.map(vec2).filter(Boolean);
}

// The object a problem's place (a JSON pointer) is about.
export function culprit(where) {
  const parts = (where || "").split("/").slice(1);
  const index = (s) => (/^\d+$/.test(s || "") ? Number(s) : null);
  if (parts[0] === "walls" && index(parts[1]) !== null) return { kind: "wall", i: index(parts[1]) };
  if (parts[0] === "busters" && index(parts[1]) !== null) {
    if (parts[2] === "patrol" && index(parts[3]) !== null) return { kind: "spot", i: index(parts[1]), j: index(parts[3]) };
    return { kind: "buster", i: index(parts[1]) };
  }
  if (parts[0] === "ghost") return { kind: "ghost" };
  if (parts[0] === "bed") return { kind: "bed" };
  if (parts[0] === "route") return { kind: "route", i: index(parts[1]) };
  return { kind: "level" };
}

// Whether selection `a` is, or holds, the object `b` (a buster holds its spots).
export function covers(a, b) {
  if (!a || !b) return false;
  if (a.kind === b.kind) return a.i === b.i && a.j === b.j;
  return a.kind === "buster" && b.kind === "spot" && a.i === b.i;
}
export const busterOf = (sel) => (sel && (sel.kind === "buster" || sel.kind === "spot") ? sel.i : null);

// Sets a top-level key, in the shipped files' order when it is new.
export function setTop(doc, key, value) {
  if (key in doc) {
    doc[key] = value;
    return doc;
  }
  const order = TOP_KEYS.indexOf(key);
  const entries = Object.entries(doc);
  let at = entries.length;
  if (order >= 0) {
    const after = entries.findIndex(([k]) => TOP_KEYS.indexOf(k) > order);
    if (after >= 0) at = after;
  }
  entries.splice(at, 0, [key, value]);
  for (const k of Object.keys(doc)) delete doc[k];
  for (const [k, v] of entries) doc[k] = v;
  return doc;
}

function objectAt(doc, key) {
  if (!isObject(doc[key])) setTop(doc, key, {});
  return doc[key];
}
function listAt(doc, key) {
  if (!Array.isArray(doc[key])) setTop(doc, key, []);
  return doc[key];
}

// Puts a new thing down with the tool; `from` and `to` are where the press started and
// ended (the same for a click). Returns the selection of what was made.
export function place(doc, tool, from, to, selected) {
  const [fw, fd] = floorOf(doc);
  const inside = (p) => [Math.max(-fw / 2, Math.min(fw / 2, p[0])), Math.max(-fd / 2, Math.min(fd / 2, p[1]))];
  const dragged = Math.hypot(to[0] - from[0], to[1] - from[1]) >= 0.25;
  switch (tool) {
    case "ghost":
      objectAt(doc, "ghost").start = tidy2(from);
      return { kind: "ghost" };
    case "bed":
      objectAt(doc, "bed").position = tidy2(from);
      return { kind: "bed" };
    case "wall": {
      const list = listAt(doc, "walls");
      const wall = dragged
        ? { center: tidy2([(from[0] + to[0]) / 2, (from[1] + to[1]) / 2]),
            size: [tidy(Math.max(Math.abs(to[0] - from[0]), 0.1)), 1.5, tidy(Math.max(Math.abs(to[1] - from[1]), 0.1))] }
        : { center: tidy2(from), size: [1, 1.5, 1] };
      list.push(wall);
      return { kind: "wall", i: list.length - 1 };
    }
    case "patrol": {
      const list = listAt(doc, "busters");
      const end = dragged ? to : inside([from[0] + (from[0] + 1.5 <= fw / 2 ? 1.5 : -1.5), from[1]]);
      list.push({ patrol: [tidy2(from), tidy2(end)] });
      return { kind: "buster", i: list.length - 1 };
    }
    case "stand": {
      const list = listAt(doc, "busters");
      list.push({ stand: tidy2(from), facing: dragged ? tidy(facingOf(from, to)) : 180 });
      return { kind: "buster", i: list.length - 1 };
    }
    case "route": {
      const list = listAt(doc, "route");
      list.push(tidy2(from));
      return { kind: "route", i: list.length - 1 };
    }
    case "spot": {
      const i = busterOf(selected);
      const b = i !== null && Array.isArray(doc.busters) && isObject(doc.busters[i]) ? doc.busters[i] : null;
      if (!b || !Array.isArray(b.patrol)) return selected;
      b.patrol.push(tidy2(from));
      return { kind: "spot", i, j: b.patrol.length - 1 };
    }
    default:
      return selected;
  }
}

// Where a selected thing is (its handle), to move it from there.
export function positionOf(doc, sel) {
  if (!sel || !isObject(doc)) return null;
  switch (sel.kind) {
    case "ghost": return ghostStart(doc);
    case "bed": return bed(doc)?.position || null;
    case "wall": return walls(doc).find((w) => w.i === sel.i)?.center || null;
    case "buster": return busters(doc).find((b) => b.i === sel.i)?.at || null;
    case "spot": return vec2(doc.busters?.[sel.i]?.patrol?.[sel.j]);
    case "route": return Array.isArray(doc.route) ? vec2(doc.route[sel.i]) : null;
    default: return null;
  }
}

// Moves the selection by `delta` from how it was in `original` (the document before the drag).
export function move(doc, original, sel, delta) {
  const by = (p) => tidy2([p[0] + delta[0], p[1] + delta[1]]);
  switch (sel.kind) {
    case "ghost": if (ghostStart(original)) doc.ghost.start = by(original.ghost.start); break;
    case "bed": if (bed(original)) doc.bed.position = by(original.bed.position); break;
    case "wall": if (vec2(original.walls?.[sel.i]?.center)) doc.walls[sel.i].center = by(original.walls[sel.i].center); break;
    case "spot": if (vec2(original.busters?.[sel.i]?.patrol?.[sel.j])) doc.busters[sel.i].patrol[sel.j] = by(original.busters[sel.i].patrol[sel.j]); break;
    case "route": if (vec2(original.route?.[sel.i])) doc.route[sel.i] = by(original.route[sel.i]); break;
    case "buster": {
      const b = original.busters?.[sel.i];
      if (!isObject(b)) break;
      if (Array.isArray(b.patrol)) doc.busters[sel.i].patrol = b.patrol.map((p) => (vec2(p) ? by(p) : p));
      else if (vec2(b.stand)) doc.busters[sel.i].stand = by(b.stand);
      break;
    }
    default: break;
  }
}

// Drags a handle of the selection (view.js handlesOf) to `to`, from the document before the drag.
export function dragHandle(doc, original, sel, handle, to) {
  if (handle === "resize" && sel.kind === "wall") {
    const w = walls(original).find((x) => x.i === sel.i);
    if (!w) return;
    // The opposite corner stays where it is.
    const o = turned([-w.size[0] / 2, -w.size[2] / 2], w.yaw);
    const fixed = [w.center[0] + o[0], w.center[1] + o[1]];
    const local = turned([to[0] - fixed[0], to[1] - fixed[1]], -w.yaw);
    const half = turned([local[0] / 2, local[1] / 2], w.yaw);
    doc.walls[sel.i].center = tidy2([fixed[0] + half[0], fixed[1] + half[1]]);
    doc.walls[sel.i].size = [tidy(Math.max(Math.abs(local[0]), 0.1)), w.size[1], tidy(Math.max(Math.abs(local[1]), 0.1))];
  } else if (handle === "turn" && (sel.kind === "wall" || sel.kind === "bed")) {
    const center = sel.kind === "wall" ? walls(original).find((x) => x.i === sel.i)?.center : bed(original)?.position;
    if (!center) return;
    const yaw = Math.round(facingOf(center, to) / 5) * 5;
    (sel.kind === "wall" ? doc.walls[sel.i] : doc.bed).yaw = yaw >= 360 ? yaw - 360 : yaw;
  } else if (handle === "aim" && sel.kind === "buster") {
    const b = busters(original).find((x) => x.i === sel.i);
    if (!b || b.patrols) return;
    // Whole degrees, in steps of 5: the angles a designer writes.
    const facing = Math.round(facingOf(b.at, to) / 5) * 5;
    doc.busters[sel.i].facing = facing >= 360 ? facing - 360 : facing;
  } else if (handle === "sweep" && sel.kind === "buster") {
    // The first turn's sweep: from its facing round to where the handle is, the shorter way
    // (a turn of more than half round is typed in the panel).
    const b = busters(original).find((x) => x.i === sel.i);
    if (!b || b.patrols) return;
    let by = Math.round((facingOf(b.at, to) - b.yaw) / 5) * 5;
    while (by > 180) by -= 360;
    while (by <= -180) by += 360;
    const target = doc.busters[sel.i];
    target.turn = { ...(isObject(target.turn) ? target.turn : {}), by };
  }
}

// Every thing whose place lies in the box from `a` to `b` (corners on the floor).
export function within(doc, a, b) {
  const lo = [Math.min(a[0], b[0]), Math.min(a[1], b[1])];
  const hi = [Math.max(a[0], b[0]), Math.max(a[1], b[1])];
  const inside = (p) => p && p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1];
  const found = [];
  if (inside(ghostStart(doc))) found.push({ kind: "ghost" });
  if (inside(bed(doc)?.position)) found.push({ kind: "bed" });
  for (const w of walls(doc)) if (inside(w.center)) found.push({ kind: "wall", i: w.i });
  for (const b of busters(doc)) if (b.patrols ? b.spots.filter(Boolean).every(inside) : inside(b.at)) found.push({ kind: "buster", i: b.i });
  return found;
}

// A group without the spots of the busters it holds whole.
export function tidyGroup(group) {
  return group.filter((g) => !(g.kind === "spot" && group.some((o) => o.kind === "buster" && o.i === g.i)));
}

// Deletes every thing of the group, the later ones of a list first; true when any went.
export function removeAll(doc, group) {
  const order = { spot: 0, route: 1, wall: 2, buster: 3, ghost: 4, bed: 5 };
  const sorted = tidyGroup(group).slice().sort((a, b) => order[a.kind] - order[b.kind] || (b.i ?? 0) - (a.i ?? 0) || (b.j ?? 0) - (a.j ?? 0));
  let any = false;
  for (const sel of sorted) any = remove(doc, sel) || any;
  return any;
}

// The walls and busters of a group, as copies (a spot copies its buster).
export function copyOf(doc, group) {
  const walls = new Set();
  const busters = new Set();
  for (const g of group) {
    if (g.kind === "wall" && isObject(doc.walls?.[g.i])) walls.add(g.i);
    if ((g.kind === "buster" || g.kind === "spot") && isObject(doc.busters?.[g.i])) busters.add(g.i);
  }
  const sorted = (set) => [...set].sort((a, b) => a - b);
  return { walls: sorted(walls).map((i) => JSON.parse(JSON.stringify(doc.walls[i]))),
    busters: sorted(busters).map((i) => JSON.parse(JSON.stringify(doc.busters[i]))) };
}

// Puts copies in, moved by `offset`; returns the group of what came in.
export function paste(doc, copied, offset) {
  const by = (p) => (vec2(p) ? tidy2([p[0] + offset[0], p[1] + offset[1]]) : p);
  const group = [];
  for (const w of copied.walls) {
    const list = listAt(doc, "walls");
    list.push({ ...JSON.parse(JSON.stringify(w)), center: by(w.center) });
    group.push({ kind: "wall", i: list.length - 1 });
  }
  for (const b of copied.busters) {
    const list = listAt(doc, "busters");
    const copy = JSON.parse(JSON.stringify(b));
    if (Array.isArray(copy.patrol)) copy.patrol = copy.patrol.map(by);
    else if ("stand" in copy) copy.stand = by(copy.stand);
    list.push(copy);
    group.push({ kind: "buster", i: list.length - 1 });
  }
  return group;
}

// Deletes the selection; true when something went.
export function remove(doc, sel) {
  if (!sel || !isObject(doc)) return false;
  switch (sel.kind) {
    case "ghost": if (!("ghost" in doc)) return false; delete doc.ghost; return true;
    case "bed": if (!("bed" in doc)) return false; delete doc.bed; return true;
    case "wall": if (!Array.isArray(doc.walls) || sel.i >= doc.walls.length) return false; doc.walls.splice(sel.i, 1); return true;
    case "buster": if (!Array.isArray(doc.busters) || sel.i >= doc.busters.length) return false; doc.busters.splice(sel.i, 1); return true;
    case "spot": {
      const p = doc.busters?.[sel.i]?.patrol;
      if (!Array.isArray(p) || sel.j >= p.length) return false;
      p.splice(sel.j, 1);
      return true;
    }
    case "route": {
      if (!Array.isArray(doc.route) || sel.i >= doc.route.length) return false;
      doc.route.splice(sel.i, 1);
      if (doc.route.length === 0) delete doc.route;
      return true;
    }
    default: return false;
  }
}

// The value at a path of keys and indices, or undefined.
export function getIn(doc, path) {
  let v = doc;
  for (const k of path) {
    if (v === null || typeof v !== "object") return undefined;
    v = v[k];
  }
  return v;
}
// Sets the value at a path, making the objects on the way; `undefined` deletes the key.
export function setIn(doc, path, value) {
  let v = doc;
  for (let n = 0; n < path.length - 1; ++n) {
    const k = path[n];
    if (v[k] === null || typeof v[k] !== "object") {
      if (value === undefined) return;
      if (v === doc) setTop(doc, k, typeof path[n + 1] === "number" ? [] : {});
      else v[k] = typeof path[n + 1] === "number" ? [] : {};
    }
    v = v[k];
  }
  const last = path[path.length - 1];
  if (value === undefined) {
    if (!Array.isArray(v)) delete v[last];
  } else if (v === doc) {
    setTop(doc, last, value);
  } else {
    v[last] = value;
  }
}
