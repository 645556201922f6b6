/*
 * Adds the shared value, constant, signal, list and listener types to the engine's TypeRegistry,
 * one typeOf result each. SoundSet, SoundList and the sound signal types are not added here.
 */
#include "shared/SharedKinds.h"

#include "engine/core/TypeInfo.h"
#include "shared/FixedBool.h"
#include "shared/FixedFloat.h"
#include "shared/IntList.h"
#include "shared/IntSignal.h"
#include "shared/IntSignalListener.h"
#include "shared/ObjectList.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "shared/SharedInt.h"
#include "shared/SharedObject.h"
#include "shared/SharedVector2.h"
#include "shared/SharedVector3.h"
#include "shared/Signal.h"
#include "shared/SignalListener.h"
#include "shared/Vector2Signal.h"
#include "shared/Vector2SignalListener.h"

// A further kind needs its header included above and its own add call; deriving from an engine
// base does not put it in this list.
void registerSharedKinds() {
  using engine::TypeRegistry;
  using engine::typeOf;
  TypeRegistry::add(typeOf<SharedBool>());
  TypeRegistry::add(typeOf<SharedInt>());
  TypeRegistry::add(typeOf<SharedFloat>());
  TypeRegistry::add(typeOf<SharedVector2>());
  TypeRegistry::add(typeOf<SharedVector3>());
  TypeRegistry::add(typeOf<SharedObject>());
  TypeRegistry::add(typeOf<FixedBool>());
  TypeRegistry::add(typeOf<FixedFloat>());
  TypeRegistry::add(typeOf<Signal>());
  TypeRegistry::add(typeOf<IntSignal>());
  TypeRegistry::add(typeOf<Vector2Signal>());
  TypeRegistry::add(typeOf<ObjectList>());
  TypeRegistry::add(typeOf<IntList>());
  // Listeners are components, unlike the assets above, and each is tied to one signal type.
  TypeRegistry::add(typeOf<SignalListener>());
  TypeRegistry::add(typeOf<IntSignalListener>());
  TypeRegistry::add(typeOf<Vector2SignalListener>());
}
