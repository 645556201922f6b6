// Keeps the game playable offline: the build's files are cached together under the build's
// version when the page first runs, and served from that cache from then on. A new build
// (a new version below) installs beside the old one and takes over at the next visit; the
// old cache is then dropped.
//
// A first visit downloads every file once. The page has put what it fetched itself (the
// program, the data, build.json) into this version's cache already, and the browser holds
// the rest it loaded (the page, its script and style, the game's script) in its own cache:
// the install takes each from there and asks the network only for what neither has. Every
// file taken is checked against this build's digest of it, so a leftover of another build
// is downloaded afresh instead, and a file that still does not match fails the install
// (the next visit tries again) rather than mixing two builds.
"use strict";

const VERSION = "@VERSION@";
// URL -> SHA-256 of its contents, in hex.
const FILES = @FILES@;
const CACHE = "wisp-" + VERSION;

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
}

async function matches(response, name) {
  return response && response.ok && (await digestOf(response)) === FILES[name];
}

async function store(cache, name) {
  const held = await cache.match(name);
  if (await matches(held, name)) return;
  // The same file under another name (the page is both "./" and index.html).
  const twin = Object.keys(FILES).find((other) => other !== name && FILES[other] === FILES[name]);
  const stored = twin && (await cache.match(twin));
  if (await matches(stored, name)) return cache.put(name, stored);
  let response = await fetch(new Request(name, { cache: "force-cache" }));
  if (!(await matches(response, name))) response = await fetch(new Request(name, { cache: "no-cache" }));
  if (!(await matches(response, name))) throw new Error(name + " does not match build " + VERSION);
  await cache.put(name, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then(async (cache) => {
        // The page itself first, so that its other name is a copy.
        await store(cache, "./");
        await Promise.all(Object.keys(FILES).filter((name) => name !== "./").map((name) => store(cache, name)));
      })
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("wisp-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
