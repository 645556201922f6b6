#pragma once
// Writes what happens in a headless run as JSON lines: one line for every shared event
// raised, {"frame":F,"time":T,"event":"Name","value":V} (value only for events with a
// payload), one for every log line, {"frame":F,"time":T,"log":"info","text":"..."}, and,
// when asked, one line a frame with where the ghost, the busters and the camera are.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/binding/Trace.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

class TraceWriter final : public engine::TraceSink, public engine::LogSink {
public:
  // `out` stays owned by the caller.
  TraceWriter(engine::World& world, std::FILE* out);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void raised(std::string_view eventName, const nlohmann::json* payload) override;
  void write(const engine::LogLine& line) override;
  // One state line for the frame that just ended.
  void writeState(const engine::SceneObject* level);

  // Watches for one event, for --until.
  void watchFor(std::string name) { watched_ = std::move(name); }
  bool watchedRaised() const { return watchedRaised_; }
  std::size_t eventsRaised() const { return events_; }

private:
  // A line's fields, in the order they are written (frame and time first, for people
  // reading the file).
  using Fields = std::vector<std::pair<const char*, nlohmann::json>>;
  void emit(const Fields& line);

  engine::World& world_;
  std::FILE* out_;
  std::string watched_;
  bool watchedRaised_ = false;
  std::size_t events_ = 0;
};

// Remembers the events raised, for --until without a trace.
class EventWatch final : public engine::TraceSink {
public:
  explicit EventWatch(std::string name) : name_(std::move(name)) {}
  void raised(std::string_view eventName, const nlohmann::json*) override {
    if (eventName == name_) seen_ = true;
  }
  bool seen() const { return seen_; }

private:
  std::string name_;
  bool seen_ = false;
};
