#include "app/PointerScript.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/prefs/DurableFile.h"
#include "engine/scene/SceneLoader.h"

bool PointerScript::read(const std::string& text, std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = "the script is not valid JSON (" + engine::lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ")";
    return false;
  }
  if (!doc.is_array()) {
    error = "the script must be a list of pointer actions";
    return false;
  }
  std::vector<Action> actions;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& a = doc[i];
    const std::string where = "action " + std::to_string(i);
    if (!a.is_object()) {
      error = where + " is not an object";
      return false;
    }
    const auto frame = a.find("frame");
    if (frame == a.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() == 0) {
      error = where + " needs a \"frame\" of 1 or more";
      return false;
    }
    Action act{frame->get<std::uint64_t>(), "", {0.0f, 0.0f}};
    for (const char* kind : {"down", "move", "up", "tap"}) {
      auto it = a.find(kind);
      if (it == a.end()) continue;
      if (!act.kind.empty()) {
        error = where + " has more than one of down, move, up and tap";
        return false;
      }
      if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
          !std::isfinite((*it)[0].get<double>()) || !std::isfinite((*it)[1].get<double>())) {
        error = where + ": \"" + kind + "\" needs [x, y] in pixels";
        return false;
      }
      act.kind = kind;
      act.at = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (act.kind.empty()) {
      error = where + " needs one of \"down\", \"move\", \"up\" or \"tap\"";
      return false;
    }
    for (const auto& [key, value] : a.items())
      if (key != "frame" && key != act.kind) {
        error = where + " has an unknown entry \"" + key + "\"";
        return false;
      }
    actions.push_back(act);
  }
  actions_ = std::move(actions);
  return true;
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

void PointerScript::queueOn(engine::ScriptedInput& input) const {
  for (const Action& a : actions_) {
    if (a.kind == "down") input.pressAt(a.frame, a.at);
    else if (a.kind == "move") input.moveAt(a.frame, a.at);
    else if (a.kind == "up") input.releaseAt(a.frame, a.at);
    else input.tap(a.at, a.frame);
  }
}
