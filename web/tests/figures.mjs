// The browser build's figures: `make web-figures`. Navigation to the first frame on
// localhost in headless Chromium (a fresh phone profile each time, so nothing is cached;
// the median of several runs), and the wasm heap once the first level plays.
import { launch, loadGame, open, phone, serve, state, waitForState } from "./harness.mjs";

const runs = Number(process.env.WISP_RUNS || 7);
const server = await serve();
const browser = await launch();
try {
  const times = [];
  const moments = {};  // the start's named moments (performance marks), per run
  let heap = 0;
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await open(browser, server.url, phone);
    await loadGame(page, server.url);
    times.push(await page.evaluate(() => window.wispPage.firstFrameAt));
    const marks = await page.evaluate(() =>
      performance.getEntriesByType("mark").filter((m) => m.name.startsWith("wisp:")).map((m) => [m.name, m.startTime]));
    for (const [name, at] of marks) (moments[name] ||= []).push(at);
    if (i === 0) {
      await waitForState(page, (s) => s.ghost && s.frames > 120, "the first level playing");
      heap = (await state(page)).heapBytes;
    }
    await context.close();
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`navigation to first frame (ms, ${runs} cold loads): median ${median.toFixed(0)}, ` +
    `best ${times[0].toFixed(0)}, worst ${times[times.length - 1].toFixed(0)} (goal: at most 300)`);
  const medianOf = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  console.log("the start's moments (ms after navigation, median): " +
    Object.entries(moments).sort((a, b) => medianOf(a[1]) - medianOf(b[1]))
      .map(([name, list]) => `${name.slice(5)} ${medianOf(list).toFixed(0)}`).join(", "));
  console.log(`wasm heap after the first level: ${(heap / 1048576).toFixed(1)} MB (goal: at most 32)`);
} finally {
  await browser.close();
  server.stop();
}
