#pragma once
// The game's sound effects, made by the clip synthesiser rather than shipped as files (each
// when it first plays): every build (headless, desktop, browser) hears the same samples.
//
//   GameSounds::attach(assets);                 // after the scene data is loaded
//   auto* shot = assets.find<engine::AudioClip>(GameSounds::kShot);
//
// attach() fills the clip assets that carry the sounds' names: the ones the scene data
// declares (they arrive empty) and, for any name it does not declare, a new clip it adds
// to the store, so that code can still find every sound by name. An asset of another kind
// under one of the names is left alone, with a warning.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/binding/AssetStore.h"

namespace engine {
class AudioClip;
}

class GameSounds {
public:
  static constexpr std::string_view kJoystickPress = "JoystickPress";  // a soft blip
  static constexpr std::string_view kShot = "Shot";                    // a zap
  static constexpr std::string_view kCatch = "Catch";                  // a sting: the ghost is caught
  static constexpr std::string_view kReaperHit = "ReaperHit";          // a thump
  static constexpr std::string_view kReaperDeath = "ReaperDeath";      // a falling whoosh
  static constexpr std::string_view kWin = "Win";                      // a rising major arpeggio
  static constexpr std::string_view kLose = "Lose";                    // a falling minor line

  static constexpr std::array<std::string_view, 7> kNames{kJoystickPress, kShot,       kCatch, kReaperHit,
                                                          kReaperDeath,   kWin,        kLose};
  static constexpr int kSampleRate = 22050;

  // Synthesises the named sound into the clip (mono, kSampleRate). False, with an error
  // line and the clip untouched, for a name that is not one of kNames.
  static bool make(std::string_view name, engine::AudioClip& clip);

  struct Attached {
    std::size_t filled = 0;    // clips the store already had
    std::size_t created = 0;   // clips added under names nobody had declared
    std::size_t skipped = 0;   // names taken by assets that are not clips
  };
  static Attached attach(engine::AssetStore& assets);
};
