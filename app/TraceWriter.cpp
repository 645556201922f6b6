#include "app/TraceWriter.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"

namespace {
using Line = nlohmann::ordered_json;
// Game time to the microsecond: enough for any frame rate, and readable.
double seconds(double t) { return std::round(t * 1e6) / 1e6; }
double round4(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
Line vec(const engine::Vec3& v) { return Line::array({round4(v.x), round4(v.y), round4(v.z)}); }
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

void TraceWriter::emit(const nlohmann::ordered_json& line) {
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
}

void TraceWriter::raised(std::string_view eventName, const nlohmann::json* payload) {
  Line line = {{"frame", world_.time().frameCount()}, {"time", seconds(world_.time().time())}, {"event", eventName}};
  if (payload != nullptr) line["value"] = Line::parse(payload->dump());
  emit(line);
  if (!watched_.empty() && eventName == watched_) watchedRaised_ = true;
  ++events_;
}

void TraceWriter::write(const engine::LogLine& line) {
  emit(Line{{"frame", world_.time().frameCount()},
            {"time", seconds(world_.time().time())},
            {"log", engine::toString(line.level)},
            {"text", line.text}});
}

void TraceWriter::writeState(const engine::SceneObject* level) {
  Line line = {{"frame", world_.time().frameCount()}, {"time", seconds(world_.time().time())}};
  Line busters = Line::array();
  if (level != nullptr) {
    if (auto* ghost = level->getComponentInChildren<GhostDisplacement>(true)) line["ghost"] = vec(ghost->transform().position());
    for (GhostBuster* b : level->getComponentsInChildren<GhostBuster>(true)) busters.push_back(vec(b->transform().position()));
  }
  line["busters"] = busters;
  if (engine::Camera* camera = engine::Camera::main(world_)) line["camera"] = vec(camera->transform().position());
  emit(line);
}
