/*
 * Makes and owns the materials, meshes and textures that looks are built from, and assembles them
 * into child objects. Each material request goes through material(), which finds or makes it by a
 * string key, and, except for particles, through tint(), which colours it and records its palette
 * key. repaint() walks those records, so parts sharing a material change together. Parts hold
 * plain pointers to what the kit owns, so the kit has to outlive them.
 */
#include "looks/LookKit.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "gameplay/LockRotation.h"

using engine::Vec2;
using engine::Vec3;

LookKit::LookKit(LevelPalette palette) : palette_(std::move(palette)) {}

// A null result is stored too, so a missing shader is not searched for again.
engine::Shader* LookKit::shader(const char* name) {
  auto it = shaders_.find(name);
  if (it == shaders_.end()) it = shaders_.emplace(name, engine::Shader::find(name)).first;
  return it->second;
}

// The key alone decides a match; shaderName and texture count only when the material is first
// made. That is why the callers put the kind into the key: "lit wall" and "unlit wall" are two
// materials of one palette colour. kLit is recognised by its address, so pass the constant itself.
engine::Material& LookKit::material(const std::string& key, const char* shaderName, engine::Texture* texture) {
  auto it = materials_.find(key);
  if (it != materials_.end()) return *it->second;
  // Lit materials leave the shader to the renderer's default, which is the lit one.
  auto made = std::make_unique<engine::Material>(shaderName == kLit ? nullptr : shader(shaderName));
  made->setName("Look " + key);
  if (texture != nullptr) made->setMainTexture(texture);
  // Taken before the move below. The material stays where it is on the heap while its ownership
  // passes to the map, so the reference remains good.
  engine::Material& ref = *made;
  materials_.emplace(key, std::move(made));
  return ref;
}

// Runs on cached materials as well, which sets their colour back to the palette's. The raw pointer
// used as the map key stays valid because materials_ never drops an entry.
engine::Material& LookKit::tint(engine::Material& material, std::string_view key) {
  material.setColor(palette_.get(key));
  tints_.try_emplace(&material, key);
  return material;
}

// The new palette has to be in place before the loop, which reads its colours through palette_.
void LookKit::repaint(LevelPalette palette) {
  palette_ = std::move(palette);
  for (const auto& [material, key] : tints_) material->setColor(palette_.get(key));
}

engine::Material& LookKit::lit(std::string_view key) { return tint(material("lit " + std::string(key), kLit), key); }

engine::Material& LookKit::unlit(std::string_view key) { return tint(material("unlit " + std::string(key), kUnlit), key); }

engine::Material& LookKit::transparent(std::string_view key) { return tint(material("transparent " + std::string(key), kTransparent), key); }

engine::Material& LookKit::shadow() { return tint(material("shadow", kBlobShadow), "shadow"); }

// Not tinted, so repaint() passes it by; ReaperLook, for one, colours its particles through their
// start colour.
engine::Material& LookKit::particle() { return material("particle", kParticle); }

engine::Material& LookKit::litTextured(std::string_view key, engine::Texture& texture) {
  return tint(material("lit textured " + std::string(key), kLit, &texture), key);
}

engine::Material& LookKit::transparentTextured(std::string_view key, engine::Texture& texture) {
  return tint(material("transparent textured " + std::string(key), kTransparent, &texture), key);
}

// Growing the vector moves the owning pointers, not the meshes, so references handed out earlier
// stay valid. The mesh must not be null, since it is dereferenced here.
engine::Mesh& LookKit::keep(std::unique_ptr<engine::Mesh> mesh) {
  meshes_.push_back(std::move(mesh));
  return *meshes_.back();
}

engine::Texture& LookKit::keep(std::unique_ptr<engine::Texture> texture) {
  textures_.push_back(std::move(texture));
  return *textures_.back();
}

// `make` runs only when the name is new and must not return null. namedTextures_ merely points at
// the texture; textures_ owns it.
engine::Texture& LookKit::texture(const std::string& name,
                                  const std::function<std::unique_ptr<engine::Texture>()>& make) {
  if (auto it = namedTextures_.find(name); it != namedTextures_.end()) return *it->second;
  engine::Texture& made = keep(make());
  namedTextures_.emplace(name, &made);
  return made;
}

