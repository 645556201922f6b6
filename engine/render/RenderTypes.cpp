/*
 * Hands the type description of each listed rendering class to TypeRegistry, components first and
 * data assets after them. Nothing here discovers types by itself: a new class that should be
 * registered along with these needs its own line in the function and its header among the
 * includes.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void registerRenderTypes() {
  TypeRegistry::add(typeOf<Camera>());
  TypeRegistry::add(typeOf<MeshFilter>());
  TypeRegistry::add(typeOf<MeshRenderer>());
  TypeRegistry::add(typeOf<SpriteRenderer>());
  TypeRegistry::add(typeOf<LineRenderer>());
  TypeRegistry::add(typeOf<ParticleSystem>());
  TypeRegistry::add(typeOf<ParticleSystemRenderer>());
  TypeRegistry::add(typeOf<Texture>());
  TypeRegistry::add(typeOf<RenderTexture>());
  TypeRegistry::add(typeOf<Sprite>());
  TypeRegistry::add(typeOf<Mesh>());
  TypeRegistry::add(typeOf<Material>());
}

}  // namespace engine
