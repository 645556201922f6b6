/*
 * Parses the --until text from the right, taking off the count and then the value to leave the
 * name, and afterwards counts the raises that match. `out` is assigned only on success.
 */
#include "app/UntilEvent.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

bool UntilEvent::parse(const std::string& text, UntilEvent& out, std::string& error) {
  UntilEvent parsed;
  std::string rest = text;
  // The last '#' starts the count, so A=x#y#2 waits for the second raise with the value "x#y".
  const auto hash = rest.rfind('#');
  if (hash != std::string::npos) {
    const std::string count = rest.substr(hash + 1);
    char* end = nullptr;
    errno = 0;
    // strtol would accept leading spaces and signs, so the first character must be a digit; errno
    // catches a number too large for long.
    const long n = count.empty() || count[0] < '0' || count[0] > '9' ? 0 : std::strtol(count.c_str(), &end, 10);
    if (n < 1 || errno != 0 || end == nullptr || *end != '\0') {
      error = "--until EVENT#N needs N, the raise to stop at, as a whole number of 1 or more, not '" + count + "'";
      return false;
    }
    parsed.wanted_ = n;
    rest.resize(hash);
  }
  const auto equals = rest.find('=');
  if (equals != std::string::npos) {
    const std::string value = rest.substr(equals + 1);
    if (value.empty()) {
      error = "--until EVENT=VALUE needs a value after '='";
      return false;
    }
    // Read through a view, as every other reader of JSON does: one parser in the program
    // instead of a second one for a string's iterators.
    nlohmann::json v = nlohmann::json::parse(std::string_view(value), nullptr, false);
    parsed.value_ = v.is_discarded() ? nlohmann::json(value) : std::move(v);
    rest.resize(equals);
  }
  if (rest.empty()) {
    error = "--until needs the name of a shared event, not '" + text + "'";
    return false;
  }
  parsed.name_ = std::move(rest);
  out = std::move(parsed);
  return true;
}

bool UntilEvent::see(std::string_view eventName, const nlohmann::json* payload) {
  // Once reached, the answer stays true for every later event and the count stops.
  if (reached() || eventName != name_) return reached();
  if (value_ && (payload == nullptr || *payload != *value_)) return false;
  ++seen_;
  return reached();
}
