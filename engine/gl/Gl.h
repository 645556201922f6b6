#pragma once
// The GL ES 3.0 renderer: a GraphicsBackend that draws the rendering model (cameras,
// mesh renderers, materials, after-render passes) and the interface's images on a GL ES
// 3.0 context, in GLSL ES 3.00 only, so that the desktop window and the browser share it.
//
//   // with a GL ES 3.0 context current (e.g. engine::GlfwWindow):
//   GlGraphicsBackend gpu(world);
//   world.service<RenderService>().setBackend(&gpu);
//   world.frame();                                   // draws into the back buffer
//   std::vector<std::uint8_t> rgba = gpu.readScreen(w, h);
//   PngWriter::write("shot.png", w, h, rgba, error);
//
// What it draws in this first slice:
// - Mesh renderers: each mesh with its material's main colour ("_Color"), lit by one
//   directional light plus ambient (GlGraphicsBackend::light()). Meshes are uploaded once
//   per revision (GlMeshCache).
// - After-render passes: Graphics::blit runs the material's own shader (its GLSL ES 3.00
//   source, full-screen quad at attribute location 0) with every shader property set as a
//   uniform and the source picture as "_MainTex"; copy draws the picture unchanged.
//   Camera pictures and pass pictures are off-screen render targets (GlRenderTargets);
//   the screen is the default framebuffer.
// - The interface (GlCanvasPainter): after the last camera, every root canvas from the
//   lowest sorting order up, each enabled Image on an active object as a flat quad in its
//   shown colour (the sprite's texture when it has pixels).
// Not yet: sprite renderers, lines, particles, text.
//
// Every GL object lives as long as the backend; destroy the backend while its context is
// still current.
#include "engine/gl/GlGraphicsBackend.h"
#include "engine/gl/PngWriter.h"
