// The browser tests of the phone build: `make web-check` (or `node run.mjs` with WISP_SITE
// naming a built site). Debian's Chromium, software WebGL, a phone's profile with touch.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { decodePng } from "./png.mjs";
import { desktop, launch, loadGame, open, phone, serve, state, violations, waitForState } from "./harness.mjs";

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
      assert.deepEqual(watch.problems, []);
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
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
