#pragma once
// Turns a moment without payload into a sound: while enabled on an active object, every
// raise of `event` plays `sound` on `audio`. Callback lists cannot name a sound set as a
// fixed argument, so scene data puts one of these beside the AudioBehaviour for each
// moment that has a sound of its own.
//
//   { "component": "SoundSetAdapter", "event": "touchStarted", "sound": "soundJoystickPress",
//     "audio": "Feedback#AudioBehaviour" }
#include "engine/binding/Event.h"
#include "engine/core/Component.h"
#include "shared/Signal.h"
#include "ui/AudioBehaviour.h"
#include "shared/SoundSet.h"

class SoundSetAdapter final : public engine::Component {
  ENGINE_COMPONENT(SoundSetAdapter, engine::Component)

public:
  engine::Ref<Signal> event;
  engine::Ref<SoundSet> sound;
  engine::Ref<AudioBehaviour> audio;

  void onEnable() override;
  void onDisable() override;

  static void describe(engine::TypeBuilder<SoundSetAdapter>& t) {
    t.field("event", &SoundSetAdapter::event)
        .field("sound", &SoundSetAdapter::sound)
        .field("audio", &SoundSetAdapter::audio);
  }

private:
  void Play();

  engine::Ref<Signal> bound_;
  engine::ListenerToken token_ = 0;
};
