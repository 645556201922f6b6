/*
 * Turns JSON into assets and scene objects in two passes: the first creates them and queues
 * whatever has fields to read, the second reads those fields, when every name in the document can
 * be resolved. Problems are collected along the way, and a single one makes the load destroy its
 * objects and keep its assets out of the store. loadFile hands its bytes to loadText, which parses
 * them and calls load, and load runs one Load object per document.
 */
#include "engine/scene/SceneLoader.h"

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/binding/NameBinding.h"
#include "engine/core/DataLoaded.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/DurableFile.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/LoadPlace.h"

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

// One load: builds objects first, then reads every field, so that references may point
// anywhere in the file.
class Load final : public DataReader {
public:
  Load(World& world, AssetStore& assets, std::string file, LoadTarget target, SceneObject* under,
       std::vector<LoadProblem>& problems)
      : world_(world), assets_(assets), file_(std::move(file)), target_(target), under_(under), problems_(problems) {}

  // `doc` must stay alive and unchanged until this returns, because queued fields and the keys of
  // kept places point into it. `problems_` must be empty at the start, since success is judged by
  // its being empty at the end.
  bool run(const Json& doc) {
    if (!doc.is_object()) {
      problemAt(top_, "expected an object with \"assets\" and \"objects\", found " + detail::jsonTypeName(doc));
      return false;
    }
    // An unknown entry does not stop the walk, so one load reports as many problems as it can
    // find.
    for (const auto& [key, value] : doc.items())
      if (key != "assets" && key != "objects") problemAt(LoadPlace(top_, key), "unknown entry (expected \"assets\" or \"objects\")");
    // Lives until run() returns, so it covers the field pass, the removal after a problem and the
    // announcements.
    World::DeferCreation quiet(world_);
    // Assets are made first wherever the file puts them, so in `fields_` they stand before all
    // components and their fields are read first.
    if (auto it = doc.find("assets"); it != doc.end()) makeAssets(*it, keep(LoadPlace(top_, "assets")));
    if (auto it = doc.find("objects"); it != doc.end()) {
      const LoadPlace& objects = keep(LoadPlace(top_, "objects"));
      if (!it->is_array()) problemAt(objects, "expected a list of objects, found " + detail::jsonTypeName(*it));
      else
        for (std::size_t i = 0; i < it->size(); ++i) makeObject((*it)[i], keep(LoadPlace(objects, i)), under_, "", 1);
    }
    // Every object is in `paths_` and every asset in `stagedAssets_` by now, so a field may name
    // something written further down the file.
    for (const auto& pending : fields_) readFields(pending);
    // Only the roots are destroyed here, as the deeper objects were parented under them. The
    // staged assets were not handed over yet and are freed together with this Load.
    if (!problems_.empty()) {
      for (SceneObject* root : roots_) world_.destroy(*root);
      roots_.clear();
      return false;
    }
    // Ownership passes to the store before the announcements. Moving the unique_ptr does not move
    // the asset, so its address is still the one resolve() gave out.
    for (auto& [name, asset] : stagedAssets_) adopt(name, std::move(asset));
    // Still inside `quiet`: components complete their fields before any of them is created.
    for (SceneObject* root : roots_) announceDataLoaded(*root);
    return true;
  }

  // The objects made at depth 1, in file order; load() copies them out after a successful run.
  std::vector<SceneObject*> roots_;

  // DataReader. While a field is read, `where` is relative to the field's place (readers
  // only ever add steps to the place they are given), so that nothing is put into words
  // unless there is a problem.
  void problem(const std::string& where, const std::string& what) override { problems_.push_back({file_, fullPointer(where), what}); }

  // While position of the first object is read, "/1" becomes "/objects/0/position/1". With no
  // field being read, `where` is taken as complete already.
  std::string fullPointer(const std::string& where) const override {
    return reading_ != nullptr ? reading_->pointer() + where : where;
  }

  // Assets are tried before objects when the wanted type is an asset, EngineObject or not given,
  // so there an asset hides an object of the same name. A wanted asset type never falls through to
  // the objects, and any other type skips the assets. Each null returned here comes with a
  // reported problem.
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
  // One entry whose fields wait for the second pass. Nothing is owned: `json` points into the
  // document and `target` belongs to the world or to `stagedAssets_`.
  struct PendingFields {
    EngineObject* target;
    const Json* json;
    const LoadPlace* where;  // in places_
    bool component;  // components take shared assets by their fields' names
  };

  void adopt(const std::string& name, std::unique_ptr<Asset> asset);

