// The browser tests of the phone build: `make web-check` (or `node run.mjs` with WISP_SITE
// naming a built site). Debian's Chromium, software WebGL, a phone's profile with touch.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { Finger, ringOnPage } from "./finger.mjs";
import { decodePng } from "./png.mjs";
import { desktop, launch, loadGame, open, phone, phoneOf, serve, siteDir, state, violations, waitForState } from "./harness.mjs";

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// The first event the server received that passes the test.
async function waitForAnalytics(test, what, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const hit = server.analytics().find(test);
    if (hit) return hit;
    if (Date.now() > until) throw new Error(`no analytics event for ${what}: ${JSON.stringify(server.analytics())}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The middle of the game's canvas, in page pixels.
async function canvasCentre(page) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A finger (trusted touch events through the browser's input pipeline) or the mouse.
async function drag(page, from, to, steps, cdp) {
  if (cdp) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...from, id: 1 }] });
    for (let i = 1; i <= steps; ++i) {
      const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps, id: 1 };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
      await page.waitForTimeout(16);
    }
    await page.waitForTimeout(600);  // hold: the ghost walks
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  } else {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps });
    await page.waitForTimeout(600);
    await page.mouse.up();
  }
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// Screenshots of the moments worth looking at go here when WISP_SHOTS names a folder.
async function keepShot(page, name) {
  if (!process.env.WISP_SHOTS) return;
  mkdirSync(process.env.WISP_SHOTS, { recursive: true });
  await page.screenshot({ path: path.join(process.env.WISP_SHOTS, name), type: "png" });
}

// The ring must sit under the finger that put it down, whatever the pixel ratio.
async function expectRingAt(page, point, when) {
  const s = await state(page);
  const ring = ringOnPage(s, await page.locator("#canvas").boundingBox());
  assert.ok(ring, `${when}: the ring shows`);
  assert.ok(Math.abs(ring.x - point.x) <= 2 && Math.abs(ring.y - point.y) <= 2,
    `${when}: the ring's middle at (${ring.x.toFixed(1)}, ${ring.y.toFixed(1)}), the finger went down at (${point.x}, ${point.y})`);
}

// Holds a finger down at `anchor` and leans it toward the bed (screen x is world x, screen
// up is world z) until the ghost is on the bed or `stopAfter` milliseconds have passed;
// checks the ring on the way.
async function steerToBed(page, finger, anchor, { stopAfter = 20000, shot } = {}) {
  await finger.down(anchor);
  // A software-drawn frame at a pixel ratio of 3 can take longer than a phone's.
  await waitForState(page, (s) => s.ring, "the ring after the press", 5000);
  await expectRingAt(page, anchor, "just pressed");
  const started = Date.now();
  for (let step = 0; Date.now() - started < stopAfter; ++step) {
    const s = await state(page);
    if (s.onBed) break;
    const dx = s.bed[0] - s.ghost[0];
    const dz = s.bed[2] - s.ghost[2];
    const length = Math.hypot(dx, dz) || 1;
    await finger.move({ x: anchor.x + (dx / length) * 40, y: anchor.y - (dz / length) * 40 });
    await page.waitForTimeout(60);
    if (step === 3 || step === 12) {
      await expectRingAt(page, anchor, `held, step ${step}`);
      if (shot && step === 12) await keepShot(page, shot);
    }
  }
  await finger.up();
  await waitForState(page, (s) => !s.ring, "the ring gone after the lift", 5000);
}

for (const [name, profile] of [["phone", phone], ["desktop mouse", desktop]]) {
  describe(`on a ${name}`, () => {
    test("loads, taps once to close the tutorial, and steers the ghost", async () => {
      const { context, page, watch } = await open(browser, server.url, profile);
      try {
        await loadGame(page, server.url);
        assert.ok(await page.evaluate(() => document.getElementById("canvas").getContext("webgl2") !== null),
          "a WebGL 2 context");
        const first = await waitForState(page, (s) => s.tutorial === true && s.ghost, "the steering tutorial");
        const ratio = await page.evaluate(() => window.devicePixelRatio);
        assert.ok(first.pixelRatio <= Math.min(ratio, 2) + 1e-3, `pixel ratio ${first.pixelRatio} capped`);

        const centre = await canvasCentre(page);
        if (profile.hasTouch) await page.touchscreen.tap(centre.x, centre.y);
        else await page.mouse.click(centre.x, centre.y);
        const closed = await waitForState(page, (s) => s.tutorial === false, "the tutorial to close");
        await page.waitForTimeout(300);
        assert.equal((await state(page)).presses - first.presses, 1, "the tap counted once");

        const cdp = profile.hasTouch ? await context.newCDPSession(page) : null;
        const before = (await state(page)).ghost;
        await drag(page, centre, { x: centre.x, y: centre.y - 80 }, 10, cdp);
        const moved = await waitForState(page, (s) => distance(s.ghost, before) > 0.2, "the ghost to move", 5000);
        assert.ok(moved.frames > closed.frames);
        assert.deepEqual(watch.problems, []);
        assert.deepEqual(await violations(page), []);
      } finally {
        await context.close();
      }
    });
  });
}

for (const ratio of [1, 3]) {
  describe(`on a 393x852 phone at pixel ratio ${ratio}`, () => {
    test("the first level is played by touch to the win panel, the ring under the finger", async () => {
      const { context, page, watch } = await open(browser, server.url, phoneOf(ratio));
      try {
        await loadGame(page, server.url);
        const first = await waitForState(page, (s) => s.tutorial === true && s.ghost && s.bed, "the steering tutorial");
        assert.equal(first.level, 0);
        // No sound has played yet, so the start's frames made no audio context: the first
        // tap makes it, unlocked.
        assert.equal(await page.evaluate(() => window.Module.wispSound && window.Module.wispSound.context), null);
        const finger = await Finger.on(context, page);
        await finger.tap(await canvasCentre(page), page);
        await waitForState(page, (s) => s.tutorial === false, "the tutorial to close");

        // Two presses at different places: the ring follows each one.
        await steerToBed(page, finger, { x: 196, y: 640 }, { stopAfter: 1500, shot: `steering-dpr${ratio}.png` });
        await steerToBed(page, finger, { x: 120, y: 560 });
        await waitForState(page, (s) => s.onBed, "the ghost on the bed", 2000);

        // The reaper: tap (the first tap closes its tutorial) until it is beaten.
        const spot = { x: 196, y: 300 };
        for (let taps = 0; taps < 60 && !(await state(page)).events.winScreen; ++taps) {
          await finger.tap(spot, page);
          await page.waitForTimeout(60);
        }
        const won = await waitForState(page, (s) => s.events.winScreen === 1, "the win panel", 15000);
        assert.equal(won.events.reaperDeath, 1);
        assert.equal(won.events.levelLost, undefined);
        // The server received the level's start and its completion from this page.
        const session = await waitForAnalytics((e) => e.status === "complete" && e.name === "Level 000", "the completion");
        const start = server.analytics().find((e) => e.session === session.session && e.status === "start");
        assert.equal(start?.name, "Level 000");
        assert.equal(start.score, 0);
        // The level's sounds reached Web Audio: clips made into buffers on the one context,
        // which the taps unlocked.
        const sound = await page.evaluate(() => {
          const s = window.Module.wispSound;
          return s ? { clips: s.buffers.size, state: s.context.state } : null;
        });
        assert.ok(sound && sound.clips > 0, `the sounds reached Web Audio: ${JSON.stringify(sound)}`);
        assert.equal(sound.state, "running");
        await page.waitForTimeout(700);  // the panel's entrance
        await keepShot(page, `win-dpr${ratio}.png`);
        assert.deepEqual(watch.problems, []);
        assert.deepEqual(await violations(page), []);
      } finally {
        await context.close();
      }
    });
  });
}

// Where a player presses on the HUD and the pause panel, in page pixels, worked out from the
// layout they are designed to (canvas units 812 high; the pause button 72 across, 16 in from
// the right and 56 down from the top; the panel's buttons placed from its middle, y up), not
// read back from the game.
async function hudPoints(page) {
  const box = await page.locator("#canvas").boundingBox();
  const k = box.height / 812;
  const panel = (x, y) => ({ x: box.x + box.width / 2 + x * k, y: box.y + box.height / 2 - y * k });
  return {
    pause: { x: box.x + box.width - 52 * k, y: box.y + 92 * k },
    sound: panel(-80, 100), vibration: panel(80, 100), close: panel(0, -310),
    background: panel(-150, 300),  // the panel's own surface: no button there
  };
}

// Counts the page's calls to the vibration motor and the sounds started on Web Audio.
const countFeedback = () => {
  window.__buzzes = 0;
  window.__sounds = 0;
  navigator.vibrate = () => { ++window.__buzzes; return true; };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    ++window.__sounds;
    return start.apply(this, args);
  };
};
const feedback = (page) => page.evaluate(() => ({ buzzes: window.__buzzes, sounds: window.__sounds }));

