// The browser build's figures: `make web-figures`. Navigation to the first frame on
// localhost in headless Chromium, on a phone of 393 x 852 CSS pixels at pixel ratio 3, a
// fresh profile each time so that nothing is cached: the median, best and worst of several
// cold loads, once as the machine runs and once with the page's CPU slowed four times (a
// slower phone, or a busy one); and the wasm heap once the first level plays.
//   WISP_RUNS=11 make web-figures
import { launch, loadGame, open, phoneOf, serve, state, waitForState } from "./harness.mjs";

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

const server = await serve();
const browser = await launch();
try {
  const plain = await coldLoads(browser, server.url, 1, { measureHeap: true });
  report("plain", 200, plain);
  report("CPU throttled 4x", 600, await coldLoads(browser, server.url, 4));
  console.log(`wasm heap after the first level: ${(plain.heap / 1048576).toFixed(1)} MB (goal: at most 32)`);
} finally {
  await browser.close();
  server.stop();
}
