#pragma once
// The fuzzer's bytes as the text or bytes a reader takes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/log/Log.h"

namespace fuzz {

// Swallows the log: readers write a line per problem, and the console would be the
// bottleneck of the run.
class QuietLog final : public engine::LogSink {
public:
  QuietLog() { engine::Log::addSink(this); }
  void write(const engine::LogLine&) override {}
};

inline void silenceLog() { static QuietLog quiet; }

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> bytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }

// Stops the run: the sanitizers report it as a crash, with the input kept.
[[noreturn]] inline void fail() { __builtin_trap(); }

}  // namespace fuzz
