// The level editor's browser tests (make web-check runs them after run.mjs): a level built
// from an empty floor by mouse and by touch, checked, proved by the bot, saved through the
// edit server into a level folder and read back by the command line's check; undo and redo;
// a broken file; the edit server's refusals. The command line is the native build's
// (build/release/wisp, or WISP_PROGRAM).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { desktop, launch, open, phone, serve, violations } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const program = process.env.WISP_PROGRAM || path.resolve(here, "../../build/release/wisp");
const shippedLevels = path.resolve(here, "../../data/levels");

// A level folder of one shipped level, for the editor to add to.
function levelFolder() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "wisp-editor-levels-"));
  copyFileSync(path.join(shippedLevels, "02-the-round.json"), path.join(folder, "02-the-round.json"));
  writeFileSync(path.join(folder, "levels.json"), '{\n  "levels": [\n    { "file": "02-the-round.json" }\n  ]\n}\n');
  return folder;
}

let server;
let browser;
let folder;
before(async () => {
  folder = levelFolder();
  server = await serve({ editLevels: folder });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function keepShot(page, name) {
  if (!process.env.WISP_SHOTS) return;
  mkdirSync(process.env.WISP_SHOTS, { recursive: true });
  await page.screenshot({ path: path.join(process.env.WISP_SHOTS, name), type: "png" });
}

async function openEditor(profile) {
  const opened = await open(browser, server.url, profile);
  await opened.page.goto(server.url + "editor/");
  await opened.page.waitForFunction(() => window.wispEditor && window.wispEditor.ready, null, { timeout: 60000 });
  assert.equal(await opened.page.evaluate(() => window.wispEditor.ready), true, "the editor started");
  return opened;
}

const editorState = (page) => page.evaluate(() => window.wispEditor.state());
const onPage = (page, p) => page.evaluate(([x, z]) => window.wispEditor.floorToPage(x, z), p);

async function waitFor(page, test, what, timeout = 30000) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await editorState(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify({ ...last, doc: undefined })}`);
}

// The pointer: the mouse, or a finger through the browser's own touch input.
function pointerOf(page, cdp) {
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  return {
    async drag(a, b) {
      const from = await onPage(page, a);
      const to = await onPage(page, b);
      if (cdp) {
        await touch("touchStart", from);
        for (let i = 1; i <= 8; ++i)
          await touch("touchMove", { x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8 });
        await touch("touchEnd");
      } else {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps: 8 });
        await page.mouse.up();
      }
    },
    async click(a) {
      const at = await onPage(page, a);
      if (cdp) {
        await touch("touchStart", at);
        await touch("touchEnd");
      } else {
        await page.mouse.click(at.x, at.y);
      }
    },
  };
}

// Builds the level of the tests from the empty floor, keeping the level's text after each
// step: the ghost, the bed, a wall across the middle, a buster patrolling two spots above it.
async function buildLevel(page, pointer) {
  const texts = [(await editorState(page)).text];
  const step = async (tool, action) => {
    await page.click(`button[data-tool="${tool}"]`);
    await action();
    const before = texts[texts.length - 1];
    const s = await waitFor(page, (s) => s.text !== before, `the ${tool} to be placed`, 5000);
    texts.push(s.text);
  };
  await step("ghost", () => pointer.click([0, -6]));
  await step("bed", () => pointer.click([0, 4.5]));
  await step("wall", () => pointer.drag([-1.5, -0.3], [1.5, 0.3]));
  await step("patrol", () => pointer.drag([-2.5, 2], [2.5, 2]));
  return texts;
}

for (const [name, profile] of [["mouse", desktop], ["finger", phone]]) {
  describe(`the editor by ${name}`, () => {
    test("builds a level from an empty floor, checks it, proves it and saves it", async () => {
      const { context, page, watch } = await openEditor(profile);
      try {
        const cdp = profile.hasTouch ? await context.newCDPSession(page) : null;
        const pointer = pointerOf(page, cdp);
        const empty = await editorState(page);
        assert.deepEqual(empty.problems.map((p) => p.where), ["/ghost", "/bed"], "the empty floor misses its ghost and its bed");
        const texts = await buildLevel(page, pointer);
        let s = await editorState(page);
        assert.deepEqual(s.doc.ghost, { start: [0, -6] });
        assert.deepEqual(s.doc.bed, { position: [0, 4.5] });
        assert.deepEqual(s.doc.walls, [{ center: [0, 0], size: [3, 1.5, 0.6] }]);
        assert.deepEqual(s.doc.busters, [{ patrol: [[-2.5, 2], [2.5, 2]] }]);
        assert.deepEqual(s.selection, { kind: "buster", i: 0 });

        // The panel: a typed value is checked as it is typed; a bad one stays out of the level.
        const radius = page.locator('#fields input[name="/busters/0/vision/radius"]');
        await radius.click();
        await page.keyboard.type("-1");
        assert.equal(await radius.getAttribute("aria-invalid"), "true");
        assert.match(await page.locator("#fields .message:not([hidden])").first().textContent(), /more than 0/);
        assert.equal((await editorState(page)).text, texts[texts.length - 1], "a bad value is not put in");
        await radius.fill("");
        await page.keyboard.type("1.2");
        texts.push((await waitFor(page, (s) => s.doc.busters[0].vision?.radius === 1.2, "the typed radius")).text);
        await page.locator('#fields input[name="/busters/0/speed"]').click();
        await page.keyboard.type("1");
        s = await waitFor(page, (s) => s.doc.busters[0].speed === 1, "the typed speed");
        texts.push(s.text);
        assert.deepEqual(s.problems, [], "the checks are green");
        assert.equal(await page.locator("#verdict").getAttribute("class"), "verdict good");
        await keepShot(page, `editor-built-${name}.png`);

        // Undo and redo, by keys and by buttons, give back each state exactly.
        await page.locator("#view").focus();
        const history = texts.length;  // each field's typing is one entry
        assert.equal(s.at, history - 1);
        for (let k = history - 2; k >= 0; --k) {
          await page.keyboard.press("Control+z");
          assert.equal((await editorState(page)).text, texts[k], `undo to step ${k}`);
        }
        for (let k = 1; k < history; ++k) {
          if (k % 2) await page.keyboard.press("Control+Shift+z");
          else await page.click("#redo");
          assert.equal((await editorState(page)).text, texts[k], `redo to step ${k}`);
        }

        // The proof: the game's bot plays it in the worker.
        await page.click("#prove");
        s = await waitFor(page, (s) => s.proof && !s.proving, "the bot's proof", 60000);
        assert.equal(s.proof.won, true, `the bot won: ${s.proof.status}`);
        assert.ok(s.proof.path > 10, "the ghost's path came back");
        assert.match(await page.locator("#proof").textContent(), /^Won by the bot in \d+ frames/);
        await keepShot(page, `editor-proved-${name}.png`);
        // The bot's play, watched: a moment of it, then played on from there.
        const middle = Math.floor(s.proof.path / 2);
        await page.locator("#proof-time").fill(String(middle));
        assert.equal((await editorState(page)).moment, middle);
        await keepShot(page, `editor-proof-moment-${name}.png`);
        await page.click("#proof-play");
        await waitFor(page, (s) => s.moment > middle + 5, "the proof to play on", 10000);

        // Saved into the level folder, added to its list, and good for the command line.
        await page.keyboard.press("Escape");
        await page.fill('#fields input[name="/name"]', `Built by ${name}`);
        await waitFor(page, (s) => s.doc.name === `Built by ${name}`, "the level's new name");
        const file = `built-by-${name}.json`;
        await page.fill("#file-name", file);
        await page.click("#save");
        await page.waitForFunction(() => /^Saved/.test(document.getElementById("status").textContent), null, { timeout: 20000 });
        const saved = readFileSync(path.join(folder, file), "utf8");
        assert.equal(saved, (await editorState(page)).text);
        assert.match(readFileSync(path.join(folder, "levels.json"), "utf8"), new RegExp(`"file": "${file}"`));
        if (existsSync(program)) {
          const out = execFileSync(program, ["--check-levels", "--levels", folder], { encoding: "utf8" });
          assert.match(out, /all good/);
          assert.match(out, new RegExp(`'Built by ${name}': won by the bot`));
        } else {
          assert.fail(`${program} is missing: build the native game (make build) or set WISP_PROGRAM`);
        }

        // Read back from the folder unchanged, it saves the same bytes.
        await page.selectOption("#open-level", `disk:${file}`);
        s = await waitFor(page, (s) => s.fileName === file && s.history === 1, "the saved level opened");
        assert.equal(s.dirty, false);
        assert.equal(s.text, saved);
        await page.click("#save");
        await page.waitForFunction(() => /^Saved/.test(document.getElementById("status").textContent), null, { timeout: 20000 });
        assert.equal(readFileSync(path.join(folder, file), "utf8"), saved);
        assert.deepEqual(watch.problems, []);
        assert.deepEqual(await violations(page), []);
      } finally {
        await context.close();
      }
    });
  });
}

// A phone of 390 x 844 CSS pixels at pixel ratio 3, and the desktop at 1.
const smallPhone = { ...phone, viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 }, deviceScaleFactor: 3 };

for (const [name, profile] of [["mouse", desktop], ["finger", smallPhone]]) {
  test(`by ${name}, Play runs the level as edited in the game's page and Back returns to the editor as it was`, async () => {
    const { context, page, watch } = await openEditor(profile);
    try {
      const cdp = profile.hasTouch ? await context.newCDPSession(page) : null;
      const pointer = pointerOf(page, cdp);
      await page.selectOption("#open-level", "shipped:02-the-round.json");
      await waitFor(page, (s) => s.fileName === "02-the-round.json", "the round opened");
      await page.click('button[data-tool="select"]');
      await pointer.drag([0, -6], [1, -5]);
      const edited = await waitFor(page, (s) => s.doc.ghost.start[0] === 1 && s.problems.length === 0, "the ghost's start moved");
      assert.deepEqual(edited.selection, { kind: "ghost" });
      const zoom = await page.evaluate(() => window.wispEditor.zoom());
      const stored = () => page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
      const storedBefore = await stored();

      // A finger lifted from the view and put down on a button within a tenth of a second is
      // not always a click to the browser's gesture detector (no click follows the touch);
      // a player's next tap comes later than a script's.
      if (cdp) {
        await page.waitForTimeout(400);
        await page.locator("#play").tap();
      } else await page.click("#play");
      await page.waitForSelector("#play-frame");
      let frame = null;
      for (let i = 0; i < 100 && !frame; ++i) {
        frame = page.frames().find((f) => /index\.html\?play$/.test(f.url())) || null;
        if (!frame) await page.waitForTimeout(50);
      }
      assert.ok(frame, "the game's page in a frame");
      await frame.waitForFunction(() => window.wispPage && (window.wispPage.firstFrameAt !== null || window.wispPage.error),
        null, { timeout: 60000 });
      assert.equal(await frame.evaluate(() => window.wispPage.error), null);
      const gameState = () => frame.evaluate(() => window.wispPage.state());
      let s = await gameState();
      for (let i = 0; i < 100 && !(s && s.ghost); ++i, s = await gameState()) await page.waitForTimeout(50);
      // The level as edited, unsaved: the ghost where it was dragged to.
      assert.ok(Math.hypot(s.ghost[0] - 1, s.ghost[2] + 5) < 0.05, `the ghost starts at the edited start: ${s.ghost}`);
      const box = await frame.locator("#canvas").boundingBox();
      const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      if (s.tutorial) {
        if (cdp) await page.touchscreen.tap(centre.x, centre.y);
        else await page.mouse.click(centre.x, centre.y);
        await frame.waitForFunction(() => window.wispPage.state().tutorial === false, null, { timeout: 10000 });
      }
      const before = (await gameState()).ghost;
      if (cdp) {
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...centre, id: 1 }] });
        for (let i = 1; i <= 10; ++i) {
          await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: centre.x, y: centre.y - 8 * i, id: 1 }] });
          await page.waitForTimeout(16);
        }
        await page.waitForTimeout(600);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      } else {
        await page.mouse.move(centre.x, centre.y);
        await page.mouse.down();
        await page.mouse.move(centre.x, centre.y - 80, { steps: 10 });
        await page.waitForTimeout(600);
        await page.mouse.up();
      }
      const until = Date.now() + 5000;
      let moved = await gameState();
      while (Date.now() < until && Math.hypot(moved.ghost[0] - before[0], moved.ghost[2] - before[2]) < 0.2) {
        await page.waitForTimeout(50);
        moved = await gameState();
      }
      assert.ok(Math.hypot(moved.ghost[0] - before[0], moved.ghost[2] - before[2]) >= 0.2, "the ghost walked up");
      assert.ok(moved.ghost[2] > before[2], "up the floor");
      await keepShot(page, `play-${name}.png`);
      assert.deepEqual(await frame.evaluate(() => window.__violations), []);

      // Back by its button, or by Escape from the game's page, which has the keyboard.
      if (cdp) await page.locator("#play-back").tap();
      else await frame.locator("#canvas").press("Escape");
      await page.waitForFunction(() => document.getElementById("play-overlay").hidden);
      assert.equal(await page.locator("iframe").count(), 0, "the game's page is gone");
      const back = await editorState(page);
      for (const key of ["doc", "text", "selection", "group", "history", "at", "tool", "dirty"])
        assert.deepEqual(back[key], edited[key], key);
      assert.equal(await page.evaluate(() => window.wispEditor.zoom()), zoom);
      assert.equal(await stored(), storedBefore, "the game kept its storage to itself");
      assert.deepEqual(server.analytics(), [], "a designer's try is no player's progress");
      // The history is whole: the drag is undone and redone.
      await page.locator("#view").focus();
      await page.keyboard.press("Control+z");
      assert.deepEqual((await editorState(page)).doc.ghost.start, [0, -6]);
      await page.keyboard.press("Control+Shift+z");
      assert.deepEqual((await editorState(page)).doc.ghost.start, [1, -5]);
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
    }
  });
}

