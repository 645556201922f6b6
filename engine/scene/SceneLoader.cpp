#include "engine/scene/SceneLoader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/binding/NameBinding.h"
#include "engine/core/DataLoaded.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/DurableFile.h"
#include "engine/scene/JsonText.h"

namespace engine {

std::string lineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

std::string pointer(const std::string& base, const std::string& key) { return base + "/" + jsonPointerStep(key); }

std::string pointer(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

// One load: builds objects first, then reads every field, so that references may point
// anywhere in the file.
class Load final : public DataReader {
public:
  Load(World& world, AssetStore& assets, std::string file, LoadTarget target, SceneObject* under,
       std::vector<LoadProblem>& problems)
      : world_(world), assets_(assets), file_(std::move(file)), target_(target), under_(under), problems_(problems) {}

  bool run(const Json& doc) {
    if (!doc.is_object()) {
      problem("", "expected an object with \"assets\" and \"objects\", found " + detail::jsonTypeName(doc));
      return false;
    }
    for (const auto& [key, value] : doc.items())
      if (key != "assets" && key != "objects") problem(pointer("", key), "unknown entry (expected \"assets\" or \"objects\")");
    World::DeferCreation quiet(world_);
    if (auto it = doc.find("assets"); it != doc.end()) makeAssets(*it, "/assets");
    if (auto it = doc.find("objects"); it != doc.end()) {
      if (!it->is_array()) problem("/objects", "expected a list of objects, found " + detail::jsonTypeName(*it));
      else
        for (std::size_t i = 0; i < it->size(); ++i) makeObject((*it)[i], pointer("/objects", i), under_, "", 1);
    }
    for (const auto& pending : fields_) readFields(pending);
    if (!problems_.empty()) {
      for (SceneObject* root : roots_) world_.destroy(*root);
      roots_.clear();
      return false;
    }
    for (auto& [name, asset] : stagedAssets_) adopt(name, std::move(asset));
    // Still inside `quiet`: components complete their fields before any of them is created.
    for (SceneObject* root : roots_) announceDataLoaded(*root);
    return true;
  }

  std::vector<SceneObject*> roots_;

  // DataReader
  void problem(const std::string& where, const std::string& what) override { problems_.push_back({file_, where, what}); }

  EngineObject* resolve(const Json& value, const TypeInfo* wanted, const std::string& where) override {
    if (!value.is_string()) {
      problem(where, "expected a name, found " + detail::jsonTypeName(value));
      return nullptr;
    }
    const std::string name = value.get<std::string>();
    const TypeInfo& assetType = typeOf<Asset>();
    const bool wantsAsset = wanted != nullptr && wanted->isA(assetType);
    if (wantsAsset || wanted == nullptr || wanted == &typeOf<EngineObject>()) {
      if (Asset* a = findAsset(name)) {
        if (wanted != nullptr && wanted != &typeOf<EngineObject>() && !a->typeInfo().isA(*wanted)) {
          problem(where, "'" + name + "' is a " + a->typeInfo().name + ", not a " + wanted->name);
          return nullptr;
        }
        return a;
      }
      if (wantsAsset) {
        problem(where, "no asset named '" + name + "'");
        return nullptr;
      }
    }
    return resolveObject(name, wanted, where);
  }

private:
  struct PendingFields {
    EngineObject* target;
    const Json* json;
    std::string where;
    bool component;  // components take shared assets by their fields' names
  };

  void adopt(const std::string& name, std::unique_ptr<Asset> asset);

  Asset* findAsset(const std::string& name) const {
    auto it = stagedAssets_.find(name);
    if (it != stagedAssets_.end()) return it->second.get();
    return assets_.find(name);
  }

  void makeAssets(const Json& list, const std::string& where) {
    if (!list.is_array()) {
      problem(where, "expected a list of assets, found " + detail::jsonTypeName(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& a = list[i];
      const std::string at = pointer(where, i);
      if (!a.is_object()) {
        problem(at, "expected an asset, found " + detail::jsonTypeName(a));
        continue;
      }
      const auto type = a.find("asset");
      const auto name = a.find("name");
      if (type == a.end() || !type->is_string()) {
        problem(pointer(at, "asset"), "missing the asset's type");
        continue;
      }
      if (name == a.end() || !name->is_string() || name->get<std::string>().empty()) {
        problem(pointer(at, "name"), "missing the asset's name");
        continue;
      }
      const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
      if (info == nullptr || !info->isA(typeOf<Asset>()) || !info->create) {
        problem(pointer(at, "asset"), "unknown asset type '" + type->get<std::string>() + "'");
        continue;
      }
      const std::string assetName = name->get<std::string>();
      if (stagedAssets_.count(assetName) != 0) {
        problem(pointer(at, "name"), "a second asset named '" + assetName + "'");
        continue;
      }
      std::unique_ptr<EngineObject> made = info->create();
      auto* asset = static_cast<Asset*>(made.release());
      asset->setName(assetName);
      stagedAssets_.emplace(assetName, std::unique_ptr<Asset>(asset));
      fields_.push_back({asset, &a, at, false});
    }
  }

  void makeObject(const Json& o, const std::string& where, SceneObject* parent, const std::string& parentPath, std::size_t depth) {
    if (depth > SceneLoader::kMaxObjectDepth) {
      problem(where, "objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
      return;
    }
    if (!o.is_object()) {
      problem(where, "expected an object, found " + detail::jsonTypeName(o));
      return;
    }
    const auto name = o.find("name");
    if (name == o.end() || !name->is_string()) {
      problem(pointer(where, "name"), "missing the object's name");
      return;
    }
    const std::string path = parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    SceneObject& made = target_ == LoadTarget::Templates ? world_.createTemplate(name->get<std::string>())
                                                         : world_.createObject(name->get<std::string>());
    if (parent != nullptr) made.transform().setParent(&parent->transform(), false);
    if (depth == 1) roots_.push_back(&made);
    if (paths_.count(path) != 0) ambiguous_.insert(path);
    paths_.emplace(path, &made);

    for (const auto& [key, value] : o.items()) {
      const std::string at = pointer(where, key);
      if (key == "name" || key == "components" || key == "children") continue;
      if (key == "tag") {
        if (value.is_string()) made.setTag(value.get<std::string>());
        else problem(at, "expected text");
      } else if (key == "layer") {
        if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 31)
          made.setLayer(value.get<int>());
        else problem(at, "expected a layer from 0 to 31");
      } else if (key == "active") {
        if (value.is_boolean()) made.setActive(value.get<bool>());
        else problem(at, "expected true or false");
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vec3 v{0.0f};
        if (!FieldTraits<Vec3>::read(v, value, *this, at)) continue;
        if (key == "position") made.transform().setLocalPosition(v);
        else if (key == "rotation") made.transform().setLocalEulerAngles(v);
        else made.transform().setLocalScale(v);
      } else {
        problem(at, "unknown entry of an object");
      }
    }

    if (auto it = o.find("components"); it != o.end()) {
      const std::string at = pointer(where, "components");
      if (!it->is_array()) problem(at, "expected a list of components");
      else
        for (std::size_t i = 0; i < it->size(); ++i) makeComponent(made, (*it)[i], pointer(at, i));
    }
    if (auto it = o.find("children"); it != o.end()) {
      const std::string at = pointer(where, "children");
      if (!it->is_array()) problem(at, "expected a list of objects");
      else
        for (std::size_t i = 0; i < it->size(); ++i) makeObject((*it)[i], pointer(at, i), &made, path, depth + 1);
    }
  }

  void makeComponent(SceneObject& owner, const Json& c, const std::string& where) {
    if (!c.is_object()) {
      problem(where, "expected a component, found " + detail::jsonTypeName(c));
      return;
    }
    const auto type = c.find("component");
    if (type == c.end() || !type->is_string()) {
      problem(pointer(where, "component"), "missing the component's type");
      return;
    }
    const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
    if (info == nullptr || !info->isA(typeOf<Component>()) || !info->create) {
      problem(pointer(where, "component"), "unknown component type '" + type->get<std::string>() + "'");
      return;
    }
    Component& made = owner.addComponent(*info);
    if (auto e = c.find("enabled"); e != c.end()) {
      if (e->is_boolean()) made.setEnabled(e->get<bool>());
      else problem(pointer(where, "enabled"), "expected true or false");
    }
    fields_.push_back({&made, &c, where, true});
  }

  void readFields(const PendingFields& p) {
    const TypeInfo& type = p.target->typeInfo();
    for (const auto& [key, value] : p.json->items()) {
      if (key == "component" || key == "asset" || key == "enabled" || key == "name") continue;
      const FieldInfo* f = type.findField(key);
      const std::string at = pointer(p.where, key);
      if (f == nullptr) {
        problem(at, "unknown field '" + key + "' of " + type.name);
        continue;
      }
      f->read(p.target, value, *this, at);
    }
    if (!p.component) return;
    const auto written = [&](const FieldInfo& f) { return p.json->contains(f.name); };
    const auto find = [this](std::string_view name) { return findAsset(std::string(name)); };
    for (const NameBindingFault& fault : bindAssetsByName(*p.target, find, written))
      problem(pointer(p.where, fault.field), "the field " + fault.what);
  }

  EngineObject* resolveObject(const std::string& name, const TypeInfo* wanted, const std::string& where) {
    std::string path = name;
    const TypeInfo* componentType = nullptr;
    if (auto hash = name.find('#'); hash != std::string::npos) {
      path = name.substr(0, hash);
      componentType = TypeRegistry::find(name.substr(hash + 1));
      if (componentType == nullptr) {
        problem(where, "unknown component type '" + name.substr(hash + 1) + "'");
        return nullptr;
      }
    }
    if (ambiguous_.count(path) != 0) {
      problem(where, "more than one object has the path '" + path + "'");
      return nullptr;
    }
    SceneObject* object = nullptr;
    if (auto it = paths_.find(path); it != paths_.end()) object = it->second;
    else if (path.find('/') == std::string::npos) object = world_.findObject(path);
    if (object == nullptr) {
      problem(where, "no object or asset named '" + path + "'");
      return nullptr;
    }
    const TypeInfo& objectType = typeOf<SceneObject>();
    if (componentType == nullptr && (wanted == nullptr || wanted == &objectType || wanted == &typeOf<EngineObject>()))
      return object;
    const TypeInfo* look = componentType != nullptr ? componentType : wanted;
    if (look == &typeOf<Transform>()) return &object->transform();
    if (Component* c = object->getComponent(*look)) {
      if (wanted != nullptr && wanted != &typeOf<EngineObject>() && !c->typeInfo().isA(*wanted)) {
        problem(where, "'" + name + "' is a " + c->typeInfo().name + ", not a " + wanted->name);
        return nullptr;
      }
      return c;
    }
    problem(where, "'" + path + "' has no " + look->name);
    return nullptr;
  }

  World& world_;
  AssetStore& assets_;
  std::string file_;
  LoadTarget target_;
  SceneObject* under_;
  std::vector<LoadProblem>& problems_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> stagedAssets_;
  std::map<std::string, SceneObject*, std::less<>> paths_;
  std::set<std::string, std::less<>> ambiguous_;
  std::vector<PendingFields> fields_;
};

void Load::adopt(const std::string& name, std::unique_ptr<Asset> asset) { assets_.adopt(name, std::move(asset)); }

}  // namespace

bool SceneLoader::load(const Json& document, const std::string& fileName, LoadTarget target, SceneObject* parent) {
  problems_.clear();
  roots_.clear();
  if (parent != nullptr && parent->isTemplate() != (target == LoadTarget::Templates)) {
    problems_.push_back({fileName, "", "objects load under a parent of their own kind: templates under a template"});
    return false;
  }
  Load load(world_, assets_, fileName, target, parent, problems_);
  const bool ok = load.run(document);
  if (ok) roots_ = load.roots_;
  return ok;
}

bool SceneLoader::loadText(std::string_view text, const std::string& fileName, LoadTarget target) {
  problems_.clear();
  roots_.clear();
  Json doc;
  JsonTextFault fault;
  if (!parseJsonText(text, doc, fault)) {
    if (fault.kind == JsonTextFault::Kind::Syntax)
      problems_.push_back({fileName, lineAndColumn(text, fault.offset > 0 ? fault.offset - 1 : 0), "not valid JSON: " + fault.what});
    else
      problems_.push_back({fileName, fault.pointer.empty() ? "/" : fault.pointer, fault.what});
    return false;
  }
  return load(doc, fileName, target);
}

bool SceneLoader::loadFile(const std::string& path, LoadTarget target) {
  const FileReadResult file = readWholeFile(path, kLargestDataFile);
  if (file.status != FileReadResult::Status::Read) {
    problems_.clear();
    roots_.clear();
    problems_.push_back({path, "", "cannot be read"});
    return false;
  }
  return loadText(file.bytes, path, target);
}

}  // namespace engine
