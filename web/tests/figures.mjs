// The browser build's figures: `make web-figures`. Navigation to the first frame on
// localhost in headless Chromium, on a phone of 393 x 852 CSS pixels at pixel ratio 3, a
// fresh profile each time so that nothing is cached: the median, best and worst of several
// cold loads, once as the machine runs and once with the page's CPU slowed four times (a
// slower phone, or a busy one); and the wasm heap once the first level plays. And the level
// editor's: the checks of one change of a level of 256 walls (the most a level may have),
// the bot's proof of every shipped level in the editor's worker, and one step of the watch's
// timeline on the largest shipped level (the slider moved, the level drawn at that moment).
//   WISP_RUNS=11 make web-figures
//   WISP_FIGURES=editor make web-figures     the editor's figures only
import { desktop, launch, loadGame, open, phoneOf, serve, state, waitForState } from "./harness.mjs";

const runs = Number(process.env.WISP_RUNS || 7);
const profile = phoneOf(3);
const medianOf = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// Cold loads with the CPU slowed `throttle` times; the first-frame times and the marks.
async function coldLoads(browser, url, throttle, { measureHeap = false } = {}) {
  const times = [];
  const moments = {};  // the start's named moments (performance marks), per run
  let heap = 0;
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await open(browser, url, profile);
    if (throttle > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    }
    await loadGame(page, url);
    times.push(await page.evaluate(() => window.wispPage.firstFrameAt));
    const marks = await page.evaluate(() =>
      performance.getEntriesByType("mark").filter((m) => m.name.startsWith("wisp:")).map((m) => [m.name, m.startTime]));
    for (const [name, at] of marks) (moments[name] ||= []).push(at);
    if (measureHeap && i === 0) {
      await waitForState(page, (s) => s.ghost && s.frames > 120, "the first level playing");
      heap = (await state(page)).heapBytes;
    }
    await context.close();
  }
  return { times: times.sort((a, b) => a - b), moments, heap };
}

function report(what, goal, { times, moments }) {
  console.log(`navigation to first frame, ${what} (ms, ${runs} cold loads, 393x852 at pixel ratio 3): ` +
    `median ${medianOf(times).toFixed(0)}, best ${times[0].toFixed(0)}, worst ${times[times.length - 1].toFixed(0)} ` +
    `(goal: at most ${goal})`);
  console.log("  the start's moments (ms after navigation, median): " +
    Object.entries(moments).sort((a, b) => medianOf(a[1]) - medianOf(b[1]))
      .map(([name, list]) => `${name.slice(5)} ${medianOf(list).toFixed(0)}`).join(", "));
}

// Levels of 256 walls: on the largest floor the walk check's grid has (40 x 40 at 0.1), posts
// 2.5 apart; and on a floor of the shipped levels' size (14 x 16), thin posts 0.875 x 1 apart.
function crowdedLevels() {
  const large = [];
  for (let i = 0; i < 16; ++i)
    for (let j = 0; j < 16; ++j) large.push({ center: [-18.75 + 2.5 * i, -18.75 + 2.5 * j], size: [0.5, 1.5, 0.5] });
  const posts = [];
  for (let i = 0; i < 16; ++i)
    for (let j = 0; j < 16; ++j) posts.push({ center: [-6.5625 + 0.875 * i, -7.5 + j], size: [0.1, 1.5, 0.1] });
  const buster = [{ stand: [0, 0], facing: 90, vision: { radius: 2, angle: 60 } }];
  return [
    ["40 x 40", { name: "Crowded", floor: [40, 40], ghost: { start: [-17.5, -17.5] }, bed: { position: [17.5, 17.5] },
      walls: large, busters: buster }],
    ["14 x 16", { name: "Posts", floor: [14, 16], ghost: { start: [-6.125, -7] }, bed: { position: [0, 6] },
      walls: posts, busters: buster }],
  ];
}

