/*
 * Reads AL's and the device's error flags and turns each into a yes or no for the caller, passing
 * failures to one shared logging step. Reading AL's flag also clears it, so a check answers for
 * all the calls since the previous read, not just the last one.
 */
#include "engine/openal/OpenAlErrors.h"

#include "engine/log/Log.h"

namespace engine {

std::string_view OpenAlErrors::name(ALenum error) {
  switch (error) {
    case AL_NO_ERROR: return "no error";
    case AL_INVALID_NAME: return "AL_INVALID_NAME";
    case AL_INVALID_ENUM: return "AL_INVALID_ENUM";
    case AL_INVALID_VALUE: return "AL_INVALID_VALUE";
    case AL_INVALID_OPERATION: return "AL_INVALID_OPERATION";
    case AL_OUT_OF_MEMORY: return "AL_OUT_OF_MEMORY";
    default: return "unknown AL error";
  }
}

std::string_view OpenAlErrors::deviceErrorName(ALCenum error) {
  switch (error) {
    case ALC_NO_ERROR: return "no error";
    case ALC_INVALID_DEVICE: return "ALC_INVALID_DEVICE";
    case ALC_INVALID_CONTEXT: return "ALC_INVALID_CONTEXT";
    case ALC_INVALID_ENUM: return "ALC_INVALID_ENUM";
    case ALC_INVALID_VALUE: return "ALC_INVALID_VALUE";
    case ALC_OUT_OF_MEMORY: return "ALC_OUT_OF_MEMORY";
    default: return "unknown ALC error";
  }
}

bool OpenAlErrors::report(std::string_view what, std::string_view error) {
  std::string cause = std::string(what) + ": " + std::string(error);
  // insert() reports true only for a text not yet in the set. Since the action is part of the
  // text, the same error on two differently named clips gives two lines.
  if (seen_.insert(cause).second) Log::warning("sound: " + cause);
  // Constantly false, so that both checks can return it as their own failure.
  return false;
}

bool OpenAlErrors::check(std::string_view what) {
  const ALenum error = alGetError();
  return error == AL_NO_ERROR || report(what, name(error));
}

bool OpenAlErrors::checkDevice(ALCdevice* device, std::string_view what) {
  const ALCenum error = alcGetError(device);
  return error == ALC_NO_ERROR || report(what, deviceErrorName(error));
}

}  // namespace engine