  // Takes a complete place and ignores `reading_`, unlike problem(), whose `where` is relative to
  // it.
  void problemAt(const LoadPlace& at, const std::string& what) { problems_.push_back({file_, at.pointer(), what}); }

  // A place that outlives the walk down the document: the pending fields refer to theirs.
  const LoadPlace& keep(const LoadPlace& place) { return places_.emplace_back(place); }

  // Reads a field with its problems placed under `at`.
  template <class Read>
  bool readAt(const LoadPlace& at, Read&& read) {
    static const std::string here;
    // The outer place is put back after the read, so reads can nest and `reading_` does not go on
    // pointing at a place whose scope has ended.
    const LoadPlace* outer = reading_;
    reading_ = &at;
    const bool ok = read(here);
    reading_ = outer;
    return ok;
  }

  // The file's own assets come first, so one of them hides an asset of the same name that is
  // already in the store.
  Asset* findAsset(const std::string& name) const {
    auto it = stagedAssets_.find(name);
    if (it != stagedAssets_.end()) return it->second.get();
    return assets_.find(name);
  }

  // A faulty entry is reported and skipped while the rest are still made, so that their problems
  // show up in the same load.
  void makeAssets(const Json& list, const LoadPlace& where) {
    if (!list.is_array()) {
      problemAt(where, "expected a list of assets, found " + detail::jsonTypeName(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& a = list[i];
      // On the stack, as most uses end with this step; only an entry that passes the checks gets a
      // kept copy below. That copy still points to `where` as its parent, so `where` must be a
      // kept place itself.
      const LoadPlace at(where, i);
      if (!a.is_object()) {
        problemAt(at, "expected an asset, found " + detail::jsonTypeName(a));
        continue;
      }
      const auto type = a.find("asset");
      const auto name = a.find("name");
      if (type == a.end() || !type->is_string()) {
        problemAt(LoadPlace(at, "asset"), "missing the asset's type");
        continue;
      }
      if (name == a.end() || !name->is_string() || name->get<std::string>().empty()) {
        problemAt(LoadPlace(at, "name"), "missing the asset's name");
        continue;
      }
      const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
      // The type must derive from Asset, or the cast below would be invalid, and it must have a
      // create function to call.
      if (info == nullptr || !info->isA(typeOf<Asset>()) || !info->create) {
        problemAt(LoadPlace(at, "asset"), "unknown asset type '" + type->get<std::string>() + "'");
        continue;
      }
      const std::string assetName = name->get<std::string>();
      // Only names within this file are compared here; a name that the store already has passes.
      if (stagedAssets_.count(assetName) != 0) {
        problemAt(LoadPlace(at, "name"), "a second asset named '" + assetName + "'");
        continue;
      }
      std::unique_ptr<EngineObject> made = info->create();
      auto* asset = static_cast<Asset*>(made.release());
      asset->setName(assetName);
      stagedAssets_.emplace(assetName, std::unique_ptr<Asset>(asset));
      // The raw pointer stays good because the map holds the asset through a unique_ptr. The false
      // keeps readFields from binding an asset's fields by name.
      fields_.push_back({asset, &a, &keep(at), false});
    }
  }

  // `where` is kept (keep()): the object's components refer to it.
  void makeObject(const Json& o, const LoadPlace& where, SceneObject* parent, const std::string& parentPath, std::size_t depth) {
    // Top objects have depth 1, so 64 levels load and an object at depth 65 is refused together
    // with everything below it.
    if (depth > SceneLoader::kMaxObjectDepth) {
      problemAt(where, "objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
      return;
    }
    if (!o.is_object()) {
      problemAt(where, "expected an object, found " + detail::jsonTypeName(o));
      return;
    }
    // The name is needed to form the path, so an object without one is dropped with its components
    // and children, and they are not looked at.
    const auto name = o.find("name");
    if (name == o.end() || !name->is_string()) {
      problemAt(LoadPlace(where, "name"), "missing the object's name");
      return;
    }
    // A "Bed" under "Level" gets "Level/Bed". A parent passed to load() adds nothing, because top
    // objects start with an empty parent path.
    const std::string path = parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    SceneObject& made = target_ == LoadTarget::Templates ? world_.createTemplate(name->get<std::string>())
                                                         : world_.createObject(name->get<std::string>());
    // Parented before the entries are read, so position, rotation and scale are set as local
    // values under the final parent.
    if (parent != nullptr) made.transform().setParent(&parent->transform(), false);
    if (depth == 1) roots_.push_back(&made);
    // Two objects may share a path; that alone is no problem. The path is marked here, emplace
    // keeps the first object, and resolveObject complains only if a reference uses the path.
    if (paths_.count(path) != 0) ambiguous_.insert(path);
    paths_.emplace(path, &made);

    for (const auto& [key, value] : o.items()) {
      if (key == "name" || key == "components" || key == "children") continue;
      const LoadPlace at(where, key);
      if (key == "tag") {
        if (value.is_string()) made.setTag(value.get<std::string>());
        else problemAt(at, "expected text");
      } else if (key == "layer") {
        // Checked as long long before the narrowing to int, so a huge number cannot wrap into the
        // range. A number written as 6.0 is not an integer to the JSON library and is refused.
        if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 31)
          made.setLayer(value.get<int>());
        else problemAt(at, "expected a layer from 0 to 31");
      } else if (key == "active") {
        if (value.is_boolean()) made.setActive(value.get<bool>());
        else problemAt(at, "expected true or false");
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vec3 v{0.0f};
        const Json& written = value;  // a structured binding cannot be captured by every compiler
        // The reader reports through this Load, with places relative to `at`. When it fails, the
        // transform is left as it was.
        if (!readAt(at, [&](const std::string& here) { return FieldTraits<Vec3>::read(v, written, *this, here); })) continue;
        if (key == "position") made.transform().setLocalPosition(v);
        else if (key == "rotation") made.transform().setLocalEulerAngles(v);
        else made.transform().setLocalScale(v);
      } else {
        problemAt(at, "unknown entry of an object");
      }
    }

    // Components and children follow after the object's own entries, whatever the order in the
    // file. The list's place is kept because the kept places of its components point to it.
    if (auto it = o.find("components"); it != o.end()) {
      const LoadPlace& at = keep(LoadPlace(where, "components"));
      if (!it->is_array()) problemAt(at, "expected a list of components");
      else
        for (std::size_t i = 0; i < it->size(); ++i) makeComponent(made, (*it)[i], at, i);
    }
    // Each child gets this object's path as its prefix and one more level of depth. Because the
    // recursion comes last, a parent's components are queued before those of its children.
    if (auto it = o.find("children"); it != o.end()) {
      const LoadPlace& at = keep(LoadPlace(where, "children"));
      if (!it->is_array()) problemAt(at, "expected a list of objects");
      else
        for (std::size_t i = 0; i < it->size(); ++i) makeObject((*it)[i], keep(LoadPlace(at, i)), &made, path, depth + 1);
    }
  }

  // `list` is kept (keep()); the component's own place is kept once it has fields to read.
  void makeComponent(SceneObject& owner, const Json& c, const LoadPlace& list, std::size_t index) {
    const LoadPlace where(list, index);
    if (!c.is_object()) {
      problemAt(where, "expected a component, found " + detail::jsonTypeName(c));
      return;
    }
    const auto type = c.find("component");
    if (type == c.end() || !type->is_string()) {
      problemAt(LoadPlace(where, "component"), "missing the component's type");
      return;
    }
    const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
    // An unknown type ends the entry here: without a component there is nothing to look its fields
    // up on.
    if (info == nullptr || !info->isA(typeOf<Component>()) || !info->create) {
      problemAt(LoadPlace(where, "component"), "unknown component type '" + type->get<std::string>() + "'");
      return;
    }
    Component& made = owner.addComponent(*info);
    if (auto e = c.find("enabled"); e != c.end()) {
      if (e->is_boolean()) made.setEnabled(e->get<bool>());
      else problemAt(LoadPlace(where, "enabled"), "expected true or false");
    }
    // `c` lies in the document and `where` on the stack, so the first is pointed to directly and
    // the second through a kept copy.
    fields_.push_back({&made, &c, &keep(where), true});
  }

  // Reads what the entry writes first, then lets a component's unwritten asset fields bind to
  // assets named like them.
  void readFields(const PendingFields& p) {
    const TypeInfo& type = p.target->typeInfo();
    for (const auto& [key, value] : p.json->items()) {
      // These belong to the file format rather than to the type's fields, and are passed over for
      // assets and components alike.
      if (key == "component" || key == "asset" || key == "enabled" || key == "name") continue;
      const FieldInfo* f = type.findField(key);
      const LoadPlace at(*p.where, key);
      if (f == nullptr) {
        problemAt(at, "unknown field '" + key + "' of " + type.name);
        continue;
      }
      const Json& written = value;  // a structured binding cannot be captured by every compiler
      // The result is not needed: a problem reported during the read already fails the load, and
      // the remaining fields are still read to find theirs.
      readAt(at, [&](const std::string& here) { return f->read(p.target, written, *this, here); });
    }
    if (!p.component) return;
    // A field written as null counts as written, since contains() looks only for the key. That is
    // how an entry keeps a field from being bound by name.
    const auto written = [&](const FieldInfo& f) { return p.json->contains(f.name); };
    const auto find = [this](std::string_view name) { return findAsset(std::string(name)); };
    for (const NameBindingFault& fault : bindAssetsByName(*p.target, find, written))
      problemAt(LoadPlace(*p.where, fault.field), "the field " + fault.what);
  }

  // Splits a reference at its first '#': "Level/Bed#Transform" means the path "Level/Bed" and the
  // type Transform. Without a '#' the whole name is the path and the field's wanted type decides
  // what is returned.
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
    // Tested before the lookup, because `paths_` would quietly answer with the first of the
    // objects sharing the path.
    if (ambiguous_.count(path) != 0) {
      problem(where, "more than one object has the path '" + path + "'");
      return nullptr;
    }
    SceneObject* object = nullptr;
    // The file's own objects win. The world is asked only for a name without '/', so objects from
    // outside the file cannot be reached by a longer path.
    if (auto it = paths_.find(path); it != paths_.end()) object = it->second;
    else if (path.find('/') == std::string::npos) object = world_.findObject(path);
    if (object == nullptr) {
      problem(where, "no object or asset named '" + path + "'");
      return nullptr;
    }
    const TypeInfo& objectType = typeOf<SceneObject>();
    if (componentType == nullptr && (wanted == nullptr || wanted == &objectType || wanted == &typeOf<EngineObject>()))
      return object;
    // A type written after '#' goes before the wanted one. This is never null: with neither type
    // given, the object was returned above.
    const TypeInfo* look = componentType != nullptr ? componentType : wanted;
    if (look == &typeOf<Transform>()) return &object->transform();
    if (Component* c = object->getComponent(*look)) {
      // The written type may differ from what the field can hold, so the component found is
      // checked against the wanted type too.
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
  // Owned here until the run has succeeded, which is what keeps a failed load from touching the
  // store.
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> stagedAssets_;
  // Objects of this file by path; where a path repeats, the first one made.
  std::map<std::string, SceneObject*, std::less<>> paths_;
  std::set<std::string, std::less<>> ambiguous_;
  std::vector<PendingFields> fields_;
  const LoadPlace top_;
  std::deque<LoadPlace> places_;  // a deque, so that places kept stay where they are
  const LoadPlace* reading_ = nullptr;  // the field being read, if any
};

void Load::adopt(const std::string& name, std::unique_ptr<Asset> asset) { assets_.adopt(name, std::move(asset)); }

}  // namespace

// Old problems and roots are cleared before the first check, so that a refused call does not leave
// the results of an earlier one.
bool SceneLoader::load(const Json& document, const std::string& fileName, LoadTarget target, SceneObject* parent) {
  problems_.clear();
  roots_.clear();
  // Checked before anything is made, so this refusal has nothing to undo.
  if (parent != nullptr && parent->isTemplate() != (target == LoadTarget::Templates)) {
    problems_.push_back({fileName, "", "objects load under a parent of their own kind: templates under a template"});
    return false;
  }
  Load load(world_, assets_, fileName, target, parent, problems_);
  const bool ok = load.run(document);
  if (ok) roots_ = load.roots_;
  return ok;
}

// Clears the results itself, because a text that does not parse never reaches load().
bool SceneLoader::loadText(std::string_view text, const std::string& fileName, LoadTarget target) {
  problems_.clear();
  roots_.clear();
  Json doc;
  JsonTextFault fault;
  if (!parseJsonText(text, doc, fault)) {
    // A syntax fault is placed one byte before its offset, but not below 0: offset 5 is looked up
    // as index 4. Other faults carry a JSON pointer, with an empty one shown as "/".
    if (fault.kind == JsonTextFault::Kind::Syntax)
      problems_.push_back({fileName, lineAndColumn(text, fault.offset > 0 ? fault.offset - 1 : 0), "not valid JSON: " + fault.what});
    else
      problems_.push_back({fileName, fault.pointer.empty() ? "/" : fault.pointer, fault.what});
    return false;
  }
  return load(doc, fileName, target);
}

// The path doubles as the file name in problems. Results are cleared here only when reading fails,
// since loadText does it otherwise.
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
