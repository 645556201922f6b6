/*
 * Turns JSON shader files into Shader objects and keeps them for lookup by declared name or by
 * path. A lookup by name tries the shaders in memory first, then scans the folders not yet
 * scanned; a lookup by path goes to the first folder that holds the file. Both routes meet in
 * readFile(), which remembers files by canonical path, so that one file reached in two ways gives
 * one Shader. Parsing fills a fresh Shader and hands it over only when the document passes every
 * check, so a malformed file adds nothing to the library.
 */
#include "engine/render/ShaderLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/FolderEntries.h"
#include "engine/prefs/PathInfo.h"
#include "engine/prefs/PathText.h"
#include "engine/scene/JsonText.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// A variable that is set but empty counts as unset. The last choice is relative, so it depends on
// the working folder.
std::string defaultFolder() {
  if (const char* data = std::getenv("WISP_DATA_DIR"); data != nullptr && *data != '\0')
    return PathText::join(data, "shaders");
  if (const char* source = std::getenv("WISP_SOURCE_DIR"); source != nullptr && *source != '\0')
    return PathText::join(source, "data/shaders");
  return "data/shaders";
}

std::string canonicalPath(const std::string& p) { return PathText::canonical(p); }

bool readText(const std::string& file, std::string& out) {
  FileReadResult read = readWholeFile(file, kLargestDataFile);
  if (read.status != FileReadResult::Status::Read) return false;
  out = std::move(read.bytes);
  return true;
}

// GLSL written as one text or as a list of lines.
bool readSource(const Json& v, std::string& out) {
  // On failure `out` may hold the lines read so far, so the caller must drop it.
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  if (!v.is_array()) return false;
  out.clear();
  for (const auto& line : v) {
    if (!line.is_string()) return false;
    out += line.get<std::string>();
    // GLSL directives such as #version end at the line break, so lines cannot simply be run
    // together: ["a", "b"] becomes "a\nb\n".
    out += '\n';
  }
  return true;
}

// The length must match exactly. A wrong element stops the loop after earlier ones were written,
// so `out` counts only when this returns true.
bool readFloatList(const Json& v, float* out, std::size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

// Fills only the value field that belongs to the declared kind; the others keep their initial
// values. On failure `p` may be half filled, and `error` is a fragment that parse() puts after the
// file and the property's index.
bool readProperty(const Json& v, ShaderProperty& p, std::string& error) {
  if (!v.is_object()) {
    error = "is not an object";
    return false;
  }
  auto name = v.find("name");
  if (name == v.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = "has no name";
    return false;
  }
  p.name = name->get<std::string>();
  auto type = v.find("type");
  // A missing type, or one that is not text, becomes "", which matches no kind and ends in the
  // error of the last branch.
  const std::string kind = (type != v.end() && type->is_string()) ? type->get<std::string>() : "";
  auto def = v.find("default");
  const bool hasDefault = def != v.end();
  const std::string what = "property '" + p.name + "' ";
  if (kind == "float" || kind == "range") {
    p.type = ShaderPropertyType::Float;
    if (hasDefault) {
      // The comma operator sets `error` first and then returns false.
      if (!def->is_number()) return error = what + "needs a number as default", false;
      p.floatValue = def->get<float>();
    }
  } else if (kind == "int") {
    p.type = ShaderPropertyType::Int;
    if (hasDefault) {
      // The JSON number must be written as an integer: 4 passes, 4.0 is refused.
      if (!def->is_number_integer()) return error = what + "needs a whole number as default", false;
      p.intValue = def->get<int>();
    }
  } else if (kind == "color") {
    p.type = ShaderPropertyType::Color;
    float c[4] = {1, 1, 1, 1};
    if (hasDefault && !readFloatList(*def, c, 4)) return error = what + "needs [r, g, b, a] as default", false;
    p.colorValue = {c[0], c[1], c[2], c[3]};
  } else if (kind == "vector") {
    p.type = ShaderPropertyType::Vector;
    float c[4] = {0, 0, 0, 0};
    if (hasDefault && !readFloatList(*def, c, 4)) return error = what + "needs [x, y, z, w] as default", false;
    p.vectorValue = {c[0], c[1], c[2], c[3]};
  } else if (kind == "texture") {
    p.type = ShaderPropertyType::Texture;
    if (hasDefault) {
      static const char* const kKnown[] = {"white", "black", "clear", "bump", "dot"};
      // A default that is not text becomes "", which is not in the list, so the check below
      // refuses it too.
      const std::string d = def->is_string() ? def->get<std::string>() : "";
      if (std::find(std::begin(kKnown), std::end(kKnown), d) == std::end(kKnown))
        return error = what + "needs \"white\", \"black\", \"clear\", \"bump\" or \"dot\" as default", false;
      p.textureDefault = d;
    }
  } else {
    error = what + "has type '" + kind + "'; expected float, int, color, vector or texture";
    return false;
  }
  return true;
}

// "queue", "blend" and "depthWrite": how renderers with the shader are drawn.
bool readDrawState(const Json& doc, Shader& shader, std::string& error) {
  // An absent key calls no setter, which leaves blending and depth writing unset and following the
  // queue. A file with just "queue": "transparent" therefore gets alpha blending and no depth
  // writing.
  if (auto queue = doc.find("queue"); queue != doc.end()) {
    const std::string q = queue->is_string() ? queue->get<std::string>() : "";
    if (q == "opaque") shader.setQueue(RenderQueue::Opaque);
    else if (q == "transparent") shader.setQueue(RenderQueue::Transparent);
    else return error = "\"queue\" must be \"opaque\" or \"transparent\"", false;
  }
  if (auto blend = doc.find("blend"); blend != doc.end()) {
    const std::string b = blend->is_string() ? blend->get<std::string>() : "";
    if (b == "none") shader.setBlendMode(BlendMode::None);
    else if (b == "alpha") shader.setBlendMode(BlendMode::Alpha);
    else if (b == "additive") shader.setBlendMode(BlendMode::Additive);
    else return error = "\"blend\" must be \"none\", \"alpha\" or \"additive\"", false;
  }
  if (auto depth = doc.find("depthWrite"); depth != doc.end()) {
    if (!depth->is_boolean()) return error = "\"depthWrite\" must be true or false", false;
    shader.setDepthWrite(depth->get<bool>());
  }
  return true;
}

}  // namespace

