/*
 * Turns the payload of a raised event into a JSON value and hands it to the sink. Scalars and text
 * convert implicitly on the way into one shared helper, while vectors are first built as arrays of
 * their coordinates.
 */
#include "engine/binding/Trace.h"

#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {
// The JSON value lives only as long as this call, so a sink that needs it later must copy it.
void raised(TraceSink& sink, std::string_view eventName, const nlohmann::json& payload) { sink.raised(eventName, &payload); }
}  // namespace

void tracePayload(TraceSink& sink, std::string_view eventName, int payload) { raised(sink, eventName, payload); }
void tracePayload(TraceSink& sink, std::string_view eventName, float payload) { raised(sink, eventName, payload); }
void tracePayload(TraceSink& sink, std::string_view eventName, bool payload) { raised(sink, eventName, payload); }
void tracePayload(TraceSink& sink, std::string_view eventName, const std::string& payload) {
  raised(sink, eventName, payload);
}
void tracePayload(TraceSink& sink, std::string_view eventName, const Vec2& payload) {
  raised(sink, eventName, nlohmann::json::array({payload.x, payload.y}));
}
void tracePayload(TraceSink& sink, std::string_view eventName, const Vec3& payload) {
  raised(sink, eventName, nlohmann::json::array({payload.x, payload.y, payload.z}));
}
void traceObjectPayload(TraceSink& sink, std::string_view eventName, const std::string* objectName) {
  raised(sink, eventName, objectName != nullptr ? nlohmann::json(*objectName) : nlohmann::json(nullptr));
}
// The nullptr becomes a JSON null, so the sink gets a valid pointer to a null value, unlike an
// event without payload.
void traceUnwrittenPayload(TraceSink& sink, std::string_view eventName) { raised(sink, eventName, nullptr); }

}  // namespace engine::detail
