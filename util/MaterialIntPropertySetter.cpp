/*
 * Resolves the renderer on every call, then writes the integer to its material.
 */
#include "util/MaterialIntPropertySetter.h"

void MaterialIntPropertySetter::SetInt(int value) {
  if (engine::Renderer* r = renderer.get()) r->material()->setInt(propertyName, value);
}
