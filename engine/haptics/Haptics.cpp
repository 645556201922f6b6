/*
 * Keeps one process-wide backend pointer and falls back to a shared null backend. Both are
 * function-local statics, built on first use, so calls during static initialization work too.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/NullHaptics.h"

namespace engine {

namespace {
NullHaptics& nullBackend() {
  static NullHaptics backend;
  return backend;
}
Haptics*& installed() {
  static Haptics* backend = nullptr;
  return backend;
}
}  // namespace

Haptics& Haptics::current() {
  Haptics* backend = installed();
  return backend != nullptr ? *backend : nullBackend();
}

Haptics* Haptics::install(Haptics* backend) {
  Haptics* previous = installed();
  installed() = backend;
  return previous;
}

}  // namespace engine
