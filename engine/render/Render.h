#pragma once
// Rendering: everything that is drawn, as objects that components read and write. Nothing
// here touches a GPU; a graphics backend (GraphicsBackend.h) draws what these objects say.
//
// Cameras (Camera.h). A camera component looks along its object's +z, y up. Tag its object
// "MainCamera" and Camera::main(world) finds it. It projects world points to screen pixels
// (origin bottom-left, z = distance along the view axis) and back, gives rays through
// pixels, and reports its pixel size and aspect (from the screen unless set):
//   Camera* cam = Camera::main(world);
//   Vec3 s = cam->worldToScreenPoint(p);                  // (px, px, depth)
//   Vec3 w = cam->screenToWorldPoint({s.x, s.y, 10});
//   CameraProjection proj = cam->projection();           // for many points in one frame
//
// Materials and shaders (Material.h, Shader.h, ShaderLibrary.h). Shaders are found by name
// or loaded by path from the resource folders (data/shaders/*.shader); a material holds a
// shader and named values, reading the shader's defaults for the rest:
//   auto mat = std::make_unique<Material>(Shader::find("Hidden/FadeCameraShader"));
//   mat->setFloat("_opacity", 0.5f);  mat->setColor(Color::black());
//
// Renderers (Renderer.h and its kinds). MeshRenderer with MeshFilter (meshes from
// PrimitiveMeshes or data), SpriteRenderer (a Sprite: a region of a Texture), LineRenderer
// (points, width, colour), ParticleSystemRenderer. Each has a shared material and, on
// first use of material(), its own copy:
//   renderer.setSharedMaterial(&themeMaterial);
//   renderer.material()->setFloat("_Glow", 2);            // this renderer only
//
// Particles (ParticleSystem.h). Main settings (start colour, lifetime, speed, size, loop,
// play on awake), emission (rate, bursts) and shape; advanced once a frame in scaled time
// by the ParticleService:
//   ps.main.startColor.setConstant(red);  ps.play();  ps.stop();  ps.clear();
//
// The frame (RenderService.h). In the rendering phase each live camera, lowest depth first,
// has the backend draw the scene into its picture; then the components on the camera's
// object that override onAfterRender run in component order, each from the previous one's
// output, the last one into the screen (or the camera's target texture):
//   void onAfterRender(const RenderTexture& src, RenderTexture& dst) override {
//     Graphics::blit(src, dst, material.get());           // or Graphics::copy(src, dst)
//   }
//
// Backends. The null backend is the default. Tests install a RecordingGraphicsBackend to
// see what was drawn, into which picture, with which material values:
//   RecordingGraphicsBackend gpu(&world);
//   world.service<RenderService>().setBackend(&gpu);
//   world.frame();
//   gpu.recordsOf(DrawKind::Blit)[0].material.getFloat("_opacity");
//
// Data. Textures, sprites, meshes and materials are data assets (made by an AssetStore, or
// owned by whoever made them); components refer to them with Ref fields, so that themes can
// swap them. Every designer field is listed in its type's describe(); registerRenderTypes()
// makes the types known to scene data by name.
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullGraphicsBackend.h"
#include "engine/render/ParticleService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
