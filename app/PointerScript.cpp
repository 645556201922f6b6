/*
 * Turns JSON text into pointer actions by frame and, for a replay, the state its session started
 * from. Text goes through read, which picks readReplay for an object or readActions for a list; a
 * replay's own list ends in readActions too. Pointer actions are then handed to the scripted input
 * by queueOn, while screen changes are kept apart for screenAt to answer frame by frame. Use the
 * object's contents only after a read that returned true, since a failed one can leave part of the
 * new data beside older actions.
 */
#include "app/PointerScript.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/prefs/DurableFile.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

bool PointerScript::read(const std::string& text, std::string& error) {
  nlohmann::json doc;
  engine::JsonTextFault fault;
  if (!engine::parseJsonText(text, doc, fault)) {
    // An offset above 0 is lowered by one to point at the character itself; 0 stays 0. Faults that
    // are not syntax errors are placed by JSON pointer instead, with "/" standing for the root.
    if (fault.kind == engine::JsonTextFault::Kind::Syntax)
      error = "the script is not valid JSON (" + engine::lineAndColumn(text, fault.offset > 0 ? fault.offset - 1 : 0) + ")";
    else
      error = "the script at " + (fault.pointer.empty() ? std::string("/") : fault.pointer) + ": " + fault.what;
    return false;
  }
  // Replay members may be left out, so values from an earlier read must go first or they would
  // pass for this script's. The actions need no reset: readActions replaces them as a whole.
  level_.reset();
  seed_.reset();
  screen_.reset();
  frameTimes_.clear();
  preferences_.clear();
  screens_.clear();
  replay_ = doc.is_object();
  if (replay_) return readReplay(doc, error);
  if (!doc.is_array()) {
    error = "the script must be a list of pointer actions, or a replay (an object with \"actions\")";
    return false;
  }
  // The empty prefix makes error pointers start at the root, as in /3/down/0; a replay passes
  // "/actions" and gets /actions/3/down/0.
  return readActions(doc, "", error);
}

namespace {

// A width and a height in pixels, both above zero.
bool readSize(const nlohmann::json& v, engine::Vec2& out) {
  if (!v.is_array() || v.size() != 2) return false;
  for (std::size_t axis = 0; axis < 2; ++axis) {
    if (!v[axis].is_number()) return false;
    const double d = v[axis].get<double>();
    // A size too small for single precision would be no screen at all.
    if (!std::isfinite(d) || !(static_cast<float>(d) > 0.0f) || d > PointerScript::kLargestScreen) return false;
  }
  // Written only once both axes have passed, so a refused size leaves the caller's value as it
  // was.
  out = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
  return true;
}

}  // namespace

// Checks that the action list exists before the other members, then stores each member as it
// passes and reads the actions last.
bool PointerScript::readReplay(const nlohmann::json& doc, std::string& error) {
  const auto actions = doc.find("actions");
  if (actions == doc.end() || !actions->is_array()) {
    error = "the replay needs \"actions\", a list of pointer actions";
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key == "actions") continue;
    if (key == "level") {
      // An unsigned number too large for 64 signed bits turns negative in the conversion, so the
      // test below zero refuses it as well.
      if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1000000) {
        error = "the replay at /level: the level is a level index, 0 or more";
        return false;
      }
      level_ = static_cast<int>(value.get<std::int64_t>());
    } else if (key == "seed") {
      // The parser marks whole numbers of 0 or more as unsigned, so -1 and 7.0 are both refused
      // while the full 64-bit range is kept.
      if (!value.is_number_unsigned()) {
        error = "the replay at /seed: the seed is a whole number, 0 or more";
        return false;
      }
      seed_ = value.get<std::uint64_t>();
    } else if (key == "screen") {
      engine::Vec2 size;
      if (!readSize(value, size)) {
        error = "the replay at /screen: the screen is [width, height] in pixels, each above 0 and at most " +
                std::to_string(static_cast<long>(kLargestScreen));
        return false;
      }
      screen_ = size;
    } else if (key == "frames") {
      if (!value.is_array()) {
        error = "the replay at /frames: the frames are a list of frame times in seconds";
        return false;
      }
      // Collected aside, so a bad time in the middle leaves no half-filled list behind.
      std::vector<float> times;
      times.reserve(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        // Anything but a number becomes -1 and fails the range test below, so one message serves
        // both cases. Index 0 is reported as /frames/0 and frame 1.
        const double dt = value[i].is_number() ? value[i].get<double>() : -1.0;
        if (!std::isfinite(dt) || !(static_cast<float>(dt) > 0.0f) || dt > kLongestFrame) {
          error = "the replay at /frames/" + std::to_string(i) + ": frame " + std::to_string(i + 1) +
                  " needs a time in seconds above 0 and at most 1";
          return false;
        }
        times.push_back(static_cast<float>(dt));
      }
      frameTimes_ = std::move(times);
    } else if (key == "prefs") {
      if (!value.is_object()) {
        error = "the replay at /prefs: the preferences are an object of whole numbers by key";
        return false;
      }
      for (const auto& [name, v] : value.items()) {
        if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX) {
          error = "the replay at /prefs/" + name + ": a preference is a 32-bit whole number";
          return false;
        }
        preferences_[name] = static_cast<int>(v.get<std::int64_t>());
      }
    } else {
      // Unknown members are refused, so a misspelt "sede" is reported instead of being played
      // without its seed.
      error = "the replay has an unknown entry \"" + key + "\"";
      return false;
    }
  }
  return readActions(*actions, "/actions", error);
}

