#pragma once
// Owns shaders and finds them: by the name a shader declares ("Hidden/FadeCameraShader")
// or by its path below one of the resource folders ("FadeCameraShader" is the file
// FadeCameraShader.shader in a resource folder). Unknown names and paths give null and
// one error line saying what was looked for and where.
//
//   ShaderLibrary& shaders = ShaderLibrary::shared();
//   shaders.addFolder("/path/to/data/shaders");
//   Shader* byName = shaders.find("Hidden/FadeCameraShader");
//   Shader* byPath = shaders.load("FadeCameraShader");
//   shaders.add(std::make_unique<Shader>("Test/Flat"));    // a shader made in code
//
// find() looks among the shaders known so far, then reads every *.shader file of the
// folders not read yet (once per folder) and looks again. load() reads one file (once; a
// second load gives the same shader). Shaders live as long as the library; the shared
// library lives for the whole run. Its folder is $WISP_DATA_DIR/shaders, or else
// $WISP_SOURCE_DIR/data/shaders, or else data/shaders below the working folder.
//
// A shader file is JSON:
//   {
//     "shader": "Hidden/FadeCameraShader",             // the name find() matches
//     "queue": "opaque",                                // or "transparent" (default opaque)
//     "blend": "none",                                  // "alpha" | "additive"; default: none
//                                                       // when opaque, alpha when transparent
//     "depthWrite": true,                               // default: true when opaque
//     "properties": [                                   // what a material made from it holds
//       {"name": "_opacity", "type": "float", "default": 1},
//       {"name": "_Steps",   "type": "int",   "default": 4},
//       {"name": "_Color",   "type": "color", "default": [0, 0, 0, 1]},
//       {"name": "_Offset",  "type": "vector", "default": [0, 0, 0, 0]},
//       {"name": "_MainTex", "type": "texture", "default": "white"}   // white|black|clear|bump|dot
//     ],
//     "glsl": {                                          // GLSL ES 3.00, text or a list of lines
//       "vertex": ["#version 300 es", "..."],
//       "fragment": "..."
//     }
//   }
// A missing "default" takes the kind's zero (white for colours, "white" for textures).
// "dot" is a soft round white dot on clear (the particles' default picture).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class ShaderLibrary {
public:
  static constexpr const char* kFileExtension = ".shader";

  ShaderLibrary() = default;
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  static ShaderLibrary& shared();

  void addFolder(std::string folder);
  const std::vector<std::string>& folders() const { return folders_; }

  Shader* find(std::string_view name);
  Shader* load(std::string_view path);
  // Registers a shader made in code. A name already taken keeps its shader: the new one is
  // refused with a warning and the existing one returned.
  Shader& add(std::unique_ptr<Shader> shader);
  // Known so far, without reading any file.
  Shader* findLoaded(std::string_view name) const;
  std::size_t size() const { return shaders_.size(); }

  // Reads one shader file's text; null with the reason in `error` when it is malformed.
  static std::unique_ptr<Shader> parse(std::string_view text, const std::string& where, std::string& error);

private:
  struct Folder {
    std::string path;
    bool scanned = false;
  };
  struct FileEntry {
    std::string file;  // canonical path
    Shader* shader = nullptr;
  };

  Shader* readFile(const std::string& file);
  void scan(Folder& folder);
  std::string folderList() const;

  std::vector<std::unique_ptr<Shader>> shaders_;
  std::vector<std::string> folders_;
  std::vector<Folder> scanState_;
  std::vector<FileEntry> files_;
};

}  // namespace engine
