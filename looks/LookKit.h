#pragma once
// What the looks are made of, made once and shared by every level: materials by palette
// colour and shader, the meshes and textures the looks build, and the parts a look adds
// (child objects with a MeshFilter and a MeshRenderer).
//
//   LookKit kit(palette);
//   engine::Transform& head = kit.addPart(body, "Head", kit.mesh(PrimitiveType::Sphere),
//                                         kit.lit("skin"), {0, 1.5f, 0}, Vec3(0.4f));
//
// Shaders are looked up once per kit; one that is missing leaves its materials without a
// shader, and the renderer draws them with its default.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"
#include "looks/LevelPalette.h"

class LookKit {
public:
  static constexpr const char* kLit = "Wisp/Lit";
  static constexpr const char* kUnlit = "Wisp/Unlit";
  static constexpr const char* kTransparent = "Wisp/Transparent";
  static constexpr const char* kBlobShadow = "Wisp/BlobShadow";
  static constexpr const char* kParticle = "Wisp/Particle";
  // Every shader the looks draw with, for a renderer that compiles ahead.
  static constexpr std::array<std::string_view, 5> kShaders{kLit, kUnlit, kTransparent, kBlobShadow, kParticle};

  explicit LookKit(LevelPalette palette = {});
  LookKit(const LookKit&) = delete;
  LookKit& operator=(const LookKit&) = delete;

  const LevelPalette& palette() const { return palette_; }
  // Takes a new palette and gives every material made so far its new colour, so that
  // everything already dressed follows (a theme switched in the middle of a level).
  void repaint(LevelPalette palette);

  // Materials of the palette colour `key`: lit (opaque), unlit (opaque, glowing),
  // transparent (alpha blended), and the blob shadow and particles.
  engine::Material& lit(std::string_view key);
  engine::Material& unlit(std::string_view key);
  engine::Material& transparent(std::string_view key);
  engine::Material& shadow();
  engine::Material& particle();
  // A lit material of `key` whose main texture is `texture` (for the floor's tiles).
  engine::Material& litTextured(std::string_view key, engine::Texture& texture);
  // A transparent material of `key` whose main texture is `texture`.
  engine::Material& transparentTextured(std::string_view key, engine::Texture& texture);

  engine::Mesh& mesh(engine::PrimitiveType type) { return engine::PrimitiveMeshes::shared(type); }
  // Keeps a mesh made for the looks for as long as the kit lives.
  engine::Mesh& keep(std::unique_ptr<engine::Mesh> mesh);
  engine::Texture& keep(std::unique_ptr<engine::Texture> texture);
  // The texture kept under `name`, made by `make` the first time.
  engine::Texture& texture(const std::string& name, const std::function<std::unique_ptr<engine::Texture>()>& make);
  // A flat square of side 1 on the x-z plane facing up (+y), uv across it.
  engine::Mesh& flatQuad();
  // A flat ring on the x-z plane facing up, of radius 1 and band `width`.
  engine::Mesh& flatRing(float width);

  // An empty child of `parent` posed locally.
  static engine::Transform& addPivot(engine::Transform& parent, const std::string& name, const engine::Vec3& position,
                                     const engine::Vec3& euler = engine::Vec3(0.0f));
  // A drawn child of `parent`: `mesh` with `material`, posed and scaled locally.
  static engine::Transform& addPart(engine::Transform& parent, const std::string& name, engine::Mesh& mesh,
                                    engine::Material& material, const engine::Vec3& position,
                                    const engine::Vec3& scale = engine::Vec3(1.0f),
                                    const engine::Vec3& euler = engine::Vec3(0.0f));
  // A character's blob shadow: a flat quad under `parent` at `height`, which keeps its world
  // rotation whatever the character turns or leans above it.
  engine::Transform& addShadow(engine::Transform& parent, const std::string& name, float height, const engine::Vec3& scale);

  // How many materials and meshes the kit made (each only once, however many levels).
  std::size_t materialCount() const { return materials_.size(); }

private:
  engine::Shader* shader(const char* name);
  engine::Material& material(const std::string& key, const char* shaderName, engine::Texture* texture = nullptr);
  // Gives the material the palette colour of `key`, and remembers it for repaint().
  engine::Material& tint(engine::Material& material, std::string_view key);

  LevelPalette palette_;
  std::map<std::string, engine::Shader*, std::less<>> shaders_;
  std::map<std::string, std::unique_ptr<engine::Material>, std::less<>> materials_;
  std::map<engine::Material*, std::string> tints_;  // the palette key of each tinted material
  std::vector<std::unique_ptr<engine::Mesh>> meshes_;
  std::vector<std::unique_ptr<engine::Texture>> textures_;
  std::map<std::string, engine::Mesh*, std::less<>> named_;
  std::map<std::string, engine::Texture*, std::less<>> namedTextures_;
};
