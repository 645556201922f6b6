#pragma once
#include <cstdint>

namespace engine {

// Where a component is in its life: which of its engine callbacks have run. One value per
// component, changed in one place (World::transition), one step at a time; each step stands
// for the callback named beside it:
//
//   New       --onCreate-->      Created       its object is active in a running scene
//   Created   --onEnable-->      Enabled       enabled on an active object
//   Enabled   --onDisable-->     Created       switched off before its first frame
//   Enabled   --onFirstFrame-->  Started       the next first-frame phase; now in the frame lists
//   Started   --onDisable-->     Disabled      switched off, or its object deactivated
//   Disabled  --onEnable-->      Started       switched on again
//
// A destruction asked for takes a component out of every callback at once, and the end of
// the frame finishes it:
//
//   Enabled, Started  -->              Leaving      when asked for
//   Created, Disabled -->              Destroying   when asked for
//   New               -->              Destroyed    when asked for: it was never created
//   Leaving           --onDisable-->   Destroying   at the end of the frame
//   Destroying        --onDestroy-->   Destroyed    at the end of the frame, then freed
//
// A component that came below an object while the end of the frame was destroying that
// object goes straight to Destroyed with it, uncalled.
enum class Lifecycle : std::uint8_t {
  New,
  Created,
  Enabled,
  Started,
  Disabled,
  Leaving,
  Destroying,
  Destroyed,
};

// Destruction was asked for: no callback runs any more but those that end its life.
constexpr bool isDestroyRequested(Lifecycle s) { return s >= Lifecycle::Leaving; }

// Whether going from one stage to the other is a step of the table above.
constexpr bool isStep(Lifecycle from, Lifecycle to) {
  using L = Lifecycle;
  switch (to) {
    case L::New: return false;
    case L::Created: return from == L::New || from == L::Enabled;
    case L::Enabled: return from == L::Created;
    case L::Started: return from == L::Enabled || from == L::Disabled;
    case L::Disabled: return from == L::Started;
    case L::Leaving: return from == L::Enabled || from == L::Started;
    case L::Destroying: return from == L::Created || from == L::Disabled || from == L::Leaving;
    case L::Destroyed: return from != L::Destroyed;
  }
  return false;
}

}  // namespace engine