test("the busters' rounds play, pause and scrub as soon as a level opens, before any proof, and follow its edits", async () => {
  const { context, page, watch } = await openEditor(desktop);
  try {
    await page.selectOption("#open-level", "shipped:12-night-watch.json");
    let s = await waitFor(page, (s) => s.fileName === "12-night-watch.json" && s.watch, "the watch", 60000);
    assert.equal(s.proof, null, "no proof asked for");
    assert.equal(s.watch.moments, s.watch.frames / 4);
    // The standing buster between the lower walls turns a quarter every 1.5 s: up at the start,
    // right by 2 s (its views cut by the walls beside it), and the walker goes left to right.
    const at = (k) => page.evaluate((k) => window.wispEditor.watchAt(k), k);
    const first = await at(0);
    const later = await at(30);  // 2 s in
    assert.equal(first.length, 3);
    assert.ok(Math.abs(first[0].yaw - 0) < 1 || Math.abs(first[0].yaw - 360) < 1, `up first: ${first[0].yaw}`);
    assert.ok(Math.abs(later[0].yaw - 90) < 1, `right by 2 s: ${later[0].yaw}`);
    assert.ok(later[1].at[0] > first[1].at[0] + 0.5, "the walker walked right");
    for (const b of first) assert.ok(b.rim.length >= 8, "each view cast");

    await page.click("#watch-play");
    s = await waitFor(page, (s) => s.watching && s.watchMoment > 10, "the watch to play", 10000);
    await page.click("#watch-play");
    s = await waitFor(page, (s) => !s.watching, "the watch paused");
    const paused = s.watchMoment;
    await page.waitForTimeout(300);
    assert.equal((await editorState(page)).watchMoment, paused, "paused, it stays");
    const slider = page.locator("#watch-time");
    await slider.fill("100");
    s = await editorState(page);
    assert.equal(s.watchMoment, 100);
    assert.equal(await page.locator("#watch-clock").textContent(), "6.67 s");
    await page.waitForTimeout(100);  // drawn at the next frame
    await keepShot(page, "editor-watch-mid-sweep.png");

    // An edit makes the watch again, for the level as it is now.
    await page.fill('#fields input[name="/name"]', "Night Watch Again");
    await waitFor(page, (s) => s.doc.name === "Night Watch Again" && s.watch, "the watch of the edited level", 60000);
    assert.deepEqual(watch.problems, []);
  } finally {
    await context.close();
  }
});

