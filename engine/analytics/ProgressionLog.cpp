/*
 * Writes progression records as JSON lines and reads them back. Writing joins the members by hand;
 * reading takes the file whole, splits it at newlines and passes each line to a parser that yields
 * a complete record or nothing. Both directions use the same status keys, so what is written for a
 * known status is recognised on reading. A line that does not parse costs only itself, and the
 * rest are still read.
 */
#include "engine/analytics/ProgressionLog.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"

namespace engine {

std::string_view progressionStatusKey(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only for a value outside the enumeration. progressionStatusFromKey does not know this
  // key, so a line holding it is skipped on reading.
  return "unknown";
}

std::optional<ProgressionStatus> progressionStatusFromKey(std::string_view key) {
  for (ProgressionStatus s : {ProgressionStatus::Start, ProgressionStatus::Complete, ProgressionStatus::Fail})
    if (progressionStatusKey(s) == key) return s;
  return std::nullopt;
}

std::string progressionLine(const ProgressionRecord& r) {
  // Members in a fixed order, so that the file reads the same for people and tools; each
  // value written by the one JSON type (an ordered second one is several KB more for the
  // phone page to download).
  const auto value = [](const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
  // The replace handler puts U+FFFD for invalid UTF-8 in a text, where the default handler would
  // throw. dump escapes a newline inside a value, so the only raw newline is the one that ends the
  // line.
  return "{\"status\":" + value(progressionStatusKey(r.status)) + ",\"name\":" + value(r.name) +
         ",\"score\":" + value(r.score) + ",\"session\":" + value(r.session) + ",\"time\":" + value(r.time) + "}\n";
}

std::string newProgressionSession() {
  std::random_device device;
  char out[33];
  // Each round writes 8 digits and a terminator that the next round overwrites: offsets 0, 8, 16
  // and 24, with the last terminator in out[32].
  for (int i = 0; i < 4; ++i) std::snprintf(out + 8 * i, 9, "%08x", static_cast<unsigned>(device()));
  return std::string(out, 32);
}

std::string progressionTimeNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The remainder keeps only the part below a second: 1500 ms since the epoch gives 500.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char out[64];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return out;
}

namespace {
std::optional<ProgressionRecord> readRecord(std::string_view line) {
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next test.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key) -> const std::string* {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* status = text("status");
  const std::string* name = text("name");
  const std::string* session = text("session");
  const std::string* time = text("time");
  auto score = j.find("score");
  if (status == nullptr || name == nullptr || session == nullptr || time == nullptr || score == j.end() ||
      !score->is_number_integer())
    return std::nullopt;
  const auto s = progressionStatusFromKey(*status);
  if (!s) return std::nullopt;
  const auto value = score->get<long long>();
  // Tested while still a long long, before the narrowing cast: 2147483648 is one past the int
  // range, so its line is refused.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return ProgressionRecord{*s, *name, static_cast<int>(value), *session, *time};
}
}  // namespace

std::vector<ProgressionRecord> readProgressionLines(std::string_view text) {
  std::vector<ProgressionRecord> records;
  std::size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    ++number;
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      Log::warning("progression log: line " + std::to_string(number) +
                   " was cut short (no end of line), skipped");
      break;
    }
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // An empty line passes without a warning but has been counted, so later warnings still name
    // the right line.
    if (line.empty()) continue;
    if (auto record = readRecord(line)) records.push_back(std::move(*record));
    else Log::warning("progression log: line " + std::to_string(number) + " is not a progression event, skipped");
  }
  return records;
}

std::vector<ProgressionRecord> readProgressionLog(const std::string& path) {
  FileReadResult file = readWholeFile(path, kLargestDataFile);
  if (file.status == FileReadResult::Status::Missing) return {};
  if (file.status == FileReadResult::Status::Failed) {
    Log::warning("progression log: " + file.error);
    return {};
  }
  return readProgressionLines(file.bytes);
}

}  // namespace engine