for (const ratio of [1, 3]) {
  describe(`the pause on a 393x852 phone at pixel ratio ${ratio}`, () => {
    test("the pause button, touched, stops the game's time and nothing else; close resumes", async () => {
      const { context, page, watch } = await open(browser, server.url, phoneOf(ratio));
      try {
        await loadGame(page, server.url);
        await waitForState(page, (s) => s.tutorial === true && s.pauseButton, "the steering tutorial");
        // The second level: its buster turns about every three seconds.
        await page.evaluate(() => window.Module._wispDebugNextLevel());
        const playing = await waitForState(page, (s) => s.level === 1 && s.busters.length === 1 && s.tutorial === true,
          "the second level's gameplay", 15000);
        const at = await hudPoints(page);
        const finger = await Finger.on(context, page);

        // Held on the pause button and wiggled: no ring, no steering, the hint stays; the
        // lift pauses.
        await finger.down(at.pause);
        await page.waitForTimeout(150);
        await finger.move({ x: at.pause.x - 10, y: at.pause.y + 10 });
        await page.waitForTimeout(150);
        const held = await state(page);
        assert.equal(held.ring, undefined, "no ring under a finger on the pause button");
        assert.equal(held.tutorial, true, "the press is not the level's first tap");
        await finger.move(at.pause);
        await finger.up();
        const paused = await waitForState(page, (s) => s.pausePanel, "the pause panel", 5000);
        assert.equal(paused.timeScale, 0);
        assert.equal(paused.sprites.pause, "pauseDown");
        assert.deepEqual(paused.ghost, playing.ghost, "the ghost stood while the finger was on the button");
        assert.equal((paused.events.touchStarted || 0), (playing.events.touchStarted || 0), "no joystick press");

        // Paused for longer than the buster's turn takes: nothing in game time moves, frames
        // go on. A press on the panel's surface, dragged as if to steer, moves nothing either.
        await finger.down(at.background);
        for (let i = 1; i <= 5; ++i) {
          await finger.move({ x: at.background.x, y: at.background.y - 12 * i });
          await page.waitForTimeout(60);
        }
        assert.equal((await state(page)).ring, undefined, "no ring on the open panel");
        await finger.up();
        await page.waitForTimeout(3500);
        const still = await state(page);
        assert.ok(still.frames > paused.frames + 10, `frames go on (${paused.frames} -> ${still.frames})`);
        assert.equal(still.time, paused.time, "game time stands");
        assert.deepEqual(still.busters, paused.busters, "the buster stands and keeps its heading");
        assert.deepEqual(still.ghost, paused.ghost, "the ghost stands");
        assert.ok(still.pausePanel);

        await finger.tap(at.close, page);
        const resumed = await waitForState(page, (s) => !s.pausePanel, "the panel closed", 5000);
        assert.equal(resumed.timeScale, 1);
        assert.equal(resumed.sprites.pause, "pauseUp");
        const turned = await waitForState(page, (s) => s.busters[0][2] !== resumed.busters[0][2],
          "the buster turning again", 8000);
        assert.ok(turned.time > resumed.time, "game time runs again");
        assert.equal(turned.events.pauseOpened, 1);
        assert.equal(turned.events.pauseClosed, 1);
        assert.equal(turned.tutorial, true, "no press of the pause reached the game");
        assert.deepEqual(watch.problems, []);
        assert.deepEqual(await violations(page), []);
      } finally {
        await context.close();
      }
    });

    test("the sound and vibration switches, turned off, stay off after a reload, and so do their sprites", async () => {
      const { context, page, watch } = await open(browser, server.url, phoneOf(ratio), { initScript: countFeedback });
      try {
        await loadGame(page, server.url);
        const first = await waitForState(page, (s) => s.tutorial === true && s.pauseButton, "the steering tutorial");
        assert.equal(first.sound, true);
        assert.equal(first.vibration, true);
        const at = await hudPoints(page);
        const finger = await Finger.on(context, page);
        // With both on, steering presses buzz and sound (a sound is made at its first call, and
        // heard from then on).
        const steer = async (what) => {
          for (let i = 0; i < 3; ++i) {
            await finger.tap(await canvasCentre(page), page);
            await page.waitForTimeout(200);
          }
          await waitForState(page, (s) => s.events.touchFinished >= 3, what);
          await page.waitForTimeout(300);
        };
        await steer("three steering presses");
        const heard = await feedback(page);
        assert.ok(heard.buzzes > 0 && heard.sounds > 0, `the presses buzzed and sounded: ${JSON.stringify(heard)}`);

        await finger.tap(at.pause, page);
        const open1 = await waitForState(page, (s) => s.pausePanel, "the pause panel", 5000);
        assert.deepEqual([open1.sprites.sound, open1.sprites.vibration], ["soundOn", "vibrationOn"]);
        await finger.tap(at.sound, page);
        await waitForState(page, (s) => s.sound === false && s.sprites.sound === "soundOff", "the sound switch off", 5000);
        await finger.tap(at.vibration, page);
        const off = await waitForState(page, (s) => s.vibration === false && s.sprites.vibration === "vibrationOff",
          "the vibration switch off", 5000);
        assert.equal(off.pausePanel, true, "the switches keep the panel open");
        // Saved at once, in the desktop's format.
        const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("wisp.preferences")).values);
        assert.deepEqual([stored.audioON, stored.vibrationON], [0, 0]);
        await keepShot(page, `pause-panel-dpr${ratio}.png`);

        await page.reload();
        await loadGame(page, server.url);
        const again = await waitForState(page, (s) => s.tutorial === true && s.pauseButton, "the game after the reload");
        assert.equal(again.sound, false, "the sound switch read back off");
        assert.equal(again.vibration, false, "the vibration switch read back off");
        // Steering presses now neither buzz nor sound.
        await steer("three steering presses after the reload");
        assert.deepEqual(await feedback(page), { buzzes: 0, sounds: 0 });
        // The panel shows them off.
        await finger.tap(at.pause, page);
        const shown = await waitForState(page, (s) => s.pausePanel, "the pause panel after the reload", 5000);
        assert.deepEqual([shown.sprites.sound, shown.sprites.vibration], ["soundOff", "vibrationOff"]);
        // And on again: the next reload reads them on.
        await finger.tap(at.sound, page);
        await waitForState(page, (s) => s.sound === true && s.sprites.sound === "soundOn", "the sound switch on", 5000);
        await page.reload();
        await loadGame(page, server.url);
        const third = await waitForState(page, (s) => s.pauseButton, "the game after the second reload");
        assert.deepEqual([third.sound, third.vibration], [true, false]);
        assert.deepEqual(watch.problems, []);
        assert.deepEqual(await violations(page), []);
      } finally {
        await context.close();
      }
    });
  });
}

