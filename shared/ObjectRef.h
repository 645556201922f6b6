#pragma once
// A scene-object reference that is either a constant of its own or a shared variable.
#include "engine/binding/Reference.h"
#include "shared/SharedObject.h"

using ObjectRef = engine::Reference<SharedObject>;
