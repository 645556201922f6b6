#pragma once
// A shader: a name (e.g. "Hidden/FadeCameraShader"), the properties it declares with their
// defaults, and its GLSL ES 3.00 vertex and fragment source for the GPU renderer.
//
// Shaders come from a ShaderLibrary, which owns them and finds them by name or loads them
// by path from its resource folders:
//
//   Shader* s = Shader::find("Hidden/FadeCameraShader");   // by declared name
//   Shader* t = Shader::load("FadeCameraTextureShader");   // by path in the resource folders
//   if (s == nullptr) ...                                  // unknown: null and an error line
//
// Both go to ShaderLibrary::shared(); see ShaderLibrary.h for the file format.
//
// How a renderer's shader is drawn: its queue (opaque things first, then transparent ones,
// farthest first), its blending and whether it writes depth. Unless set, blending and depth
// writing follow the queue: opaque shaders replace what is there and write depth,
// transparent ones blend by alpha and leave depth alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

enum class RenderQueue : std::int32_t { Opaque = 0, Transparent = 1 };
enum class BlendMode : std::int32_t { None = 0, Alpha = 1, Additive = 2 };

class Shader : public Asset {
  ENGINE_ASSET(Shader, Asset)

public:
  Shader() = default;
  explicit Shader(std::string name, std::vector<ShaderProperty> properties = {});

  // Through the shared library.
  static Shader* find(std::string_view name);
  static Shader* load(std::string_view path);

  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderProperty* findProperty(std::string_view name) const;
  bool hasProperty(std::string_view name) const { return findProperty(name) != nullptr; }
  // Adds a property or replaces the one of the same name.
  void setProperty(ShaderProperty property);

  const std::string& vertexSource() const { return vertexSource_; }
  const std::string& fragmentSource() const { return fragmentSource_; }
  void setSource(std::string vertex, std::string fragment);
  RenderQueue queue() const { return queue_; }
  void setQueue(RenderQueue queue) { queue_ = queue; }
  BlendMode blendMode() const;
  void setBlendMode(BlendMode mode) { blend_ = mode; }
  bool depthWrite() const { return depthWrite_.value_or(queue_ == RenderQueue::Opaque); }
  void setDepthWrite(bool write) { depthWrite_ = write; }

  // Where the shader was read from (empty for shaders made in code).
  const std::string& sourcePath() const { return sourcePath_; }
  void setSourcePath(std::string path) { sourcePath_ = std::move(path); }

  static void describe(TypeBuilder<Shader>&) {}

private:
  std::vector<ShaderProperty> properties_;
  std::string vertexSource_;
  std::string fragmentSource_;
  std::string sourcePath_;
  RenderQueue queue_ = RenderQueue::Opaque;
  std::optional<BlendMode> blend_;  // unset: follows the queue
  std::optional<bool> depthWrite_;  // unset: follows the queue
};

}  // namespace engine