test("the designer's route is walked in the game with its verdict, and scrubbed like the proof", async () => {
  const { context, page, watch } = await openEditor(smallPhone);
  try {
    await page.selectOption("#open-level", "shipped:02-the-round.json");
    let s = await waitFor(page, (s) => s.fileName === "02-the-round.json" && s.routeCurrent && s.route, "the route walked", 60000);
    assert.equal(s.route.won, true, s.route.story);
    assert.match(await page.locator("#route").textContent(), /^The route wins \([\d.]+ s of play\): it reached the bed at /);
    await page.locator("#route-time").fill(String(Math.floor(s.route.path / 2)));
    s = await editorState(page);
    assert.equal(s.routeMoment, Math.floor(s.route.path / 2));
    assert.equal(s.shown, "route");
    await page.locator("#route-play").tap();
    await waitFor(page, (s) => s.routeMoment > Math.floor(s.route.path / 2) + 5, "the walk to play on", 10000);

    // A route into a standing buster's view loses, and says by whom.
    await page.evaluate(() => window.wispEditor.open(JSON.stringify({
      name: "Into View", floor: [7, 15], ghost: { start: [2, -6] }, bed: { position: [0, 4.5] },
      busters: [{ stand: [0, 0], facing: 180, turn: { every: 60 }, vision: { radius: 3, angle: 60 } }],
      route: [[0, -3]],
    }), "into-view.json"));
    s = await waitFor(page, (s) => s.fileName === "into-view.json" && s.routeCurrent && s.route, "the losing walk", 60000);
    assert.equal(s.route.won, false);
    assert.match(await page.locator("#route").textContent(), /^The route loses .*: seen at .* by buster 0\.$/);
    assert.deepEqual(watch.problems, []);
  } finally {
    await context.close();
  }
});

