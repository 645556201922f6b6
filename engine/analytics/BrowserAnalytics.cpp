#include "engine/analytics/BrowserAnalytics.h"

// Only the browser has these calls; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/analytics/ProgressionLog.h"

namespace {

// Whether the page names an endpoint on its own site.
EM_JS(int, wisp_analytics_has_endpoint, (), {
  const meta = document.querySelector('meta[name="wisp-analytics"]');
  if (!meta || !meta.content) return 0;
  try {
    return new URL(meta.content, location.href).origin === location.origin ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Sets up the queue's helpers once: window.wispAnalytics.{add, flush}.
EM_JS(void, wisp_analytics_open, (int limit), {
  if (window.wispAnalytics) return;
  const key = "wisp.analytics";
  const meta = document.querySelector('meta[name="wisp-analytics"]');
  const endpoint = new URL(meta.content, location.href).href;
  const read = () => {
    try {
      const queued = JSON.parse(localStorage.getItem(key) || "[]");
      return Array.isArray(queued) ? queued.filter((l) => typeof l === "string") : [];
    } catch (e) {
      return [];
    }
  };
  const write = (queued) => {
    try {
      if (queued.length) localStorage.setItem(key, JSON.stringify(queued));
      else localStorage.removeItem(key);
      return true;
    } catch (e) {
      return false;
    }
  };
  const send = (lines) => {
    if (!lines.length) return true;
    // Offline, the browser takes a beacon and loses it: the events wait for the network.
    if (navigator.onLine === false) return false;
    try {
      return navigator.sendBeacon(endpoint, new Blob([lines.join("")], { type: "text/plain" }));
    } catch (e) {
      return false;
    }
  };
  const flush = () => {
    const queued = read();
    if (queued.length && send(queued)) write([]);
  };
  const add = (line) => {
    const queued = read();
    queued.push(line);
    // The newest events are kept: the oldest go first once the queue is full.
    while (queued.length > limit) queued.shift();
    if (!write(queued)) {
      send([line]);  // storage blocked or full: one try, no retry
      return;
    }
    flush();
  };
  window.wispAnalytics = { add, flush };
  window.addEventListener("pageshow", flush);
  window.addEventListener("online", flush);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") flush();
  });
  flush();  // what an earlier visit left
});

EM_JS(void, wisp_analytics_add, (const char* line), {
  if (window.wispAnalytics) window.wispAnalytics.add(UTF8ToString(line));
});

}  // namespace

namespace engine {

bool BrowserAnalytics::pageHasEndpoint() { return wisp_analytics_has_endpoint() != 0; }

BrowserAnalytics::BrowserAnalytics() : session_(newProgressionSession()) {
  if (pageHasEndpoint()) wisp_analytics_open(kQueueLimit);
}

void BrowserAnalytics::trackProgression(ProgressionStatus status, std::string_view name, int score) {
  const std::string line = progressionLine({status, std::string(name), score, session_, progressionTimeNow()});
  wisp_analytics_add(line.c_str());
}

}  // namespace engine
#endif
