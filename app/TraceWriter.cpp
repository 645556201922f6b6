#include "app/TraceWriter.h"

#include "engine/render/Camera.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"

namespace {
nlohmann::json vec(const engine::Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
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

void TraceWriter::emit(nlohmann::json line) {
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
}

void TraceWriter::raised(std::string_view eventName, const nlohmann::json* payload) {
  nlohmann::json line = {{"frame", world_.time().frameCount()}, {"time", world_.time().time()}, {"event", eventName}};
  if (payload != nullptr) line["value"] = *payload;
  emit(std::move(line));
  if (!watched_.empty() && eventName == watched_) watchedRaised_ = true;
  ++events_;
}

void TraceWriter::write(const engine::LogLine& line) {
  emit({{"frame", world_.time().frameCount()},
        {"time", world_.time().time()},
        {"log", engine::toString(line.level)},
        {"text", line.text}});
}

void TraceWriter::writeState(const engine::SceneObject* level) {
  nlohmann::json line = {{"frame", world_.time().frameCount()}, {"time", world_.time().time()}};
  nlohmann::json busters = nlohmann::json::array();
  if (level != nullptr) {
    if (auto* ghost = level->getComponentInChildren<GhostDisplacement>(true)) line["ghost"] = vec(ghost->transform().position());
    for (GhostBuster* b : level->getComponentsInChildren<GhostBuster>(true)) busters.push_back(vec(b->transform().position()));
  }
  line["busters"] = busters;
  if (engine::Camera* camera = engine::Camera::main(world_)) line["camera"] = vec(camera->transform().position());
  emit(std::move(line));
}
