// The top view: the floor seen from straight above, orthographic, x to the right and z up
// the screen as the game's camera shows it, with a grid; and finding what is under a point.
import { BED_SIZE, GHOST_RADIUS, bed, busters, covers, floorOf, ghostStart, route, turned, vec2, walls } from "./model.js";

const COLOURS = {
  back: "#11141f", floor: "#273049", edge: "#4a587e", grid: "#313b59", gridMajor: "#3c4869",
  wall: "#8b93ad", wallTop: "#b7bdd0", bed: "#7b5ea7", marker: "#e0d3ff", ghost: "#eef6ff",
  buster: "#e3a33b", cone: "rgba(255, 214, 102, 0.22)", coneEdge: "rgba(255, 214, 102, 0.6)",
  path: "#e3a33b", route: "rgba(150, 220, 255, 0.7)", proof: "#5fe08a", select: "#4fc3ff", fault: "#ff5a5a",
  reaper: "#a98be0", handle: "#ffffff",
};

// The handles of a selection: a wall's corner resizes it, the knob ahead of a wall or the
// bed turns it, a standing buster's aim turns the buster and the knob at the end of its
// first turn's sweep sets how far each turn goes.
export function handlesOf(doc, sel) {
  if (!sel) return [];
  const ahead = (center, yaw, distance) => {
    const t = turned([0, distance], yaw);
    return [center[0] + t[0], center[1] + t[1]];
  };
  if (sel.kind === "wall") {
    const w = walls(doc).find((x) => x.i === sel.i);
    if (!w) return [];
    const corner = turned([w.size[0] / 2, w.size[2] / 2], w.yaw);
    return [{ kind: "resize", at: [w.center[0] + corner[0], w.center[1] + corner[1]] },
      { kind: "turn", at: ahead(w.center, w.yaw, w.size[2] / 2 + 0.5) }];
  }
  if (sel.kind === "bed") {
    const d = bed(doc);
    return d ? [{ kind: "turn", at: ahead(d.position, d.yaw, BED_SIZE[1] / 2 + 0.5) }] : [];
  }
  if (sel.kind === "buster") {
    const b = busters(doc).find((x) => x.i === sel.i);
    if (!b || b.patrols) return [];
    const reach = Math.max(0.8, Math.min(b.radius, 2));
    const aim = turned([0, reach], b.yaw);
    const swept = turned([0, reach * 0.7], b.yaw + b.turnBy);
    return [{ kind: "aim", at: [b.at[0] + aim[0], b.at[1] + aim[1]] },
      { kind: "sweep", at: [b.at[0] + swept[0], b.at[1] + swept[1]] }];
  }
  return [];
}

