#pragma once
// What a log line can be about: anything with a name to put in front of the line's text
// (the engine's objects are such contexts). The log needs nothing else of it, so it does
// not depend on the scene.
#include <string_view>

namespace engine {

class LogContext {
public:
  virtual std::string_view logName() const = 0;

protected:
  LogContext() = default;
  LogContext(const LogContext&) = default;
  LogContext& operator=(const LogContext&) = default;
  ~LogContext() = default;
};

}  // namespace engine