engine::Mesh& LookKit::flatQuad() {
  if (auto it = named_.find("flatQuad"); it != named_.end()) return *it->second;
  auto m = std::make_unique<engine::Mesh>();
  m->setName("Flat quad");
  // (a, b, c) faces up when cross(b - a, c - a) points up: from -x-z go to +z, then +x.
  m->setPositions({{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}});
  m->setNormals(std::vector<Vec3>(4, Vec3{0.0f, 1.0f, 0.0f}));
  m->setUvs({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
  // Both triangles turn the same way. For 0, 1, 2 the edges are (0, 0, 1) and (1, 0, 1), whose
  // cross product is (0, 1, 0), straight up.
  m->setIndices({0, 1, 2, 0, 2, 3});
  engine::Mesh& ref = keep(std::move(m));
  named_.emplace("flatQuad", &ref);
  return ref;
}

// The width is part of the cache name with six decimals, as in "flatRing 0.180000", so widths that
// differ beyond that share one mesh.
engine::Mesh& LookKit::flatRing(float width) {
  const std::string name = "flatRing " + std::to_string(width);
  if (auto it = named_.find(name); it != named_.end()) return *it->second;
  constexpr int kSegments = 40;
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  // The outer edge stays at radius 1 and the band grows inward: a width of 0.18 puts the inner
  // edge at 0.82.
  const float inner = 1.0f - width;
  // Runs one step past the last segment: 41 pairs of points for 40 segments. The last pair lies on
  // the first but has u = 1, so the texture does not run backwards across the seam.
  for (int i = 0; i <= kSegments; ++i) {
    // Clockwise seen from above (from +z toward +x), as the floor's fans.
    const float a = static_cast<float>(i) / kSegments * 6.2831853f;
    const Vec3 d{std::sin(a), 0.0f, std::cos(a)};
    positions.push_back(d * inner);
    positions.push_back(d);
    const float u = static_cast<float>(i) / kSegments;
    uvs.push_back({u, 0.0f});
    uvs.push_back({u, 1.0f});
  }
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    const std::uint32_t a = 2 * i;  // inner now, then outer now, inner next, outer next
    // The first segment gives 0, 1, 3 and 0, 3, 2, both facing up.
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  auto m = std::make_unique<engine::Mesh>();
  m->setName("Flat ring");
  // Must come before the positions are moved away, because it reads their count.
  m->setNormals(std::vector<Vec3>(positions.size(), Vec3{0.0f, 1.0f, 0.0f}));
  m->setPositions(std::move(positions));
  m->setUvs(std::move(uvs));
  m->setIndices(std::move(indices));
  engine::Mesh& ref = keep(std::move(m));
  named_.emplace(name, &ref);
  return ref;
}

engine::Transform& LookKit::addPivot(engine::Transform& parent, const std::string& name, const Vec3& position,
                                     const Vec3& euler) {
  engine::SceneObject& o = parent.world().createObject(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  return o.transform();
}

engine::Transform& LookKit::addPart(engine::Transform& parent, const std::string& name, engine::Mesh& mesh,
                                    engine::Material& material, const Vec3& position, const Vec3& scale,
                                    const Vec3& euler) {
  engine::Transform& t = addPivot(parent, name, position, euler);
  t.setLocalScale(scale);
  t.object().addComponent<engine::MeshFilter>().setMesh(&mesh);
  // Set as shared, so a repaint of the kit's material reaches this part without touching the
  // renderer.
  t.object().addComponent<engine::MeshRenderer>().setSharedMaterial(&material);
  return t;
}

engine::Transform& LookKit::addShadow(engine::Transform& parent, const std::string& name, float height,
                                      const Vec3& scale) {
  // `this->` is needed: the local variable is already in scope in its own initialiser and hides
  // the method.
  engine::Transform& shadow = addPart(parent, name, flatQuad(), this->shadow(), {0.0f, height, 0.0f}, scale);
  shadow.object().addComponent<LockRotation>();
  return shadow;
}
