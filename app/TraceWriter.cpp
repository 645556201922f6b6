#include "app/TraceWriter.h"

#include <cmath>

#include "engine/analytics/ProgressionLog.h"
#include "engine/render/Camera.h"
#include "fade/FadeManagerBehaviour.h"
#include "fade/ScreenFade.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "shared/SharedInt.h"
#include "shared/SharedVector2.h"

namespace {
using nlohmann::json;
// Game time to the microsecond: enough for any frame rate, and readable.
double seconds(double t) { return std::round(t * 1e6) / 1e6; }
double round4(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
json vec(const engine::Vec3& v) { return json::array({round4(v.x), round4(v.y), round4(v.z)}); }
json vec(const engine::Vec2& v) { return json::array({round4(v.x), round4(v.y)}); }
// Facings in [0, 360), whatever a turn in progress has added up to.
double degrees(float yaw) {
  const float d = std::fmod(yaw, 360.0f);
  return round4(d < 0.0f ? d + 360.0f : d);
}
json character(const engine::Transform& t) {
  return json{{"at", vec(t.position())}, {"yaw", degrees(t.eulerAngles().y)}};
}
// The shared values the roads meet through, by asset name; absent assets are left out.
json sharedValues(const engine::AssetStore& assets) {
  json shared = json::object();
  if (auto* v = assets.find<SharedFloat>("joySpeed")) shared["joySpeed"] = round4(v->get());
  if (auto* v = assets.find<SharedVector2>("joyVector")) shared["joyVector"] = vec(v->get());
  if (auto* v = assets.find<SharedBool>("gameState")) shared["gameState"] = v->get();
  if (auto* v = assets.find<SharedInt>("currentLevel")) shared["currentLevel"] = v->get();
  if (auto* v = assets.find<SharedInt>("levelsPlayed")) shared["levelsPlayed"] = v->get();
  return shared;
}
std::string text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

TraceWriter::TraceWriter(engine::World& world, std::FILE* out) : world_(world), out_(out) {
  engine::Trace::setSink(this);
  engine::Log::addSink(this);
}

TraceWriter::~TraceWriter() {
  if (engine::Trace::sink() == this) engine::Trace::setSink(nullptr);
  engine::Log::removeSink(this);
  std::fflush(out_);
}

void TraceWriter::emit(const Fields& line) {
  std::string out = "{";
  for (const auto& [key, value] : line) {
    if (out.size() > 1) out += ',';
    out += text(key);
    out += ':';
    out += text(value);
  }
  out += "}\n";
  std::fwrite(out.data(), 1, out.size(), out_);
  // Line by line, so that a run that is killed keeps everything written before.
  std::fflush(out_);
}

void TraceWriter::raised(std::string_view eventName, const nlohmann::json* payload) {
  Fields line{{"frame", world_.time().frameCount()}, {"time", seconds(world_.time().time())}, {"event", eventName}};
  if (payload != nullptr) line.emplace_back("value", *payload);
  emit(line);
  if (watched_) watched_->see(eventName, payload);
  ++events_;
}

void TraceWriter::write(const engine::LogLine& line) {
  emit({{"frame", world_.time().frameCount()},
        {"time", seconds(world_.time().time())},
        {"log", engine::toString(line.level)},
        {"text", line.text}});
}

void TraceWriter::preferenceWritten(std::string_view key, std::optional<int> value) {
  emit({{"frame", world_.time().frameCount()},
        {"time", seconds(world_.time().time())},
        {"pref", key},
        {"value", value ? json(*value) : json(nullptr)}});
}

void TraceWriter::progression(engine::ProgressionStatus status, std::string_view name, int score) {
  emit({{"frame", world_.time().frameCount()},
        {"time", seconds(world_.time().time())},
        {"analytics", engine::progressionStatusKey(status)},
        {"name", name},
        {"score", score}});
}

void TraceWriter::writeState(const engine::SceneObject* level, const engine::AssetStore& assets) {
  Fields line{{"frame", world_.time().frameCount()}, {"time", seconds(world_.time().time())}};
  json busters = json::array();
  if (level != nullptr) {
    if (auto* ghost = level->getComponentInChildren<GhostDisplacement>(true))
      line.emplace_back("ghost", character(ghost->transform()));
    for (GhostBuster* b : level->getComponentsInChildren<GhostBuster>(true)) {
      json buster = character(b->transform());
      // A patrolling buster heads for a spot; a standing one turns toward a facing.
      if (b->canMove) buster["spot"] = b->spotIndex();
      else buster["turnTo"] = degrees(b->targetYaw());
      busters.push_back(std::move(buster));
    }
  }
  line.emplace_back("busters", std::move(busters));
  engine::Camera* camera = engine::Camera::main(world_);
  if (camera != nullptr) line.emplace_back("camera", vec(camera->transform().position()));
  // How much of the picture shows through the camera's fade, and how far the cover is in.
  if (const ScreenFade* fade = camera != nullptr ? camera->getComponent<ScreenFade>() : nullptr)
    line.emplace_back("fade", round4(fade->opacity()));
  if (const FadeManagerBehaviour* cover = world_.findObjectOfType<FadeManagerBehaviour>())
    if (const engine::Material* m = cover->fadeMaterial.get())
      line.emplace_back("cover", round4(m->getFloat(FadeManagerBehaviour::kProgress)));
  line.emplace_back("shared", sharedValues(assets));
  emit(line);
}