describe("progression events", () => {
  test("a level's start reaches the server's file; what the browser did not take is sent when the page is shown again", async () => {
    const { context, page, watch } = await open(browser, server.url, phone);
    try {
      // The first visit's beacons are refused: the events stay queued in the page's storage.
      await page.addInitScript(() => {
        if (!sessionStorage.getItem("wisp.refused")) {
          sessionStorage.setItem("wisp.refused", "1");
          navigator.sendBeacon = () => false;
        }
      });
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.events.gameplayStart >= 1, "gameplay to start");
      const queued = await page.evaluate(() => JSON.parse(localStorage.getItem("wisp.analytics") || "[]"));
      assert.equal(queued.length, 1);
      const event = JSON.parse(queued[0]);
      assert.deepEqual([event.status, event.name, event.score], ["start", "Level 000", 0]);
      assert.match(event.time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
      assert.equal(server.analytics().filter((e) => e.session === event.session).length, 0);

      // Shown again (a reload): the queued start goes, then this visit's own.
      await loadGame(page, server.url);
      const sent = await waitForAnalytics((e) => e.session === event.session, "the queued start");
      assert.deepEqual(sent, event);
      await waitForAnalytics((e) => e.session !== event.session && e.name === "Level 000", "the second visit's start");
      assert.equal(await page.evaluate(() => localStorage.getItem("wisp.analytics")), null, "the queue emptied");
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
    }
  });
});