test("the camera view beside the top view is the game's own, and follows each change", async () => {
  const { context, page, watch } = await openEditor(desktop);
  try {
    const mouse = pointerOf(page, null);
    await page.selectOption("#open-level", "shipped:02-the-round.json");
    await waitFor(page, (s) => s.fileName === "02-the-round.json", "the round opened");
    await page.click("#camera");
    const ghostInCamera = () => page.evaluate(() => {
      const w = window.wispEditor.cameraPage();
      const s = w && w.wispPage && w.wispPage.state();
      return s && s.ghost ? s.ghost : null;
    });
    const until = async (test, what) => {
      const end = Date.now() + 60000;
      for (;;) {
        const g = await ghostInCamera();
        if (g && test(g)) return g;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${g}`);
        await page.waitForTimeout(100);
      }
    };
    await until((g) => Math.hypot(g[0], g[2] + 6) < 0.05, "the camera's game at the level's start");
    assert.equal(await page.evaluate(() => window.wispEditor.cameraPage().wispPage.state().tutorial), false,
      "no steering caption over the level");
    const pane = await page.locator("#camera-pane").boundingBox();
    const stage = await page.locator("#view").boundingBox();
    assert.ok(pane.x >= stage.x + stage.width - 1 && pane.height > 300, "beside the top view");
    // A change starts the camera's game again with the level as it is now.
    await page.click('button[data-tool="select"]');
    await mouse.drag([0, -6], [1, -5]);
    await until((g) => Math.hypot(g[0] - 1, g[2] + 5) < 0.05, "the camera's game after the change");
    await page.waitForTimeout(300);
    await keepShot(page, "editor-camera.png");
    assert.equal(await page.locator("#camera-pane iframe").count(), 1, "the page before it went");
    await page.click("#camera");
    assert.equal(await page.locator("#camera-pane iframe").count(), 0);
    assert.deepEqual(watch.problems, []);
    assert.deepEqual(await violations(page), []);
  } finally {
    await context.close();
  }
});

describe("the editor", () => {
  test("opens every shipped level with no problems and formats each to its own bytes", async () => {
    const { context, page, watch } = await openEditor(desktop);
    try {
      const names = readdirSync(shippedLevels).filter((n) => n !== "levels.json");
      for (const n of names) {
        await page.selectOption("#open-level", `shipped:${n}`);
        const s = await waitFor(page, (s) => s.fileName === n, `${n} opened`);
        assert.deepEqual(s.problems, [], n);
        const formatted = await page.evaluate(async () => {
          const { formatLevel } = await import("./format.js");
          return formatLevel(window.wispEditor.state().doc);
        });
        assert.equal(formatted, readFileSync(path.join(shippedLevels, n), "utf8"), `${n} formats to its own bytes`);
        if (n === "12-night-watch.json") {
          // The views the game casts at the start, cut by the walls, come from the worker.
          const cast = await waitFor(page, (s) => s.startViews !== null, "the busters' views at the start", 30000);
          assert.equal(cast.startViews.length, 3);
          assert.ok(cast.startViews.every((rays) => rays >= 8));
          await keepShot(page, "editor-night-watch.png");
        }
      }
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
    }
  });

  test("a wall is resized by its corner and a standing buster turned by its aim, each one step to undo", async () => {
    const { context, page, watch } = await openEditor(desktop);
    try {
      const mouse = pointerOf(page, null);
      await page.selectOption("#open-level", "shipped:04-the-gate.json");
      const opened = await waitFor(page, (s) => s.fileName === "04-the-gate.json", "the gate opened");
      await waitFor(page, (s) => s.startViews !== null, "the buster's view at the start", 30000);
      await page.waitForTimeout(100);  // drawn at the next frame
      await keepShot(page, "editor-gate-views.png");
      await page.click('button[data-tool="select"]');
      await mouse.click([-1.5, 0]);
      await waitFor(page, (s) => s.selection?.kind === "wall" && s.selection.i === 0, "the wall selected");
      // The corner at (0.5, 0.25) to (1, 0.5): the far corner stays at (-3.5, -0.25).
      await mouse.drag([0.5, 0.25], [1, 0.5]);
      let s = await waitFor(page, (s) => s.doc.walls[0].size[0] !== 4, "the wall resized");
      assert.deepEqual(s.doc.walls[0], { center: [-1.25, 0.125], size: [4.5, 1.5, 0.75] });
      assert.equal(s.at, 1, "one step");
      await mouse.click([1, 3.2]);
      await waitFor(page, (s) => s.selection?.kind === "buster", "the buster selected");
      // Its aim handle is 2 units ahead of it, looking down (180): turned to look right.
      await mouse.drag([1, 1.2], [3, 3.2]);
      s = await waitFor(page, (s) => s.doc.busters[0].facing === 90, "the buster turned");
      assert.equal(s.at, 2);
      await keepShot(page, "editor-handles.png");
      await page.keyboard.press("Control+z");
      await page.keyboard.press("Control+z");
      s = await editorState(page);
      assert.equal(s.text, opened.text);
      assert.equal(s.dirty, false, "back to the file as it was");
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
    }
  });

  test("a standing buster's turn is set by its sweep's knob, and the route's waits are typed at a point and at the start", async () => {
    const { context, page, watch } = await openEditor(desktop);
    try {
      const mouse = pointerOf(page, null);
      await page.selectOption("#open-level", "shipped:04-the-gate.json");
      const opened = await waitFor(page, (s) => s.fileName === "04-the-gate.json", "the gate opened");
      await page.click('button[data-tool="select"]');
      await mouse.click([1, 3.2]);
      await waitFor(page, (s) => s.selection?.kind === "buster", "the buster selected");
      // Looking down (180) and turning by 180: the sweep's knob is 1.4 up from it; dragged to
      // its right (90), each turn goes a quarter back.
      await mouse.drag([1, 4.6], [2.4, 3.2]);
      let s = await waitFor(page, (s) => s.doc.busters[0].turn.by !== 180, "the sweep set");
      assert.deepEqual(s.doc.busters[0].turn, { every: 4, by: -90, duration: 0.6 });
      assert.equal(s.at, 1, "one step");

      // The point after the first wait: no wait of its own yet.
      await mouse.click([1, -0.8]);
      await waitFor(page, (s) => s.selection?.kind === "route" && s.selection.i === 2, "the route point selected");
      const here = page.locator('#fields input[name="/route/3/wait"]');
      assert.equal(await here.inputValue(), "");
      await here.pressSequentially("0.5");
      s = await waitFor(page, (s) => s.doc.route.length === 6, "the wait put in");
      assert.deepEqual(s.doc.route.slice(2, 4), [[1, -0.8], { wait: 0.5 }]);
      await here.fill("");
      s = await waitFor(page, (s) => s.doc.route.length === 5, "the wait taken out");
      await mouse.click([0, -6]);
      await waitFor(page, (s) => s.selection?.kind === "ghost", "the ghost selected");
      await page.locator('#fields input[name="/route/0/wait"]').fill("1");
      s = await waitFor(page, (s) => s.doc.route.length === 6, "a wait at the start");
      assert.deepEqual(s.doc.route[0], { wait: 1 });
      assert.equal(s.problems.length, 0);
      await page.locator("#view").focus();
      for (let k = 0; k < 4; ++k) await page.keyboard.press("Control+z");
      assert.equal((await editorState(page)).text, opened.text);
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
    }
  });

  test("a box selects walls and busters together, which move, duplicate and delete as one, one step each", async () => {
    const { context, page, watch } = await openEditor(desktop);
    try {
      const mouse = pointerOf(page, null);
      await page.selectOption("#open-level", "shipped:04-the-gate.json");
      const opened = await waitFor(page, (s) => s.fileName === "04-the-gate.json", "the gate opened");
      await page.click('button[data-tool="select"]');
      // Both walls (centres (-1.5, 0) and (2.5, 0)) and not the buster at (1, 3.2).
      await mouse.drag([-3.4, -0.9], [3.4, 0.9]);
      let s = await waitFor(page, (s) => s.group.length === 2, "two walls in the box");
      assert.deepEqual(s.group.map((g) => g.kind), ["wall", "wall"]);
      await page.keyboard.down("Shift");
      await mouse.click([1, 3.2]);
      await page.keyboard.up("Shift");
      s = await waitFor(page, (s) => s.group.length === 3, "the buster added");
      await mouse.drag([-1.5, 0], [-1.5, -1]);
      s = await waitFor(page, (s) => s.doc.walls[0].center[1] === -1, "the group moved");
      assert.deepEqual(s.doc.walls.map((w) => w.center), [[-1.5, -1], [2.5, -1]]);
      assert.deepEqual(s.doc.busters[0].stand, [1, 2.2]);
      await page.click("#duplicate");
      s = await waitFor(page, (s) => s.doc.walls.length === 4, "the duplicates");
      assert.deepEqual(s.doc.walls[2].center, [-1, -1.5]);
      assert.equal(s.doc.busters.length, 2);
      await page.locator("#view").focus();
      await page.keyboard.press("Delete");
      s = await waitFor(page, (s) => s.doc.walls.length === 2, "the duplicates deleted");
      assert.equal(s.doc.busters.length, 1);
      await keepShot(page, "editor-group.png");
      for (let k = 0; k < 3; ++k) await page.keyboard.press("Control+z");
      s = await editorState(page);
      assert.equal(s.text, opened.text, "three steps back is the file as it was");
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
    }
  });

  test("the level list's order and tutorial marks are saved, checked first", async () => {
    const listFile = path.join(folder, "levels.json");
    const level = readFileSync(path.join(shippedLevels, "03-two-posts.json"), "utf8").replace('"Two Posts"', '"Listed"');
    assert.equal((await fetch(`${server.url}edit/levels/listed.json`, { method: "PUT", body: level })).status, 200);
    const { context, page, watch } = await openEditor(desktop);
    try {
      const before = readFileSync(listFile, "utf8");
      const files = JSON.parse(before).levels.map((l) => l.file);
      assert.ok(files.length >= 2);
      const items = page.locator("#level-list li");
      assert.deepEqual(await items.locator(".name").allTextContents(), files);
      const status = () => page.locator("#status").textContent();
      // A tutorial mark on the last level is refused, with the check's words, and nothing is written.
      await items.nth(files.length - 1).locator("input[type=checkbox]").check();
      await page.click("#save-list");
      await page.waitForFunction(() => /^The list is not saved/.test(document.getElementById("status").textContent));
      assert.match(await status(), /tutorial/);
      assert.equal(readFileSync(listFile, "utf8"), before);
      await items.nth(files.length - 1).locator("input[type=checkbox]").uncheck();
      assert.equal(await page.locator("#save-list").isDisabled(), true, "back as it was: nothing to save");
      await items.nth(0).locator("button[title=Later]").click();
      await items.nth(0).locator("input[type=checkbox]").check();
      await page.click("#save-list");
      await page.waitForFunction(() => /^Saved the level list/.test(document.getElementById("status").textContent));
      const after = JSON.parse(readFileSync(listFile, "utf8")).levels;
      assert.deepEqual(after.map((l) => l.file), [files[1], files[0], ...files.slice(2)]);
      assert.equal(after[0].tutorial, true);
      assert.match(readFileSync(listFile, "utf8"), /^\{\n  "levels": \[\n    \{ "file": "[^"]+", "tutorial": true \},\n/);
      // The browser's own line for the refusal.
      assert.deepEqual(watch.problems.filter((p) => !/status of 422/.test(p)), []);
    } finally {
      await context.close();
    }
  });

  test("the designer's route is drawn point by point, moved and deleted like the rest", async () => {
    const { context, page, watch } = await openEditor(desktop);
    try {
      const mouse = pointerOf(page, null);
      await page.selectOption("#open-level", "shipped:02-the-round.json");
      const opened = await waitFor(page, (s) => s.fileName === "02-the-round.json", "the round opened");
      assert.deepEqual(opened.doc.route, [[0, 3]]);
      await page.click('button[data-tool="route"]');
      await mouse.click([1, -2]);
      await mouse.click([1, 1]);
      let s = await waitFor(page, (s) => s.doc.route?.length === 3, "two route points added");
      assert.deepEqual(s.doc.route, [[0, 3], [1, -2], [1, 1]]);
      await page.click('button[data-tool="select"]');
      await mouse.drag([1, -2], [-1, -2]);
      s = await waitFor(page, (s) => s.doc.route[1][0] === -1, "the point moved");
      assert.deepEqual(s.selection, { kind: "route", i: 1 });
      assert.equal(await page.locator("#fields-title").textContent(), "Route step 2");
      await page.locator("#view").focus();
      await page.keyboard.press("Delete");
      s = await waitFor(page, (s) => s.doc.route.length === 2, "the point deleted");
      assert.deepEqual(s.doc.route, [[0, 3], [1, 1]]);
      for (let k = 0; k < 4; ++k) await page.keyboard.press("Control+z");
      assert.equal((await editorState(page)).text, opened.text);
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
    }
  });

  test("the wheel zooms about the mouse, two fingers pinch and move the view, and nothing in the level moves", async () => {
    for (const profile of [desktop, phone]) {
      const { context, page, watch } = await openEditor(profile);
      try {
        await page.selectOption("#open-level", "shipped:04-the-gate.json");
        const opened = await waitFor(page, (s) => s.fileName === "04-the-gate.json", "the gate opened");
        const buster = await onPage(page, [1, 3.2]);
        if (!profile.hasTouch) {
          await page.mouse.move(buster.x, buster.y);
          await page.mouse.wheel(0, -600);
          await page.waitForTimeout(100);
          const after = await onPage(page, [1, 3.2]);
          assert.ok(Math.hypot(after.x - buster.x, after.y - buster.y) < 1.5, `the buster stays under the mouse: ${JSON.stringify(after)}`);
        } else {
          const cdp = await context.newCDPSession(page);
          const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
          const c = await onPage(page, [0, 0]);
          await touch("touchStart", [{ x: c.x - 30, y: c.y, id: 1 }, { x: c.x + 30, y: c.y, id: 2 }]);
          for (let i = 1; i <= 6; ++i)
            await touch("touchMove", [{ x: c.x - 30 - 15 * i, y: c.y - 5 * i, id: 1 }, { x: c.x + 30 + 15 * i, y: c.y - 5 * i, id: 2 }]);
          await touch("touchEnd", []);
        }
        assert.ok((await page.evaluate(() => window.wispEditor.zoom())) > 1.5, "zoomed in");
        assert.equal((await editorState(page)).text, opened.text, "the level is as it was");
        // What is under the pointer is still what it selects: the buster under the mouse, the
        // wall the fingers spread over.
        await page.click('button[data-tool="select"]');
        await pointerOf(page, profile.hasTouch ? await context.newCDPSession(page) : null).click(profile.hasTouch ? [0.2, 0] : [1, 3.2]);
        const kind = profile.hasTouch ? "wall" : "buster";
        await waitFor(page, (s) => s.selection?.kind === kind && s.group.length === 1, `the ${kind} selected after the zoom`);
        await keepShot(page, `editor-zoomed-${profile.hasTouch ? "finger" : "mouse"}.png`);
        await page.click("#fit");
        assert.equal(await page.evaluate(() => window.wispEditor.zoom()), 1);
        assert.deepEqual(watch.problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test("a broken file shows its problems, not a blank page", async () => {
    const { context, page, watch } = await openEditor(desktop);
    try {
      const cases = [
        { name: "torn.json", text: '{ "name": "Torn", "walls": [ { "center": [0, 0] } ], ', match: /torn\.json at line \d+, column \d+/ },
        { name: "typo.json", text: '{ "name": "Typo", "ghost": { "start": [0, -6] }, "bed": { "position": [0, 4] }, "walls": [ { "centre": [0, 0] } ] }',
          match: /typo\.json at \/walls\/0.*center/ },
      ];
      for (const c of cases) {
        await page.setInputFiles("#open-file", { name: c.name, mimeType: "application/json", buffer: Buffer.from(c.text) });
        const s = await waitFor(page, (s) => s.fileName === c.name, `${c.name} opened`);
        assert.ok(s.problems.some((p) => c.match.test(p.text)), `${c.name}: ${JSON.stringify(s.problems)}`);
        const listed = await page.locator("#problems li").allTextContents();
        assert.ok(listed.some((t) => c.match.test(t)), `${c.name} lists its problem: ${listed}`);
        assert.equal(await page.locator("#prove").isDisabled(), true, "no proof of a level with problems");
        if (c.name === "torn.json") {
          assert.equal(await page.locator("#broken").isVisible(), true, "says the file does not read");
          await keepShot(page, "editor-broken.png");
        } else {
          // The part that reads is drawn; the wall without its centre is not, and is named.
          assert.deepEqual(s.doc.ghost, { start: [0, -6] });
        }
      }
      // Whatever shape the file has, the page draws what reads and lists the rest.
      for (const text of ["[]", "null", '"a level"', '{ "walls": 5, "busters": [1, null, { "patrol": "x" }, { "stand": [0] }], ' +
        '"ghost": [], "bed": { "position": "a", "markers": 3 }, "floor": [-1, 0], "route": [{ "wait": 1 }, [1], "x"] }']) {
        await page.setInputFiles("#open-file", { name: "odd.json", mimeType: "application/json", buffer: Buffer.from(text) });
        const s = await waitFor(page, (s) => s.fileName === "odd.json" && s.text === text, `${text} opened`);
        assert.ok(s.problems.length > 0, text);
        await page.click('button[data-tool="select"]');
        await pointerOf(page, null).click([0, 0]);
        await page.click("#open-level");  // and the page still answers
        await page.keyboard.press("Escape");
        await page.setInputFiles("#open-file", { name: "reset.json", mimeType: "application/json", buffer: Buffer.from("{}") });
        await waitFor(page, (s) => s.fileName === "reset.json", "reset");
      }
      assert.deepEqual(watch.problems.filter((p) => !/does not read/.test(p)), []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
    }
  });

  test("served without EDIT, the editor saves downloads only, and says nothing in the console", async () => {
    const plain = await serve();
    const { context, page, watch } = await open(browser, plain.url, desktop);
    try {
      await page.goto(plain.url + "editor/");
      await page.waitForFunction(() => window.wispEditor && window.wispEditor.ready, null, { timeout: 60000 });
      assert.equal(await page.evaluate(() => window.wispEditor.ready), true);
      assert.equal((await editorState(page)).edit, false);
      assert.equal(await page.locator("#save").isVisible(), false);
      assert.equal(await page.locator("#list-section").isVisible(), false);
      const put = await fetch(`${plain.url}edit/levels/x.json`, { method: "PUT", body: "{}" });
      assert.equal(put.status, 404);
      const download = page.waitForEvent("download");
      await page.click("#download");
      const file = await (await download).path();
      assert.equal(readFileSync(file, "utf8"), (await editorState(page)).text);
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
      plain.stop();
    }
  });

  test("the edit server writes plain level names only, checked, from this machine's pages", async () => {
    const put = (name, body, headers = {}) => fetch(`${server.url}edit/levels/${name}`, { method: "PUT", body, headers });
    const good = readFileSync(path.join(shippedLevels, "02-the-round.json"), "utf8").replace('"The Round"', '"Round Again"');
    for (const name of ["..%2Fescape.json", "sub%2Fx.json", "x.txt", "levels.json", ".hidden.json", "%2Fetc%2Fx.json", "x.json.bak"])
      assert.equal((await put(name, good)).status, 400, name);
    assert.equal((await put("other.json", good, { Origin: "http://example.com" })).status, 403);
    // A page of another site reaching this server under its own name (DNS rebinding).
    const foreign = await new Promise((resolve, reject) => {
      const u = new URL(server.url);
      http.request({ host: "127.0.0.1", port: u.port, path: "/edit/levels/other.json", method: "PUT",
        headers: { Host: `rebound.example:${u.port}`, "Content-Length": Buffer.byteLength(good) } },
      (r) => resolve(r.statusCode)).on("error", reject).end(good);
    });
    assert.equal(foreign, 403);
    // A level with a problem, and one whose name another level of the list has.
    const faulty = await put("faulty.json", good.replace('"start": [0, -6]', '"start": [0, -60]'));
    assert.equal(faulty.status, 422);
    assert.ok((await faulty.json()).problems.some((p) => p.where === "/ghost/start"));
    const twin = await put("twin.json", readFileSync(path.join(shippedLevels, "02-the-round.json")));
    assert.equal(twin.status, 422);
    const files = readdirSync(folder);
    for (const name of ["escape.json", "x.txt", "faulty.json", "twin.json", "other.json"]) assert.ok(!files.includes(name), name);
    assert.ok(!existsSync(path.join(folder, "..", "escape.json")));
    const written = await put("round-again.json", good);
    assert.equal(written.status, 200);
    assert.equal(readFileSync(path.join(folder, "round-again.json"), "utf8"), good);
    assert.ok(!readdirSync(folder).some((n) => n.endsWith(".tmp")), "no temporary file is left");
  });
});