async function editorFigures(browser, url) {
  const { context, page } = await open(browser, url, desktop);
  try {
    await page.goto(url + "editor/");
    await page.waitForFunction(() => window.wispEditor && window.wispEditor.ready, null, { timeout: 60000 });
    await page.evaluate(() => window.wispEditor.ready);
    for (const [floor, level] of crowdedLevels()) {
      const times = await page.evaluate(async (doc) => {
        const { formatLevel } = await import("./format.js");
        const list = [];
        for (let i = 0; i < 41; ++i) {
          doc.walls[i % doc.walls.length].center[0] += i % 2 ? 0.01 : -0.01;  // a change, as a drag makes
          const started = performance.now();
          const problems = window.wispEditor.checkText(formatLevel(doc));
          list.push(performance.now() - started);
          if (problems.length) throw new Error(problems[0].text);
        }
        return list;
      }, level);
      const sorted = times.sort((a, b) => a - b);
      console.log(`editor: the checks of one change of a 256-wall level on a ${floor} floor (ms, ${sorted.length} changes): ` +
        `median ${medianOf(sorted).toFixed(2)}, worst ${sorted[sorted.length - 1].toFixed(2)} (goal: at most 5)`);
    }
    const names = await page.evaluate(() => [...document.querySelectorAll("#open-level option")]
      .map((o) => o.value).filter((v) => v.startsWith("shipped:")));
    const proofs = [];
    for (const name of names) {
      await page.selectOption("#open-level", name);
      await page.waitForFunction((n) => window.wispEditor.state().fileName === n.slice(8), name);
      await page.click("#prove");
      await page.waitForFunction(() => { const s = window.wispEditor.state(); return s.proof && !s.proving; }, null,
        { timeout: 60000 });
      const proof = await page.evaluate(() => window.wispEditor.state().proof);
      proofs.push(`${name.slice(8, 10)} ${proof.won ? "won" : "NOT WON"} ${proof.millis.toFixed(0)}`);
      proofs.worst = Math.max(proofs.worst || 0, proof.millis);
    }
    console.log(`editor: the bot's proof of each shipped level in the worker (ms): ${proofs.join(", ")}; ` +
      `worst ${proofs.worst.toFixed(0)} (goal: at most 2000 each)`);
  } finally {
    await context.close();
  }
  for (const [what, size] of [["1280x800 at pixel ratio 1", desktop], ["390x844 at pixel ratio 3", smallPhone]])
    await watchFigure(browser, url, what, size);
}

const smallPhone = { ...phoneOf(3), viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 } };

// Every moment of the watch of the largest shipped level (its file's length) in turn, each a
// step of the slider drawn at once: 60 a second needs each within 16.7 ms. Then the watch
// played for 3 s, as the page's frames a second (the compositor's work included; on a shared
// machine with a software renderer that moves with the load: read it with `uptime`).
async function watchFigure(browser, url, what, size) {
  const { context, page } = await open(browser, url, size);
  try {
    await page.goto(url + "editor/");
    await page.waitForFunction(() => window.wispEditor && window.wispEditor.ready, null, { timeout: 60000 });
    await page.evaluate(() => window.wispEditor.ready);
    const largest = await page.evaluate(async () => {
      const build = await (await fetch("../build.json")).json();
      return build.data.filter((e) => /^levels\/\d.*\.json$/.test(e.path)).sort((a, b) => b.size - a.size)[0].path.slice(7);
    });
    await page.selectOption("#open-level", "shipped:" + largest);
    await page.waitForFunction((n) => { const s = window.wispEditor.state(); return s.fileName === n && s.watch; }, largest,
      { timeout: 120000 });
    const { moments, millis } = await page.evaluate(() => window.wispEditor.state().watch);
    // Each step until its picture is made: reading a pixel back waits for the drawing the
    // canvas would otherwise queue for later (and the steps' queue would then hold up the page).
    const steps = await page.evaluate((n) => {
      const canvas = document.getElementById("view").getContext("2d");
      const list = [];
      for (let k = 0; k < n; ++k) {
        const started = performance.now();
        window.wispEditor.scrubStep(k);
        canvas.getImageData(0, 0, 1, 1);
        list.push(performance.now() - started);
      }
      return list;
    }, moments);
    // And the watch played as a designer plays it: the page's frames a second, drawing included.
    const played = await page.evaluate(() => new Promise((resolve) => {
      const button = document.getElementById("watch-play");
      button.click();
      let frames = 0;
      const began = performance.now();
      const tick = () => {
        ++frames;
        if (performance.now() - began < 3000) {
          requestAnimationFrame(tick);
          return;
        }
        const moment = window.wispEditor.state().watchMoment;
        button.click();
        resolve({ rate: (frames * 1000) / (performance.now() - began), moment });
      };
      requestAnimationFrame(tick);
    }));
    const sorted = steps.sort((a, b) => a - b);
    console.log(`editor: one step of the watch's timeline on ${largest}, ${what} (ms, ${sorted.length} moments): ` +
      `median ${medianOf(sorted).toFixed(2)}, 95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)}, ` +
      `worst ${sorted[sorted.length - 1].toFixed(2)} (goal: at most 16.7, 60 a second); ` +
      `the watch made in the worker in ${millis.toFixed(0)} ms; played for 3 s: ${played.rate.toFixed(1)} frames a second, ` +
      `at moment ${played.moment} of ${moments} (${((played.moment * 4) / 60).toFixed(2)} s of the game's time)`);
  } finally {
    await context.close();
  }
}

const server = await serve();
const browser = await launch();
try {
  if (process.env.WISP_FIGURES !== "editor") {
    const plain = await coldLoads(browser, server.url, 1, { measureHeap: true });
    report("plain", 200, plain);
    report("CPU throttled 4x", 600, await coldLoads(browser, server.url, 4));
    console.log(`wasm heap after the first level: ${(plain.heap / 1048576).toFixed(1)} MB (goal: at most 32)`);
  }
  await editorFigures(browser, server.url);
} finally {
  await browser.close();
  server.stop();
}
