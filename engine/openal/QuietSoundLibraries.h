#pragma once
// Keeps the sound libraries' own chatter off standard error. On a machine without a sound
// device, OpenAL and the ALSA library under it each print their failed attempts (a dozen
// lines) before OpenAL gives up; the backend says the same thing in one log line.
//
//   quietSoundLibraries();           // before the first alcOpenDevice
//
// It sets OpenAL's log level to none unless the user set one (ALSOFT_LOGLEVEL), so that
// anyone looking into a sound problem still gets the library's own lines, and gives ALSA
// an error handler that drops its lines, when the ALSA library is installed (it is looked
// up at run time; nothing links against it). Calling it again does nothing more.
namespace engine {

void quietSoundLibraries();

}  // namespace engine
