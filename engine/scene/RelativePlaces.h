#pragma once
#include <string>

namespace engine {

// A data reader that hands field readers places relative to the field being read, so that
// no place is put into words unless a problem is reported there (SceneLoader.cpp). A
// reader whose message names a second place asks for that place's full JSON pointer.
class RelativePlaces {
public:
  virtual std::string fullPointer(const std::string& where) const = 0;

protected:
  ~RelativePlaces() = default;
};

}  // namespace engine