// Builds both collections in locals and moves them in at the end, so a bad action leaves the
// earlier ones untouched. The prefix `at` is used only to word error pointers.
bool PointerScript::readActions(const nlohmann::json& doc, const std::string& at, std::string& error) {
  std::vector<Action> actions;
  std::map<std::uint64_t, engine::Vec2> screens;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& a = doc[i];
    const std::string where = "action " + std::to_string(i);
    if (!a.is_object()) {
      error = where + " is not an object";
      return false;
    }
    const auto frame = a.find("frame");
    // Frames count from 1, as ReplayRecorder numbers them. Negative and fractional numbers are not
    // unsigned and fail here too.
    if (frame == a.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() == 0) {
      error = where + " needs a \"frame\" of 1 or more";
      return false;
    }
    Action act{frame->get<std::uint64_t>(), "", {0.0f, 0.0f}};
    // Looks for each kind in turn and goes on after a match, so that an action with both "down"
    // and "tap" is refused at the second one.
    for (const char* kind : {"down", "move", "up", "tap", "screen"}) {
      auto it = a.find(kind);
      if (it == a.end()) continue;
      if (!act.kind.empty()) {
        error = where + " has more than one of down, move, up, tap and screen";
        return false;
      }
      act.kind = kind;
      // A screen size has its own limits, above zero and at most 16384, so it skips the position
      // checks below, which allow negative values.
      if (act.kind == "screen") {
        if (!readSize(*it, act.at)) {
          error = where + " at " + at + "/" + std::to_string(i) + "/screen: the screen is [width, height] in pixels, each above 0 and at most " +
                  std::to_string(static_cast<long>(kLargestScreen));
          return false;
        }
        continue;
      }
      if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = where + ": \"" + kind + "\" needs [x, y] in pixels";
        return false;
      }
      // Positions are kept in single precision, and the joystick subtracts them: a value a
      // float cannot hold, or one so large that a difference overflows, would steer the ghost
      // to NaN for the rest of the level.
      for (std::size_t axis = 0; axis < 2; ++axis) {
        const double v = (*it)[axis].get<double>();
        if (!std::isfinite(v) || std::fabs(v) > kLargestPosition) {
          error = where + " at " + at + "/" + std::to_string(i) + "/" + kind + "/" + std::to_string(axis) + ": " +
                  (axis == 0 ? "x" : "y") + " is out of range (at most " + std::to_string(static_cast<long>(kLargestPosition)) +
                  " pixels from the origin)";
          return false;
        }
      }
      act.at = {static_cast<float>((*it)[0].get<double>()), static_cast<float>((*it)[1].get<double>())};
    }
    if (act.kind.empty()) {
      error = where + " needs one of \"down\", \"move\", \"up\", \"tap\" or \"screen\"";
      return false;
    }
    // Runs after the kind is known: whatever is neither "frame" nor that kind is an error.
    for (const auto& [key, value] : a.items())
      if (key != "frame" && key != act.kind) {
        error = where + " has an unknown entry \"" + key + "\"";
        return false;
      }
    // Two screen changes in one frame leave the later one in the list, while pointer actions all
    // stay, in list order and unsorted. Screen changes are therefore not counted by size().
    if (act.kind == "screen") screens[act.frame] = act.at;
    else actions.push_back(act);
  }
  actions_ = std::move(actions);
  screens_ = std::move(screens);
  return true;
}

// Answers only for the exact frame of a change: with a change at 300, frame 301 gets nothing, so
// the caller has to keep the size.
std::optional<engine::Vec2> PointerScript::screenAt(std::uint64_t frame) const {
  const auto it = screens_.find(frame);
  if (it == screens_.end()) return std::nullopt;
  return it->second;
}

bool PointerScript::readFile(const std::string& path, std::string& error) {
  const engine::FileReadResult file = engine::readWholeFile(path, engine::kLargestDataFile);
  if (file.status != engine::FileReadResult::Status::Read) {
    error = "cannot read the script " + path;
    return false;
  }
  if (!read(file.bytes, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// Screen changes are not queued here; they have to be asked for through screenAt. With a scale of
// 2, a press at [540, 400] lands at [1080, 800].
void PointerScript::queueOn(engine::ScriptedInput& input, engine::Vec2 scale) const {
  for (const Action& a : actions_) {
    const engine::Vec2 at = a.at * scale;
    if (a.kind == "down") input.pressAt(a.frame, at);
    else if (a.kind == "move") input.moveAt(a.frame, at);
    else if (a.kind == "up") input.releaseAt(a.frame, at);
    else input.tap(at, a.frame);
  }
}
