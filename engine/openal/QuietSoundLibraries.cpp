#include "engine/openal/QuietSoundLibraries.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  // Kept open for the rest of the run: OpenAL loads the same library later, and the
  // handler lives in it.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropAlsaLine);
}

}  // namespace
#endif

void quietSoundLibraries() {
  static bool done = false;
  if (done) return;
  done = true;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // 0: no log lines. The last argument keeps a level the user asked for.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  quietAlsa();
#endif
}

}  // namespace engine
