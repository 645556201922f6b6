#pragma once
// The GL ES 3.0 renderer: a GraphicsBackend that draws the rendering model (cameras,
// renderers, materials, after-render passes) and the interface on a GL ES 3.0 context, in
// GLSL ES 3.00 only and without desktop-only calls, so that the desktop window and the
// browser (WebGL2) share it.
//
// See examples/gl.cpp.
//
// A camera (renderScene) clears its viewport rectangle as its clear flags say, then draws
// the renderers on layers it sees, perspective or orthographic as it says:
// - Every renderer draws through its material's shader (data/shaders/*.shader, see
//   ShaderLibrary.h): each shader property, and each value set on the material, is a
//   uniform of its own name; textures are bound, unset ones as their built-in default
//   (white, black, clear, bump, dot). A material without a shader, or none at all, draws
//   with the renderer's default: "Wisp/Lit" for meshes, "Wisp/Sprite" for sprites and
//   lines, "Wisp/Particle" for particles. A shader that does not compile logs why once
//   and its renderers fall back to that default.
// - Order: opaque shaders first, nearest first; then transparent ones, farthest first;
//   equal depths by sorting order, lower first (GlDrawOrder.h). Blending and depth writes
//   as the shader's "blend" and "depthWrite" say. Meshes cull their back faces; sprites,
//   lines and particles are seen from both sides.
// - Meshes (MeshRenderer + MeshFilter) are uploaded once per revision (GlMeshCache).
//   Sprites, lines and particles are rebuilt every frame (StreamedShapes.h) into one
//   streamed buffer: a sprite is its quad with the sprite's texture as "_MainTex"; a line
//   a strip facing the camera; a particle system one draw of camera-facing squares.
//
// What a shader gets. Attributes: 0 position (vec3), 1 normal (vec3), 2 uv (vec2), and for
// sprites, lines and particles 3 colour (vec4: the renderer's colour, the line's colour
// along it, the particle's; white for meshes). Uniforms: u_model, u_view, u_projection
// (mat4), u_normalMatrix (mat3, the inverse transpose of u_model's upper 3x3),
// u_lightDirection (world, towards the light), u_lightColor and u_ambientColor (vec3) from
// light(). Lines and particles are built in world space (u_model is the identity).
//
// After-render passes: Graphics::blit runs the material's shader over a full-screen quad
// (attribute 0: the clip-space corner, vec2) with its properties set as above and the
// source picture as "_MainTex"; copy draws the picture unchanged. Camera and pass pictures
// are off-screen render targets (GlTextures); the screen is the default framebuffer.
//
// The interface (GlCanvasPainter) is painted over the screen after the last camera.
// The designer guides (GlGuidePainter), when the world shows them, over everything.
//
// Every GL object lives as long as the backend; destroy the backend while its context is
// still current.
#include "engine/gl/GlGraphicsBackend.h"
#include "engine/gl/PngWriter.h"
