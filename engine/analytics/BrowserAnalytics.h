#pragma once
// The browser's analytics service: each progression event, as a line of the progression
// log (ProgressionLog.h) with this page's session id and the moment, is queued in local
// storage (key "wisp.analytics") and sent with navigator.sendBeacon to the page's endpoint,
// a path of the site itself named by <meta name="wisp-analytics" content="PATH"> in
// index.html (the page's content policy allows nothing else: connect-src 'self').
//
// What the browser does not take, and everything while the browser is offline, stays queued
// and is sent again with the next event, whenever the page is shown again (pageshow, or
// back from a hidden tab) and when the network comes back. The queue keeps
// the newest 200 events: a page that never reaches its endpoint drops the oldest first.
// Blocked storage leaves the events unqueued, sent once. Only the browser build has it.
#include <string>

#include "engine/analytics/ProgressionAnalytics.h"

namespace engine {

class BrowserAnalytics final : public ProgressionAnalytics {
public:
  static constexpr int kQueueLimit = 200;

  // Reads the endpoint from the page and starts resending on pageshow.
  BrowserAnalytics();

  // Whether the page names an endpoint of its own site: without one the app installs no
  // analytics service at all.
  static bool pageHasEndpoint();

  void trackProgression(ProgressionStatus status, std::string_view name, int score) override;

private:
  std::string session_;
};

}  // namespace engine
