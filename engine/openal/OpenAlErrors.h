#pragma once
// AL's error flag, read after each group of calls and logged once per cause: a fault that
// repeats every frame (a clip AL refuses, a call the device does not take) gives one
// warning, not thousands.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

class OpenAlErrors {
public:
  // True when AL reports no error since the last check. Otherwise logs "<what>: <error>"
  // the first time that pair is seen.
  bool check(std::string_view what);
  // The same for the device's own (ALC) error flag.
  bool checkDevice(ALCdevice* device, std::string_view what);
  // How many different causes were logged.
  std::size_t logged() const { return seen_.size(); }

  static std::string_view name(ALenum error);
  static std::string_view deviceErrorName(ALCenum error);

private:
  bool report(std::string_view what, std::string_view error);

  std::set<std::string, std::less<>> seen_;
};

}  // namespace engine
