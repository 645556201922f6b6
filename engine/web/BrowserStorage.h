#pragma once
// The browser's local storage as a KeyValueStorage. Reading or writing it can throw in the
// page (storage blocked by the browser's settings, quota full); each such failure comes
// back as an error text naming the browser's exception.
#include "engine/web/KeyValueStorage.h"

namespace engine {

class BrowserStorage final : public KeyValueStorage {
public:
  ReadResult read(std::string_view key) override;
  bool write(std::string_view key, std::string_view value, std::string& error) override;
};

}  // namespace engine
