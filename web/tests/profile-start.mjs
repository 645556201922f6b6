// Where the start's time goes: loads the site once in headless Chromium under the CPU
// profiler and prints the functions with the most time of their own and in all, up to the
// first frame. Function names need a program linked with --profiling-funcs:
//   WISP_SITE=<a site whose wisp.wasm keeps its names> node profile-start.mjs
import { launch, loadGame, open, phone, serve } from "./harness.mjs";
const server = await serve();
const browser = await launch();
const { context, page } = await open(browser, server.url, phone);
const cdp = await context.newCDPSession(page);
await cdp.send("Profiler.enable");
await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
await cdp.send("Profiler.start");
await loadGame(page, server.url);
const { profile } = await cdp.send("Profiler.stop");
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const self = new Map();
const dt = profile.timeDeltas;
const counts = new Map();
profile.samples.forEach((id, i) => counts.set(id, (counts.get(id) || 0) + (dt[i] || 0)));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const total = new Map();
for (const [id, t] of counts) {
  const n = byId.get(id);
  const name = n.callFrame.functionName || "(anon " + n.callFrame.url.split("/").pop() + ")";
  self.set(name, (self.get(name) || 0) + t);
  const seen = new Set();
  for (let p = id; p !== undefined; p = parent.get(p)) {
    const nm = byId.get(p).callFrame.functionName || "(anon)";
    if (seen.has(nm)) continue;
    seen.add(nm);
    total.set(nm, (total.get(nm) || 0) + t);
  }
}
const top = (m, k) => [...m].sort((a, b) => b[1] - a[1]).slice(0, k).map(([n, t]) => `${(t / 1000).toFixed(1)} ms  ${n.slice(0, 150)}`).join("\n");
console.log("SELF\n" + top(self, 40));
console.log("TOTAL\n" + top(total, 60));
await browser.close();
server.stop();
