#pragma once
// How often each shared event was raised, by name (a win is "winScreen"): what a page's
// tests read of the events when the page has no trace.
#include <map>
#include <string>
#include <string_view>

#include "engine/binding/Trace.h"

class EventCounts final : public engine::TraceSink {
public:
  void raised(std::string_view eventName, const nlohmann::json*) override { ++counts_[std::string(eventName)]; }
  const std::map<std::string, long>& counts() const { return counts_; }

private:
  std::map<std::string, long> counts_;
};
