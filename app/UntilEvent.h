#pragma once
// The raise that ends a run with --until:
//   EVENT           the first raise of the shared event
//   EVENT=VALUE     the first raise whose value is VALUE (read as JSON, so 3, true, [1, 2];
//                   anything else is compared as text)
//   EVENT#N         the Nth raise
//   EVENT=VALUE#N   the Nth raise with that value
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class UntilEvent {
public:
  // False with a message saying what is wrong with the text.
  static bool parse(const std::string& text, UntilEvent& out, std::string& error);

  // Counts one raise; true once the wanted raise has happened.
  bool see(std::string_view eventName, const nlohmann::json* payload);
  bool reached() const { return seen_ >= wanted_; }
  const std::string& eventName() const { return name_; }

private:
  std::string name_;
  std::optional<nlohmann::json> value_;
  long wanted_ = 1;
  long seen_ = 0;
};
