#include "app/TraceWriter.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"

namespace {
using nlohmann::json;
// Game time to the microsecond: enough for any frame rate, and readable.
double seconds(double t) { return std::round(t * 1e6) / 1e6; }
double round4(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
json vec(const engine::Vec3& v) { return json::array({round4(v.x), round4(v.y), round4(v.z)}); }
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
}

void TraceWriter::raised(std::string_view eventName, const nlohmann::json* payload) {
  Fields line{{"frame", world_.time().frameCount()}, {"time", seconds(world_.time().time())}, {"event", eventName}};
  if (payload != nullptr) line.emplace_back("value", *payload);
  emit(line);
  if (!watched_.empty() && eventName == watched_) watchedRaised_ = true;
  ++events_;
}

void TraceWriter::write(const engine::LogLine& line) {
  emit({{"frame", world_.time().frameCount()},
        {"time", seconds(world_.time().time())},
        {"log", engine::toString(line.level)},
        {"text", line.text}});
}

void TraceWriter::writeState(const engine::SceneObject* level) {
  Fields line{{"frame", world_.time().frameCount()}, {"time", seconds(world_.time().time())}};
  json busters = json::array();
  if (level != nullptr) {
    if (auto* ghost = level->getComponentInChildren<GhostDisplacement>(true))
      line.emplace_back("ghost", vec(ghost->transform().position()));
    for (GhostBuster* b : level->getComponentsInChildren<GhostBuster>(true)) busters.push_back(vec(b->transform().position()));
  }
  line.emplace_back("busters", std::move(busters));
  if (engine::Camera* camera = engine::Camera::main(world_)) line.emplace_back("camera", vec(camera->transform().position()));
  emit(line);
}