describe("a phone held sideways", () => {
  test("asks to be turned upright; upright, a tablet or a desktop window does not", async () => {
    const cases = [
      ["a landscape phone", phoneOf(3, { landscape: true }), true],
      ["a portrait phone", phoneOf(3), false],
      ["a landscape tablet", { ...phone, viewport: { width: 1024, height: 768 }, screen: { width: 1024, height: 768 } }, false],
      ["a desktop window", desktop, false],
    ];
    for (const [name, profile, shown] of cases) {
      const { context, page, watch } = await open(browser, server.url, profile);
      try {
        await loadGame(page, server.url);
        const turn = page.locator("#turn");
        assert.equal(await turn.isVisible(), shown, name);
        if (shown) {
          assert.equal((await turn.innerText()).trim(), "Turn your phone upright");
          // It covers the game: a touch in the middle lands on the message.
          const onTop = await page.evaluate(() =>
            document.elementFromPoint(innerWidth / 2, innerHeight / 2).closest("#turn") !== null);
          assert.ok(onTop, `${name}: the message is on top`);
        }
        assert.deepEqual(watch.problems, []);
        assert.deepEqual(await violations(page), []);
      } finally {
        await context.close();
      }
    }
  });
});

describe("on a phone", () => {
  test("a reload keeps the level, and the game then starts offline", async () => {
    const { context, page, watch } = await open(browser, server.url, phone);
    try {
      await loadGame(page, server.url);
      const start = await waitForState(page, (s) => s.level >= 0, "a level");
      await page.evaluate(() => window.Module._wispDebugNextLevel());
      const next = await waitForState(page, (s) => s.level === start.level + 1 && s.savedLevel === s.level,
        "the next level, saved");
      // Written by the game itself, in the desktop's format.
      await page.waitForFunction((level) => JSON.parse(localStorage.getItem("wisp.preferences")).values.LevelIndex === level,
        next.level);

      await page.reload();
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.level === next.level, "the same level after the reload");

      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await context.setOffline(true);
      const fromNetwork = [];
      page.on("response", (r) => { if (!r.fromServiceWorker()) fromNetwork.push(r.url()); });
      await page.reload();
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.level === next.level, "the level, offline");
      assert.deepEqual(fromNetwork, []);
      // Its start waits in the queue, and goes once the network is back.
      const name = `Level ${String(next.level).padStart(3, "0")}`;
      const waiting = await page.waitForFunction((n) => (JSON.parse(localStorage.getItem("wisp.analytics") || "[]"))
        .map((l) => JSON.parse(l)).find((e) => e.name === n), name);
      const offlineStart = await waiting.jsonValue();
      await context.setOffline(false);
      assert.deepEqual(await waitForAnalytics((e) => e.session === offlineStart.session, "the offline start"), offlineStart);
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
    }
  });

  test("a first visit asks for every file once, the worker's included", async () => {
    const counted = await serve({ countRequests: true });
    const { context, page, watch } = await open(browser, counted.url, phone);
    try {
      await loadGame(page, counted.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const build = JSON.parse(readFileSync(path.join(siteDir, "build.json"), "utf8"));
      const site = ["/", "/build.json", "/sw.js",
        ...Object.keys(build.files).filter((name) => name !== "index.html").map((name) => "/" + name)].sort();
      assert.deepEqual([...counted.requests.keys()].sort(), site, "the files asked for");
      for (const [file, times] of counted.requests) assert.equal(times, 1, `${file} asked for ${times} times`);
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
      counted.stop();
    }
  });

  test("taps faster than a slow page's frames each count", async () => {
    // Every animation frame of the page is held up for 60 ms: 15 frames a second or fewer.
    const slow = () => {
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((t) => {
        const until = performance.now() + 60;
        while (performance.now() < until);
        callback(t);
      });
    };
    const { context, page, watch } = await open(browser, server.url, phone, { initScript: slow });
    try {
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.tutorial === true && s.ghost, "the steering tutorial");
      const cdp = await context.newCDPSession(page);
      const spot = await canvasCentre(page);
      const touch = (type) => cdp.send("Input.dispatchTouchEvent",
        { type, touchPoints: type === "touchEnd" ? [] : [{ ...spot, id: 1 }] });
      const first = await state(page);
      const startedAt = Date.now();
      const sent = [];
      for (let i = 0; i < 100; ++i) sent.push(touch("touchStart"), touch("touchEnd"));
      await Promise.all(sent);
      const sentIn = await state(page);
      const rate = ((sentIn.frames - first.frames) * 1000) / Math.max(Date.now() - startedAt, 1);
      assert.ok(sentIn.frames - first.frames < 50, `the taps came over ${sentIn.frames - first.frames} frames: not faster than frames`);
      const done = await waitForState(page, (s) => s.presses - first.presses >= 100, "a hundred presses", 30000);
      await page.waitForTimeout(300);
      const last = await state(page);
      const started = (s) => s.events.touchStarted || 0;
      const finished = (s) => s.events.touchFinished || 0;
      assert.equal(last.presses - first.presses, 100, "every tap is one press");
      assert.equal(started(last) - started(first), 100, "touchStarted for each");
      assert.equal(finished(last) - finished(first), 100, "touchFinished for each");
      assert.equal(last.events.hideTutorial, 1, "the first tap closed the tutorial");
      assert.ok(!last.ring, "the ring is gone after the last lift");
      assert.ok(done.frames - first.frames >= 100, "a press a frame");
      console.log(`# 100 taps sent in ${sentIn.frames - first.frames} frames at about ${rate.toFixed(1)} frames a second`);
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
    }
  });

  test("the log's info lines reach console.info only when asked for, never as warnings", async () => {
    for (const verbose of [false, true]) {
      const { context, page, watch } = await open(browser, server.url, phone);
      try {
        const url = verbose ? new URL("?verbose", server.url).href : server.url;
        await loadGame(page, url);
        await waitForState(page, (s) => s.tutorial === true, "the steering tutorial");
        // A touch buzzes the phone, and the log says so at the info level.
        const finger = await Finger.on(context, page);
        await finger.tap(await canvasCentre(page), page);
        await waitForState(page, (s) => s.events.touchStarted >= 1 || s.tutorial === false, "the touch seen");
        await page.waitForTimeout(200);
        const vibration = watch.console.filter((m) => m.text.startsWith("Vibration"));
        if (verbose) assert.ok(vibration.length >= 1 && vibration.every((m) => m.type === "info"), JSON.stringify(vibration));
        else assert.deepEqual(vibration, []);
        assert.deepEqual(watch.warnings.filter((w) => w.startsWith("[info]") || w.startsWith("Vibration")), []);
        assert.deepEqual(watch.problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test("a stored value with NUL characters is kept whole as the damaged copy", async () => {
    const values = ['\u0000{"format": 1, "values": {"LevelIndex": 1}}', '{"format": 1, "values": {"Name": "a\u0000b"}}'];
    for (const stored of values) {
      const initScript = (value) => {
        if (!sessionStorage.getItem("seeded")) {
          sessionStorage.setItem("seeded", "1");
          localStorage.setItem("wisp.preferences", value);
        }
      };
      const { context, page, watch } = await open(browser, server.url, phone);
      try {
        await context.addInitScript(initScript, stored);
        await loadGame(page, server.url);
        await waitForState(page, (s) => s.level === 0, "the first level, from the defaults");
        assert.equal(watch.warnings.filter((w) => w.includes("damaged")).length, 1, JSON.stringify(watch.warnings));
        assert.equal(await page.evaluate(() => localStorage.getItem("wisp.preferences.corrupt")), stored);
        assert.deepEqual(watch.problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test("blocked or full storage leaves the game playable, with a warning", async () => {
    const failures = {
      blocked: () => Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("access to storage is denied", "SecurityError"); },
      }),
      full: () => { Storage.prototype.setItem = () => { throw new DOMException("quota", "QuotaExceededError"); }; },
    };
    for (const [what, initScript] of Object.entries(failures)) {
      const { context, page, watch } = await open(browser, server.url, phone, { initScript });
      try {
        await loadGame(page, server.url);
        await waitForState(page, (s) => s.ghost && s.frames > 30, `frames with ${what} storage`);
        await page.evaluate(() => window.Module._wispDebugNextLevel());
        await waitForState(page, (s) => s.savedLevel === s.level && s.level > 0, `the next level with ${what} storage`);
        const lines = watch.warnings.filter((w) => w.includes("preferences"));
        assert.ok(lines.length >= 1 && lines.length <= 2, `${what}: one warning per cause, got ${lines}`);
        assert.deepEqual(watch.problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test("the strict policy holds and its breaches would be seen", async () => {
    const { context, page, watch } = await open(browser, server.url, phone);
    try {
      const response = await page.goto(server.url);
      assert.match(response.headers()["content-security-policy"], /default-src 'none'/);
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.frames > 10, "frames");
      assert.deepEqual(await violations(page), []);
      const wasm = await page.request.get(new URL("wisp.wasm", server.url).href);
      assert.equal(wasm.headers()["content-type"], "application/wasm");
      // The watcher is not blind: an inline style is refused and reported.
      await page.evaluate(() => {
        const style = document.createElement("style");
        style.textContent = "body { color: red; }";
        document.head.appendChild(style);
      });
      await page.waitForFunction(() => window.__violations.length > 0);
      assert.match((await violations(page))[0], /style-src/);
      assert.ok(watch.requests.every((u) => u.startsWith(server.url)), "every request to the site itself");
    } finally {
      await context.close();
    }
  });

  test("the screenshot shows the game", async () => {
    const { context, page, watch } = await open(browser, server.url, phone);
    try {
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.ghost && s.frames > 60, "the level on screen");
      const shot = decodePng(await page.screenshot({ type: "png" }));
      const counts = new Map();
      for (let i = 0; i < shot.pixels.length; i += shot.channels * 7) {
        const key = (shot.pixels[i] >> 4) * 256 + (shot.pixels[i + 1] >> 4) * 16 + (shot.pixels[i + 2] >> 4);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const samples = [...counts.values()].reduce((a, b) => a + b, 0);
      const commonest = Math.max(...counts.values());
      assert.ok(counts.size >= 12, `only ${counts.size} colours on screen`);
      assert.ok(commonest / samples < 0.9, "one colour covers nearly all of the screen");
      assert.deepEqual(watch.problems, []);
    } finally {
      await context.close();
    }
  });
});

describe("on a phone", () => {
  test("the menu's \"Save replay\" downloads the session, which the headless game plays again", async () => {
    const { context, page, watch } = await open(browser, server.url, phone);
    try {
      await loadGame(page, server.url);
      await waitForState(page, (s) => s.tutorial === true && s.ghost, "the steering tutorial");
      const centre = await canvasCentre(page);
      await page.touchscreen.tap(centre.x, centre.y);
      await waitForState(page, (s) => s.tutorial === false, "the tutorial to close");
      const cdp = await context.newCDPSession(page);
      await drag(page, centre, { x: centre.x, y: centre.y - 80 }, 10, cdp);
      const before = await state(page);

      // The menu's buttons take their own touches: the game sees no press.
      const menu = await page.locator("#menu-open").boundingBox();
      await page.touchscreen.tap(menu.x + menu.width / 2, menu.y + menu.height / 2);
      assert.ok(await page.locator("#save-replay").isVisible(), "the menu opened");
      const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save-replay").tap()]);
      assert.match(download.suggestedFilename(), /^wisp-replay-.*\.json$/);
      const file = await download.path();
      const replay = JSON.parse(readFileSync(file, "utf8"));
      assert.equal((await state(page)).presses, before.presses, "no press reached the game");
      assert.ok(replay.frames.length >= before.frames, "every frame's time");
      assert.deepEqual(replay.screen, before.canvas, "the canvas's pixels");
      assert.ok(replay.actions.some((a) => a.down), "the presses");
      assert.equal(typeof replay.seed, "number");
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);

      // Played again by the native program where there is one: the same tap closes the
      // tutorial, and the drag touches the joystick.
      const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
      const wisp = process.env.WISP_NATIVE || path.join(repo, "build/release/wisp");
      if (existsSync(wisp)) {
        const trace = execFileSync(wisp, ["--headless", "--script", file, "--trace", "-"], { cwd: repo, encoding: "utf8" });
        const events = trace.split("\n").filter((l) => l).map((l) => JSON.parse(l)).filter((l) => l.event);
        assert.ok(events.some((e) => e.event === "hideTutorial"), "the tap closed the tutorial again");
        assert.equal(events.filter((e) => e.event === "touchStarted").length, before.events.touchStarted);
      }
    } finally {
      await context.close();
    }
  });
});
