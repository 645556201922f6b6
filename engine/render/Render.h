#pragma once
// Rendering: everything that is drawn, as objects that components read and write. Nothing
// here touches a GPU; a graphics backend (GraphicsBackend.h) draws what these objects say.
// See examples/render.cpp.
//
// Cameras (Camera.h). A camera component looks along its object's +z, y up. Tag its object
// "MainCamera" and Camera::main(world) finds it. It projects world points to screen pixels
// (origin bottom-left, z = distance along the view axis) and back, gives rays through
// pixels, and reports its pixel size and aspect (from the screen unless set).
//
// Materials and shaders (Material.h, Shader.h, ShaderLibrary.h). Shaders are found by name
// or loaded by path from the resource folders (data/shaders/*.shader); a material holds a
// shader and named values, reading the shader's defaults for the rest.
//
// Renderers (Renderer.h and its kinds). MeshRenderer with MeshFilter (meshes from
// PrimitiveMeshes or data), SpriteRenderer (a Sprite: a region of a Texture), LineRenderer
// (points, width, colour), ParticleSystemRenderer. Each has a shared material and, on
// first use of material(), its own copy.
//
// Particles (ParticleSystem.h). Main settings (start colour, lifetime, speed, size, loop,
// play on awake), emission (rate, bursts) and shape; advanced once a frame in scaled time
// by the ParticleService.
//
// The frame (RenderService.h). In the rendering phase each live camera, lowest depth first,
// has the backend draw the scene into its picture; then the components on the camera's
// object that override onAfterRender run in component order, each from the previous one's
// output, the last one into the screen (or the camera's target texture).
//
// Backends. The null backend is the default. Tests install a RecordingGraphicsBackend to
// see what was drawn, into which picture, with which material values.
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
