#pragma once
// Writes what happens in a headless run as JSON lines, each flushed as it is written: one
// line for every shared event raised, {"frame":F,"time":T,"event":"Name","value":V} (value
// only for events with a payload), one for every log line,
// {"frame":F,"time":T,"log":"info","text":"..."}, one for every preferences write,
// {"frame":F,"time":T,"pref":"LevelIndex","value":3} (value null for a key deleted), one
// for every progression event reported to the analytics service,
// {"frame":F,"time":T,"analytics":"start","name":"Level 000","score":0}, and,
// when asked, one line a frame with the characters, the camera and the shared values:
//   {"frame":F,"time":T,"ghost":{"at":[x,y,z],"yaw":Y},
//    "busters":[{"at":[x,y,z],"yaw":Y,"spot":S} or {"at":...,"yaw":Y,"turnTo":Y2}],
//    "camera":[x,y,z],"fade":O,"cover":P,"shared":{"joySpeed":..,"joyVector":[x,y],"gameState":..,
//    "currentLevel":..,"levelsPlayed":..}}
// where O is the camera fade's opacity (1 the picture shown, 0 covered) and P the covering
// image's progress (0 uncovered, 1 covered), each when the scene has one.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/UntilEvent.h"
#include "engine/analytics/ProgressionStatus.h"
#include "engine/binding/AssetStore.h"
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
  // A write to the preferences store; no value for a key deleted.
  void preferenceWritten(std::string_view key, std::optional<int> value);
  // A progression event reported to the analytics service.
  void progression(engine::ProgressionStatus status, std::string_view name, int score);
  // One state line for the frame that just ended.
  void writeState(const engine::SceneObject* level, const engine::AssetStore& assets);

  // Watches for one raise, for --until.
  void watchFor(UntilEvent until) { watched_ = std::move(until); }
  bool watchedRaised() const { return watched_ && watched_->reached(); }
  std::size_t eventsRaised() const { return events_; }

private:
  // A line's fields, in the order they are written (frame and time first, for people
  // reading the file).
  using Fields = std::vector<std::pair<const char*, nlohmann::json>>;
  void emit(const Fields& line);

  engine::World& world_;
  std::FILE* out_;
  std::optional<UntilEvent> watched_;
  std::size_t events_ = 0;
};

// Remembers the events raised, for --until without a trace.
class EventWatch final : public engine::TraceSink {
public:
  explicit EventWatch(UntilEvent until) : until_(std::move(until)) {}
  void raised(std::string_view eventName, const nlohmann::json* payload) override { until_.see(eventName, payload); }
  bool seen() const { return until_.reached(); }

private:
  UntilEvent until_;
};
