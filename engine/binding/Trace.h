#pragma once
// Every raise of a shared event can be recorded: the frame, the game time, the event's
// name and its payload. A headless run installs a sink that writes them as JSON lines.
//
// The JSON library is only declared here: events reach most of the game, and their payloads
// are made JSON in Trace.cpp.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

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

namespace detail {
// Tells `sink` of a raise of `eventName` with its payload as JSON: numbers, flags, text and
// vectors as themselves, an object by its name (null when there is none), and payloads of
// other kinds as null.
void tracePayload(TraceSink& sink, std::string_view eventName, int payload);
void tracePayload(TraceSink& sink, std::string_view eventName, float payload);
void tracePayload(TraceSink& sink, std::string_view eventName, bool payload);
void tracePayload(TraceSink& sink, std::string_view eventName, const std::string& payload);
void tracePayload(TraceSink& sink, std::string_view eventName, const Vec2& payload);
void tracePayload(TraceSink& sink, std::string_view eventName, const Vec3& payload);
void traceObjectPayload(TraceSink& sink, std::string_view eventName, const std::string* objectName);
void traceUnwrittenPayload(TraceSink& sink, std::string_view eventName);
}  // namespace detail

}  // namespace engine
