/*
 * Records a session as a replay that PointerScript can read. It stands in front of another input
 * and, on each poll, notes the frame's time, screen changes and pointer events after that input
 * has filled the state. A StartingPreferences wrapper set on the world gathers the preference
 * values, and text() puts everything together.
 */
#include "app/ReplayRecorder.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"

namespace {

// Nine significant digits bring a float back exactly.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

std::string pair(engine::Vec2 v) { return "[" + number(v.x) + "," + number(v.y) + "]"; }

}  // namespace

ReplayRecorder::ReplayRecorder(engine::World& world, std::optional<int> level, std::uint64_t seed)
    : world_(world), watched_(&world.preferences()), level_(level), seed_(seed) {
  // The wrapper works on the store the world had before, so that store must outlive the recorder.
  starting_ = std::make_unique<StartingPreferences>(*watched_);
  world_.setPreferences(starting_.get());
}

ReplayRecorder::~ReplayRecorder() {
  // Puts the old store back only if the wrapper is still in place; a store set since then stays.
  if (&world_.preferences() == starting_.get()) world_.setPreferences(watched_);
}

void ReplayRecorder::poll(engine::InputState& state, double now) {
  // Polled before the frame limit is looked at, so play goes on when the recording is full.
  if (inner_ != nullptr) inner_->poll(state, now);
  else state.beginFrame();
  if (frames_ >= kMaxFrames) {
    if (!full_) engine::Log::warning("replay: the recording stops at " + std::to_string(kMaxFrames) +
                                     " frames; the replay holds the session up to there");
    full_ = true;
    return;
  }
  ++frames_;
  times_.push_back(world_.time().unscaledDeltaTime());
  const engine::Vec2 screen = state.screenSize();
  // The first size becomes the replay's starting screen; later ones are recorded only when they
  // differ from the frame before.
  if (frames_ == 1) screen_ = screen;
  else if (screen != lastScreen_) actions_.push_back({frames_, "screen", screen});
  lastScreen_ = screen;

  // A press and a release in one frame are both recorded in it, where the game saw the
  // pointer: played back in one frame, they show the same.
  const engine::Vec2 at = state.pointerPosition();
  if (state.pointerDown()) actions_.push_back({frames_, "down", at});
  else if (state.pointerHeld() && at != lastAt_) actions_.push_back({frames_, "move", at});
  if (state.pointerUp()) actions_.push_back({frames_, "up", at});
  // Updated even while nothing is held, so a move is measured from the previous frame's position.
  lastAt_ = at;
}

std::string ReplayRecorder::text() const {
  std::string out = "{";
  if (level_) out += "\"level\":" + std::to_string(*level_) + ",";
  out += "\"seed\":" + std::to_string(seed_) + ",\"screen\":" + pair(screen_) + ",\n\"prefs\":{";
  bool first = true;
  for (const auto& [key, value] : starting_->values()) {
    if (!first) out += ",";
    first = false;
    // The JSON library quotes and escapes the key, so a quote mark inside it cannot break the
    // file.
    out += nlohmann::json(key).dump() + ":" + std::to_string(value);
  }
  out += "},\n\"frames\":[";
  for (std::size_t i = 0; i < times_.size(); ++i) {
    // Starts a new line before times 10, 20 and so on, which keeps ten to a line.
    if (i > 0) out += i % 10 == 0 ? ",\n" : ",";
    out += number(times_[i]);
  }
  out += "],\n\"actions\":[";
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    out += i > 0 ? ",\n" : "\n";
    const Action& a = actions_[i];
    out += "{\"frame\":" + std::to_string(a.frame) + ",\"" + a.kind + "\":" + pair(a.at) + "}";
  }
  out += "\n]}\n";
  return out;
}

bool ReplayRecorder::writeFile(const std::string& path, std::string& error) const {
  std::string why;
  if (engine::replaceFileDurably(path, text(), why)) return true;
  error = "cannot write the replay: " + why;
  return false;
}
