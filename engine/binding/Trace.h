#pragma once
// Every raise of a shared event can be recorded: the frame, the game time, the event's
// name and its payload. A headless run installs a sink that writes them as JSON lines.
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class TraceSink {
public:
  virtual ~TraceSink() = default;
  // `payload` is null for events without one.
  virtual void raised(std::string_view eventName, const nlohmann::json* payload) = 0;
};

class Trace {
public:
  static void setSink(TraceSink* sink) { sink_ = sink; }
  static TraceSink* sink() { return sink_; }

private:
  static inline TraceSink* sink_ = nullptr;
};

// How a payload is written into the trace.
template <class T>
nlohmann::json traceValue(const T& value);

}  // namespace engine
