#pragma once
// Makes the rendering types known by name, so that scene data can create them:
// components (Camera, MeshFilter, MeshRenderer, SpriteRenderer, LineRenderer,
// ParticleSystem, ParticleSystemRenderer) and data assets (Texture, RenderTexture, Sprite,
// Mesh, Material). Call once at start-up; calling again changes nothing.
namespace engine {

void registerRenderTypes();

}  // namespace engine
