#pragma once
// A place that keeps short texts under text keys between visits, such as the browser's
// local storage. Either call may fail (storage blocked by the browser's settings, full,
// or gone); failures are returned, never thrown.
#include <string>
#include <string_view>

namespace engine {

class KeyValueStorage {
public:
  struct ReadResult {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    std::string value;  // when Found
    std::string error;  // when Failed: what the storage said
  };

  virtual ~KeyValueStorage() = default;
  virtual ReadResult read(std::string_view key) = 0;
  // False, with `error` set, when the value was not stored.
  virtual bool write(std::string_view key, std::string_view value, std::string& error) = 0;

protected:
  KeyValueStorage() = default;
  KeyValueStorage(const KeyValueStorage&) = default;
  KeyValueStorage& operator=(const KeyValueStorage&) = default;
};

}  // namespace engine
