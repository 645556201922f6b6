/*
 * Turns events, log lines, preference writes, progression and state into JSON lines that carry the
 * frame and time first. The constructor registers the writer for events and logs, while the other
 * kinds arrive by direct calls, and all of them pass through emit. The world and the file must
 * outlive the writer, whose destructor unregisters it and flushes.
 */
#include "app/TraceWriter.h"

#include <cmath>

#include "app/StateWriter.h"
#include "engine/analytics/ProgressionLog.h"

namespace {
using nlohmann::json;
// Game time to the microsecond: enough for any frame rate, and readable.
double seconds(double t) { return std::round(t * 1e6) / 1e6; }
// Indent -1 keeps the value on one line, with line breaks in strings escaped. Invalid UTF-8 is
// replaced, since the default handler would throw.
std::string text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

TraceWriter::TraceWriter(engine::World& world, std::FILE* out) : world_(world), out_(out) {
  engine::Trace::setSink(this);
  engine::Log::addSink(this);
}

TraceWriter::~TraceWriter() {
  // Cleared only if it is still this writer, so a sink set later stays in place.
  if (engine::Trace::sink() == this) engine::Trace::setSink(nullptr);
  engine::Log::removeSink(this);
  std::fflush(out_);
}

void TraceWriter::emit(const Fields& line) {
  std::string out = "{";
  for (const auto& [key, value] : line) {
    // Only the opening brace has length 1, so the first field gets no comma.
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
  // Told after the line is written, so the raise that ends a run is in its trace.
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
  for (auto& member : StateWriter::traceState(world_, level, assets)) line.push_back(std::move(member));
  emit(line);
}