// The lambda runs once, on the first call, and registers the default folder before any caller sees
// the library, so that folder is searched ahead of those added later.
ShaderLibrary& ShaderLibrary::shared() {
  // Never destroyed: its shaders are engine objects, and the object registry may already
  // be gone when statics are torn down at exit.
  static ShaderLibrary* const library = [] {
    auto* l = new ShaderLibrary();
    l->addFolder(defaultFolder());
    return l;
  }();
  return *library;
}

// Folders are compared as plain text, so two spellings of one folder are both kept; readFile()
// still recognises their files by canonical path. The two lists must grow together: load() walks
// folders_, find() walks scanState_.
void ShaderLibrary::addFolder(std::string folder) {
  if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) return;
  // Copies `folder`, so it has to come before the line that moves it away.
  scanState_.push_back({folder, false});
  folders_.push_back(std::move(folder));
}

std::string ShaderLibrary::folderList() const {
  if (folders_.empty()) return "no resource folders";
  std::string out;
  for (const auto& f : folders_) out += (out.empty() ? "" : ", ") + f;
  return out;
}

// The first match wins. A later shader of the same name is out of reach by name, but load() still
// returns it by its path.
Shader* ShaderLibrary::findLoaded(std::string_view name) const {
  for (const auto& s : shaders_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Shader* ShaderLibrary::find(std::string_view name) {
  if (Shader* s = findLoaded(name)) return s;
  // Every unscanned folder is read, even if the first one holds the name. Afterwards a miss costs
  // no disk access until another folder is added, and a file put into a scanned folder later is
  // reached by load() alone.
  for (auto& folder : scanState_)
    if (!folder.scanned) scan(folder);
  if (Shader* s = findLoaded(name)) return s;
  Log::error("no shader named '" + std::string(name) + "' (looked in " + folderList() + ")");
  return nullptr;
}

Shader* ShaderLibrary::load(std::string_view path) {
  // The extension is taken off here and put back below, so "Fade" and "Fade.shader" name the same
  // file.
  std::string relative(path);
  if (relative.size() > std::string_view(kFileExtension).size() &&
      relative.ends_with(kFileExtension))
    relative.resize(relative.size() - std::string_view(kFileExtension).size());
  if (relative.empty() || PathText::leavesFolder(relative)) {
    Log::error("shader path '" + std::string(path) + "' refused: give a path inside the resource folders");
    return nullptr;
  }
  // Folders are tried in the order they were added. The first one with the file settles the
  // result: if that file is malformed, the answer is null and later folders are not tried.
  for (const auto& folder : folders_) {
    const std::string file = PathText::join(folder, relative + kFileExtension);
    if (!PathInfo::of(file).isFile()) continue;
    return readFile(canonicalPath(file));
  }
  Log::error("no shader at path '" + std::string(path) + "' (looked for " + relative + kFileExtension + " in " +
             folderList() + ")");
  return nullptr;
}

// `shader` must not be null. When its name is taken, the new shader is destroyed on return, so
// callers must go on with the returned reference. Only loaded shaders are compared; a file scanned
// later may declare the same name, and find() then keeps giving the one added here.
Shader& ShaderLibrary::add(std::unique_ptr<Shader> shader) {
  if (Shader* existing = findLoaded(shader->name())) {
    Log::warning("a shader named '" + shader->name() + "' is already known; the new one is ignored");
    return *existing;
  }
  shaders_.push_back(std::move(shader));
  return *shaders_.back();
}

Shader* ShaderLibrary::readFile(const std::string& file) {
  for (const auto& entry : files_)
    if (entry.file == file) return entry.shader;
  std::string text;
  // This failure is not recorded in files_, so a later load() tries the file again.
  if (!readText(file, text)) {
    Log::error("shader file " + file + " cannot be read");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Shader> shader = parse(text, file, error);
  if (!shader) {
    Log::error(error);
    // Recorded as null, so asking for this file again neither parses it nor repeats the error
    // line.
    files_.push_back({file, nullptr});
    return nullptr;
  }
  shader->setSourcePath(file);
  // A duplicate name is no failure: the shader is stored all the same, so that load() can return
  // it.
  if (Shader* existing = findLoaded(shader->name()))
    Log::warning("shader file " + file + " declares '" + shader->name() + "', already declared by " +
                 existing->sourcePath() + "; find() keeps giving the first");
  shaders_.push_back(std::move(shader));
  // The raw pointer stays valid while shaders_ grows, because the vector moves its unique_ptrs and
  // not the shaders.
  files_.push_back({file, shaders_.back().get()});
  return shaders_.back().get();
}

void ShaderLibrary::scan(Folder& folder) {
  // Set before any work, so a folder that does not exist is not looked at again either.
  folder.scanned = true;
  if (!PathInfo::of(folder.path).isFolder()) return;
  // The folder is made canonical once and its files named below it: canonicalising each
  // file asks the file system about every part of its path, which in the browser goes
  // through JavaScript for each one. The walk does not follow linked folders, so only a
  // file that is itself a link needs a look of its own.
  const std::string root = canonicalPath(folder.path);
  std::vector<std::string> found;
  for (const std::string& relative : FolderEntries::filesBelow(folder.path)) {
    if (PathText::extension(relative) != kFileExtension) continue;
    const std::string path = PathText::join(folder.path, relative);
    const bool linked = PathInfo::ofLink(path).link;
    // Either branch must give the text that canonicalPath() gives, since readFile() compares paths
    // as text. Otherwise load() on a scanned file would create a second Shader.
    found.push_back(linked ? canonicalPath(path) : PathText::normal(PathText::join(root, relative)));
  }
  std::sort(found.begin(), found.end());  // the same order on every machine
  // Of two files declaring one name, the one read first is what find() returns, so the sorted
  // order decides between them.
  for (const auto& file : found) readFile(file);
}

// Stops at the first fault and returns null with one message. Keys that are not looked up here are
// ignored.
std::unique_ptr<Shader> ShaderLibrary::parse(std::string_view text, const std::string& where, std::string& error) {
  Json doc;
  JsonTextFault fault;
  if (!parseJsonText(text, doc, fault, kMaxJsonDepth, /*comments=*/true) || !doc.is_object()) {
    error = "shader file " + where + " is not a JSON object";
    return nullptr;
  }
  auto name = doc.find("shader");
  if (name == doc.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = "shader file " + where + " has no \"shader\" name";
    return nullptr;
  }
  auto shader = std::make_unique<Shader>(name->get<std::string>());
  if (std::string why; !readDrawState(doc, *shader, why)) {
    error = "shader file " + where + ": " + why;
    return nullptr;
  }
  if (auto props = doc.find("properties"); props != doc.end()) {
    if (!props->is_array()) {
      error = "shader file " + where + ": \"properties\" must be a list";
      return nullptr;
    }
    for (std::size_t i = 0; i < props->size(); ++i) {
      ShaderProperty p;
      std::string why;
      if (!readProperty((*props)[i], p, why)) {
        error = "shader file " + where + ": property " + std::to_string(i) + " " + why;
        return nullptr;
      }
      // setProperty() would silently replace the earlier declaration, so a repeated name has to be
      // caught before it.
      if (shader->hasProperty(p.name)) {
        error = "shader file " + where + ": property '" + p.name + "' is declared twice";
        return nullptr;
      }
      shader->setProperty(std::move(p));
    }
  }
  if (auto glsl = doc.find("glsl"); glsl != doc.end()) {
    std::string vertex;
    std::string fragment;
    // Either stage may be left out and then stays empty. The contains() checks come first because
    // operator[] on a missing key would insert a null, which readSource() refuses.
    const bool ok = glsl->is_object() && (!glsl->contains("vertex") || readSource((*glsl)["vertex"], vertex)) &&
                    (!glsl->contains("fragment") || readSource((*glsl)["fragment"], fragment));
    if (!ok) {
      error = "shader file " + where + ": \"glsl\" must hold \"vertex\" and \"fragment\" as text or lists of lines";
      return nullptr;
    }
    shader->setSource(std::move(vertex), std::move(fragment));
  }
  return shader;
}

}  // namespace engine
