// What the browser tests and the figures share: the site served by web/tools/serve.py on a
// free port, Debian's Chromium with software WebGL, a phone's profile, and watchers for
// page errors, policy violations and requests that leave the site.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, devices } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.WISP_SITE || path.resolve(here, "../../build/web/site");

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  // Debian's /usr/bin/chromium is a shell wrapper; the browser itself is below /usr/lib.
  for (const p of ["/usr/lib/chromium/chromium", "/usr/bin/chromium"]) if (existsSync(p)) return p;
  throw new Error("no Chromium found: install it (scripts/install-web-deps.sh) or set CHROMIUM");
}

// With `countRequests`, the server's `requests` counts the requests it answered, by path.
// With `editLevels` (a folder), the level editor may write level files into it.
export async function serve({ countRequests = false, editLevels = null } = {}) {
  if (!existsSync(path.join(siteDir, "index.html"))) throw new Error(`${siteDir} has no index.html: run make web`);
  // The page's progression events land here (the server's analytics file).
  const analyticsFile = path.join(mkdtempSync(path.join(os.tmpdir(), "wisp-analytics-")), "analytics.jsonl");
  const server = spawn("python3", [path.resolve(here, "../tools/serve.py"), "--dir", siteDir, "--port", "0",
    "--host", "127.0.0.1", "--analytics", analyticsFile, ...(countRequests ? [] : ["--quiet"]),
    ...(editLevels ? ["--edit-levels", editLevels] : [])],
  { stdio: ["ignore", "pipe", countRequests ? "pipe" : "inherit"] });
  const requests = new Map();
  if (countRequests) {
    let pending = "";
    server.stderr.on("data", (chunk) => {
      pending += chunk;
      const lines = pending.split("\n");
      pending = lines.pop();
      for (const line of lines) {
        const m = line.match(/"GET (\S+) HTTP/);
        if (m) requests.set(m[1], (requests.get(m[1]) || 0) + 1);
        else if (line.trim()) process.stderr.write(line + "\n");
      }
    });
  }
  const url = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/localhost:(\d+)\//);
      if (m) resolve(`http://localhost:${m[1]}/`);
    });
    server.on("exit", (code) => reject(new Error(`serve.py stopped (${code}): ${text}`)));
  });
  // The events the server has received so far, in order.
  const analytics = () => existsSync(analyticsFile)
    ? readFileSync(analyticsFile, "utf8").split("\n").filter((l) => l).map((l) => JSON.parse(l)) : [];
  return { url, requests, analytics, stop: () => server.kill() };
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // WebGL 2 on the CPU: SwiftShader through ANGLE.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
}

export const phone = { ...devices["Pixel 7"] };
// A phone of 393 x 852 CSS pixels at a given device pixel ratio, held upright or sideways.
export function phoneOf(deviceScaleFactor, { landscape = false } = {}) {
  const size = landscape ? { width: 852, height: 393 } : { width: 393, height: 852 };
  return { ...devices["Pixel 7"], viewport: size, screen: size, deviceScaleFactor };
}
export const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false };

// A page with watchers: `problems` gathers page errors, console errors, policy violations
// and requests to other origins; `warnings` the console's warnings; `console` every console
// message as { type, text }.
export async function open(browser, baseUrl, profile, { initScript } = {}) {
  const context = await browser.newContext({ ...profile, serviceWorkers: "allow" });
  await context.addInitScript(() => {
    window.__violations = [];
    document.addEventListener("securitypolicyviolation", (e) =>
      window.__violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const watch = { problems: [], warnings: [], requests: [], console: [] };
  const origin = new URL(baseUrl).origin;
  page.on("pageerror", (e) => watch.problems.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    watch.console.push({ type: m.type(), text: m.text() });
    if (m.type() === "error") watch.problems.push(`console error: ${m.text()}`);
    if (m.type() === "warning") watch.warnings.push(m.text());
  });
  context.on("request", (r) => {
    watch.requests.push(r.url());
    const u = new URL(r.url());
    if (u.protocol !== "data:" && u.protocol !== "blob:" && u.origin !== origin)
      watch.problems.push(`request to another origin: ${r.url()}`);
  });
  return { context, page, watch };
}

// Navigates and waits for the game's first frame; throws with the page's own message when
// the game could not start.
export async function loadGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.wispPage && (window.wispPage.firstFrameAt !== null || window.wispPage.error),
    null, { timeout: 60000 });
  const error = await page.evaluate(() => window.wispPage.error);
  if (error) throw new Error(`the game did not start: ${error}`);
}

export const state = (page) => page.evaluate(() => window.wispPage.state());

// Waits until the game's state passes the test; returns that state.
export async function waitForState(page, test, what, timeout = 30000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

export async function violations(page) {
  return page.evaluate(() => window.__violations);
}