export class TopView {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d");
    this.scale = 40;
    this.centre = [0, 0];
    // The floor fits the canvas at zoom 1; `look` is the floor point in the canvas's middle.
    this.zoom = 1;
    this.look = [0, 0];
    this.doc = null;
  }

  // Fits the floor into the canvas, at the screen's pixel ratio.
  layout(doc) {
    const ratio = window.devicePixelRatio || 1;
    const box = this.canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    this.ratio = ratio;
    this.doc = doc;
    const [fw, fd] = floorOf(doc);
    const margin = 24 * ratio;
    this.scale = Math.max(1, Math.min((width - 2 * margin) / fw, (height - 2 * margin) / fd)) * this.zoom;
    // The look stays over the floor, so that the floor cannot be lost off the canvas.
    this.look = [Math.max(-fw / 2, Math.min(fw / 2, this.look[0])), Math.max(-fd / 2, Math.min(fd / 2, this.look[1]))];
    this.centre = [width / 2 - this.look[0] * this.scale, height / 2 + this.look[1] * this.scale];
  }

  // Zooms by `factor` about a page point, which keeps the floor point under it.
  zoomAt(x, y, factor) {
    const before = this.pageToFloor(x, y);
    this.zoom = Math.max(1, Math.min(12, this.zoom * factor));
    if (this.zoom === 1) this.look = [0, 0];
    this.layout(this.doc);
    const after = this.pageToFloor(x, y);
    this.look = [this.look[0] + before[0] - after[0], this.look[1] + before[1] - after[1]];
    this.layout(this.doc);
  }

  // Moves the floor with a finger or the mouse: `dx`, `dy` in page pixels.
  panBy(dx, dy) {
    this.look = [this.look[0] - (dx * this.ratio) / this.scale, this.look[1] + (dy * this.ratio) / this.scale];
    this.layout(this.doc);
  }

  fit() {
    this.zoom = 1;
    this.look = [0, 0];
    this.layout(this.doc);
  }

  // Canvas pixels (from the top left) of a floor point, and back.
  toCanvas(p) { return [this.centre[0] + p[0] * this.scale, this.centre[1] - p[1] * this.scale]; }
  toFloor(c) { return [(c[0] - this.centre[0]) / this.scale, (this.centre[1] - c[1]) / this.scale]; }
  // A page point (CSS pixels of the client area) on the floor, and back.
  pageToFloor(x, y) {
    this.layout(this.doc);  // as the canvas is now, drawn or not
    const box = this.canvas.getBoundingClientRect();
    return this.toFloor([(x - box.left) * this.ratio, (y - box.top) * this.ratio]);
  }
  floorToPage(p) {
    this.layout(this.doc);
    const box = this.canvas.getBoundingClientRect();
    const c = this.toCanvas(p);
    return { x: box.left + c[0] / this.ratio, y: box.top + c[1] / this.ratio };
  }

  // The handle of the selection under a floor point, or null.
  hitHandle(doc, sel, p) {
    if (!sel) return null;
    const tolerance = (12 * this.ratio) / this.scale;
    return handlesOf(doc, sel).find((h) => Math.hypot(p[0] - h.at[0], p[1] - h.at[1]) <= Math.max(0.15, tolerance)) || null;
  }

  // What is under a floor point, the smallest things first; null for the bare floor.
  hit(doc, p) {
    const near = (a, r) => Math.hypot(p[0] - a[0], p[1] - a[1]) <= r;
    const tolerance = (12 * this.ratio) / this.scale;
    const list = busters(doc);
    for (const b of list)
      if (b.patrols)
        for (let j = b.spots.length - 1; j >= 0; --j)
          if (b.spots[j] && near(b.spots[j], Math.max(0.2, tolerance))) return { kind: "spot", i: b.i, j };
    for (const b of list) if (!b.patrols && near(b.at, Math.max(GHOST_RADIUS, tolerance))) return { kind: "buster", i: b.i };
    if (Array.isArray(doc?.route))
      for (let k = doc.route.length - 1; k >= 0; --k) {
        const p2 = vec2(doc.route[k]);
        if (p2 && near(p2, Math.max(0.15, tolerance * 0.8))) return { kind: "route", i: k };
      }
    const g = ghostStart(doc);
    if (g && near(g, Math.max(GHOST_RADIUS, tolerance))) return { kind: "ghost" };
    for (const b of list) {
      if (!b.patrols) continue;
      const spots = b.spots.filter(Boolean);
      for (let k = 0; k + 1 < spots.length; ++k)
        if (segmentDistance(p, spots[k], spots[k + 1]) <= tolerance) return { kind: "buster", i: b.i };
    }
    const d = bed(doc);
    if (d && insideBox(p, d.position, BED_SIZE, d.yaw)) return { kind: "bed" };
    const ws = walls(doc);
    for (let k = ws.length - 1; k >= 0; --k)
      if (insideBox(p, ws[k].center, [ws[k].size[0], ws[k].size[2]], ws[k].yaw)) return { kind: "wall", i: ws[k].i };
    return null;
  }

  // Draws the level; `faults` are the culprits of the problems, `proof` the bot's path.
  // `group` is every selected thing (the selection among them), `band` a selecting box,
  // `moment` the index of a point of the proof to show the ghost and the busters at.
  // `start` the busters' views at the level's start as the game casts them (cut by walls).
  draw(doc, { selection, group = [], faults = [], proof = null, moment = null, grid = 0.5, band = null, start = null } = {}) {
    this.layout(doc);
    const c = this.context;
    const px = this.ratio;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = COLOURS.back;
    c.fillRect(0, 0, this.canvas.width, this.canvas.height);
    const [fw, fd] = floorOf(doc);
    const [x0, y0] = this.toCanvas([-fw / 2, fd / 2]);
    c.fillStyle = COLOURS.floor;
    c.fillRect(x0, y0, fw * this.scale, fd * this.scale);
    // The grid: the snapping step, and every whole unit a little brighter.
    const step = grid > 0 && grid * this.scale >= 6 * px ? grid : 1;
    c.lineWidth = 1;
    for (let axis = 0; axis < 2; ++axis) {
      const half = (axis === 0 ? fw : fd) / 2;
      for (let v = Math.ceil(-half / step) * step; v <= half + 1e-6; v += step) {
        const major = Math.abs(v - Math.round(v)) < 1e-6;
        c.strokeStyle = major ? COLOURS.gridMajor : COLOURS.grid;
        c.beginPath();
        if (axis === 0) {
          const [x] = this.toCanvas([v, 0]);
          c.moveTo(x, y0);
          c.lineTo(x, y0 + fd * this.scale);
        } else {
          const [, y] = this.toCanvas([0, v]);
          c.moveTo(x0, y);
          c.lineTo(x0 + fw * this.scale, y);
        }
        c.stroke();
      }
    }
    c.strokeStyle = COLOURS.edge;
    c.lineWidth = 2 * px;
    c.strokeRect(x0, y0, fw * this.scale, fd * this.scale);

    const faulty = (sel) => faults.some((f) => covers(sel, f) || covers(f, sel));
    const selected = (sel) => group.some((g) => covers(g, sel));
    const outline = (sel) => (faulty(sel) ? COLOURS.fault : selected(sel) ? COLOURS.select : null);

    // The designer's route, faintly.
    const steps = route(doc);
    const g = ghostStart(doc);
    if (steps.length && g) {
      c.setLineDash([6 * px, 6 * px]);
      this.polyline([g, ...steps], COLOURS.route, 1.5 * px);
      c.setLineDash([]);
    }
    if (Array.isArray(doc?.route))
      doc.route.forEach((step, k) => {
        const p = vec2(step);
        if (!p) return;
        const sel = { kind: "route", i: k };
        const edge = faulty(sel) ? COLOURS.fault : selected(sel) ? COLOURS.select : null;
        this.disc(p, 0.1, COLOURS.route, edge, 2);
      });

    for (const w of walls(doc)) {
      const sel = { kind: "wall", i: w.i };
      this.box(w.center, [w.size[0], w.size[2]], w.yaw, COLOURS.wall, outline(sel) || COLOURS.wallTop, outline(sel) ? 3 : 1);
    }

    const d = bed(doc);
    if (d) {
      const sel = { kind: "bed" };
      this.box(d.position, BED_SIZE, d.yaw, COLOURS.bed, outline(sel) || COLOURS.marker, outline(sel) ? 3 : 1);
      const head = turned([0, BED_SIZE[1] / 2 - 0.4], d.yaw);
      this.disc([d.position[0] + head[0], d.position[1] + head[1]], 0.3, COLOURS.marker);
      this.cross(d.ghostMarker, 0.2, COLOURS.ghost);
      this.cross(d.reaperMarker, 0.2, COLOURS.reaper);
    }

    // At a moment of the proof the busters' views are the game's own, cut by the walls.
    const poses = proof && moment !== null && proof.busters ? proof.busters[moment] || null : null;
    const list = busters(doc);
    const cast = !poses && start && start.length === list.length ? start : null;
    for (const [k, b] of list.entries()) {
      const sel = { kind: "buster", i: b.i };
      if (cast) this.fan(cast[k].at, cast[k].rim, COLOURS.cone, COLOURS.coneEdge);
      else if (!poses) this.cone(b.at, b.yaw, b.radius, b.angle);
      if (b.patrols) {
        this.polyline(b.spots.filter(Boolean), outline(sel) || COLOURS.path, (outline(sel) ? 3 : 2) * px);
        b.spots.forEach((s, j) => {
          if (!s) return;
          const spot = { kind: "spot", i: b.i, j };
          const edge = faulty(spot) ? COLOURS.fault : group.some((g) => covers(g, spot)) ? COLOURS.select : COLOURS.back;
          this.disc(s, 0.16, COLOURS.path, edge, 2);
          this.label(s, String.fromCharCode(65 + (j % 26)), [0.22, 0.22]);
        });
      }
      if (!b.patrols && selected(sel)) {
        // Its first turn, from where it looks to where it looks next.
        const reach = Math.max(0.8, Math.min(b.radius, 2)) * 0.7;
        const arc = [];
        for (let t = 0; t <= 24; ++t) {
          const p = turned([0, reach], b.yaw + (b.turnBy * t) / 24);
          arc.push([b.at[0] + p[0], b.at[1] + p[1]]);
        }
        this.polyline(arc, COLOURS.select, 2 * px);
      }
      this.disc(b.at, 0.3, COLOURS.buster, outline(sel) || COLOURS.back, outline(sel) ? 3 : 1.5);
      const nose = turned([0, 0.45], b.yaw);
      this.polyline([b.at, [b.at[0] + nose[0], b.at[1] + nose[1]]], COLOURS.back, 3 * px);
    }

    if (g) {
      const sel = { kind: "ghost" };
      this.disc(g, GHOST_RADIUS, COLOURS.ghost, outline(sel) || COLOURS.back, outline(sel) ? 3 : 1.5);
    }

    if (band) {
      const [ax, ay] = this.toCanvas(band[0]);
      const [bx, by] = this.toCanvas(band[1]);
      c.fillStyle = "rgba(79, 195, 255, 0.12)";
      c.fillRect(Math.min(ax, bx), Math.min(ay, by), Math.abs(bx - ax), Math.abs(by - ay));
      c.strokeStyle = COLOURS.select;
      c.lineWidth = px;
      c.strokeRect(Math.min(ax, bx), Math.min(ay, by), Math.abs(bx - ax), Math.abs(by - ay));
    }

    for (const h of group.length > 1 ? [] : handlesOf(doc, selection)) {
      const [hx, hy] = this.toCanvas(h.at);
      const r = 6 * px;
      c.fillStyle = COLOURS.handle;
      c.strokeStyle = COLOURS.select;
      c.lineWidth = 2 * px;
      if (h.kind === "resize") {
        c.fillRect(hx - r, hy - r, 2 * r, 2 * r);
        c.strokeRect(hx - r, hy - r, 2 * r, 2 * r);
      } else {
        c.beginPath();
        c.arc(hx, hy, r, 0, 2 * Math.PI);
        c.fill();
        c.stroke();
      }
    }

    // A watch of the busters' rounds has no way of the ghost to draw: it stands at its start.
    if (proof && !proof.watch && proof.path && proof.path.length > 1)
      this.polyline(proof.path.map((p) => [p[1], p[2]]), proof.won ? COLOURS.proof : COLOURS.fault, 3 * px);
    if (poses) {
      for (const pose of poses) {
        this.fan(pose.at, pose.rim, "rgba(255, 170, 60, 0.35)", "rgba(255, 190, 90, 0.9)");
        this.disc(pose.at, 0.3, COLOURS.buster, COLOURS.handle, 2);
        const nose = turned([0, 0.45], pose.yaw);
        this.polyline([pose.at, [pose.at[0] + nose[0], pose.at[1] + nose[1]]], COLOURS.back, 3 * px);
      }
      const at = proof.watch ? null : proof.path[moment];
      if (at) this.disc([at[1], at[2]], GHOST_RADIUS, COLOURS.proof, COLOURS.handle, 2);
    }

    // A mark on each object at fault.
    const marks = new Map();
    for (const f of faults) {
      const at = this.faultPlace(doc, f);
      if (!at) continue;
      const key = at.join(",");
      marks.set(key, { at, count: (marks.get(key)?.count || 0) + 1 });
    }
    for (const { at, count } of marks.values()) this.badge(at, count);
  }

  faultPlace(doc, f) {
    switch (f.kind) {
      case "ghost": return ghostStart(doc);
      case "bed": return bed(doc)?.position || null;
      case "wall": return walls(doc).find((w) => w.i === f.i)?.center || null;
      case "buster": return busters(doc).find((b) => b.i === f.i)?.at || null;
      case "spot": return busters(doc).find((b) => b.i === f.i)?.spots[f.j] || null;
      case "route": return Array.isArray(doc.route) ? vec2(doc.route[f.i]) : null;
      default: return null;
    }
  }

  polyline(points, colour, width) {
    if (points.length < 2) return;
    const c = this.context;
    c.strokeStyle = colour;
    c.lineWidth = width;
    c.lineJoin = "round";
    c.beginPath();
    points.forEach((p, k) => {
      const [x, y] = this.toCanvas(p);
      if (k === 0) c.moveTo(x, y);
      else c.lineTo(x, y);
    });
    c.stroke();
  }

  box(center, size, yaw, fill, edge, width) {
    const c = this.context;
    const corners = [[-1, -1], [1, -1], [1, 1], [-1, 1]].map(([sx, sz]) => {
      const t = turned([(sx * size[0]) / 2, (sz * size[1]) / 2], yaw);
      return this.toCanvas([center[0] + t[0], center[1] + t[1]]);
    });
    c.beginPath();
    corners.forEach(([x, y], k) => (k === 0 ? c.moveTo(x, y) : c.lineTo(x, y)));
    c.closePath();
    c.fillStyle = fill;
    c.fill();
    c.strokeStyle = edge;
    c.lineWidth = width * this.ratio;
    c.stroke();
  }

  disc(at, radius, fill, edge, width = 1.5) {
    const c = this.context;
    const [x, y] = this.toCanvas(at);
    c.beginPath();
    c.arc(x, y, radius * this.scale, 0, 2 * Math.PI);
    c.fillStyle = fill;
    c.fill();
    if (edge) {
      c.strokeStyle = edge;
      c.lineWidth = width * this.ratio;
      c.stroke();
    }
  }

  cross(at, size, colour) {
    const d = size;
    this.polyline([[at[0] - d, at[1] - d], [at[0] + d, at[1] + d]], colour, 2 * this.ratio);
    this.polyline([[at[0] - d, at[1] + d], [at[0] + d, at[1] - d]], colour, 2 * this.ratio);
  }

  // A view as the game casts it: from the eye out to each point of the rim.
  fan(at, rim, fill, edge) {
    if (!rim || rim.length < 2) return;
    const c = this.context;
    c.beginPath();
    c.moveTo(...this.toCanvas(at));
    for (const p of rim) c.lineTo(...this.toCanvas(p));
    c.closePath();
    c.fillStyle = fill;
    c.fill();
    c.strokeStyle = edge;
    c.lineWidth = 1.5 * this.ratio;
    c.stroke();
  }

  // A buster's view as the file gives it: the opening `angle` around its yaw, out to `radius`.
  cone(at, yaw, radius, angle) {
    const c = this.context;
    const [x, y] = this.toCanvas(at);
    const middle = ((yaw - 90) * Math.PI) / 180;  // yaw 0 is up the screen
    const half = (Math.min(angle, 360) * Math.PI) / 360;
    c.beginPath();
    c.moveTo(x, y);
    c.arc(x, y, radius * this.scale, middle - half, middle + half);
    c.closePath();
    c.fillStyle = COLOURS.cone;
    c.fill();
    c.strokeStyle = COLOURS.coneEdge;
    c.lineWidth = this.ratio;
    c.stroke();
  }

  label(at, text, offset) {
    const c = this.context;
    const [x, y] = this.toCanvas([at[0] + offset[0], at[1] + offset[1]]);
    c.font = `${12 * this.ratio}px sans-serif`;
    c.fillStyle = COLOURS.ghost;
    c.fillText(text, x, y);
  }

  badge(at, count) {
    const c = this.context;
    const [x, y] = this.toCanvas(at);
    const r = 9 * this.ratio;
    const bx = x + r;
    const by = y - r;
    c.beginPath();
    c.arc(bx, by, r, 0, 2 * Math.PI);
    c.fillStyle = COLOURS.fault;
    c.fill();
    c.fillStyle = "#fff";
    c.font = `bold ${12 * this.ratio}px sans-serif`;
    c.textAlign = "center";
    c.textBaseline = "middle";
    c.fillText(count > 1 ? String(count) : "!", bx, by + this.ratio);
    c.textAlign = "start";
    c.textBaseline = "alphabetic";
  }
}

function insideBox(p, center, size, yaw) {
  const local = turned([p[0] - center[0], p[1] - center[1]], -yaw);
  return Math.abs(local[0]) <= size[0] / 2 && Math.abs(local[1]) <= size[1] / 2;
}

function segmentDistance(p, a, b) {
  const dx = b[0] - a[0];
  const dz = b[1] - a[1];
  const length = dx * dx + dz * dz;
  const t = length > 0 ? Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length)) : 0;
  return Math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dz));
}
