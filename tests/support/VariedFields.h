#pragma once
// Sets every listed field of a component away from its default through the member listing,
// the way scene data sets it, so that a test can clone the component and compare the
// listing field by field without restating a single field. A reference gets a fresh object
// of the kind it wants (an asset, a scene object or a component on a helper object, of a
// registered kind that can be made); an empty list gets one element of whatever it takes.
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace testing_support {

class VariedFields final : public engine::DataReader {
public:
  VariedFields(engine::World& world, engine::AssetStore& assets) : world_(world), assets_(assets) {}

  // Varies every field of `target`; the names of the fields it could not move away from
  // the value they had.
  std::vector<std::string> vary(engine::EngineObject& target) {
    std::vector<std::string> unchanged;
    for (const engine::FieldInfo* f : target.typeInfo().allFields()) {
      const engine::Json before = f->write(&target);
      engine::Json doc = before;
      const auto fits = [&](const engine::Json& v) {
        problems_.clear();
        return f->read(&target, v, *this, f->name) && problems_.empty();
      };
      varyAt(doc, engine::Json::json_pointer(), fits, [&] { return f->write(&target); });
      if (!fits(doc) || f->write(&target) == before) unchanged.push_back(f->name);
    }
    return unchanged;
  }

  // DataReader: every name is a new object of the wanted kind.
  engine::EngineObject* resolve(const engine::Json&, const engine::TypeInfo* wanted, const std::string&) override {
    const std::string name = "Varied" + std::to_string(++made_);
    if (wanted != nullptr && wanted->isA(engine::typeOf<engine::Asset>()))
      return wanted->create ? assets_.create(*wanted, name) : nullptr;
    engine::SceneObject& holder = world_.createTemplate(name);
    if (wanted == nullptr || wanted == &engine::typeOf<engine::SceneObject>() || wanted == &engine::typeOf<engine::EngineObject>())
      return &holder;
    if (wanted == &engine::typeOf<engine::Transform>()) return &holder.transform();
    // An abstract kind (a Renderer) takes the first registered kind of it that can be made.
    const engine::TypeInfo* made = wanted->create ? wanted : nullptr;
    for (const engine::TypeInfo* t : engine::TypeRegistry::all())
      if (made == nullptr && t->create && t->isA(*wanted)) made = t;
    return made != nullptr ? &holder.addComponent(*made) : nullptr;
  }
  void problem(const std::string& where, const std::string& what) override { problems_.push_back(where + ": " + what); }

private:
  template <class Fits, class Written>
  void varyAt(engine::Json& doc, const engine::Json::json_pointer& at, const Fits& fits, const Written& written) {
    engine::Json& v = doc[at];
    const engine::Json was = v;
    // A change the field does not take (a callback's operation renamed to one its target
    // lacks) is undone, so that the rest of the value still moves.
    const auto keepIfFits = [&](engine::Json changed) {
      doc[at] = std::move(changed);
      if (fits(doc)) return true;
      doc[at] = was;
      return false;
    };
    if (v.is_boolean()) keepIfFits(!was.get<bool>());
    else if (v.is_number_integer()) {
      // One up, or one down from the top of the field's range.
      if (!keepIfFits(was.is_number_unsigned() ? engine::Json(was.get<std::uint64_t>() + 1U) : engine::Json(was.get<std::int64_t>() + 1)))
        keepIfFits(was.is_number_unsigned() ? engine::Json(was.get<std::uint64_t>() - 1U) : engine::Json(was.get<std::int64_t>() - 1));
    }
    else if (v.is_number()) keepIfFits(was.get<double>() + 0.5);
    else if (v.is_string()) keepIfFits(was.get<std::string>() + "x");
    else if (v.is_null()) keepIfFits("other");
    else if (v.is_object()) {
      std::vector<std::string> keys;
      for (const auto& [key, item] : v.items()) keys.push_back(key);
      for (const std::string& key : keys) varyAt(doc, at / key, fits, written);
    } else if (v.is_array() && !v.empty()) {
      for (std::size_t i = 0; i < doc[at].size(); ++i) varyAt(doc, at / i, fits, written);
    } else if (v.is_array()) {
      // One element of the kind the list takes: the first candidate it reads, written out
      // in full and then varied in its turn. A callback entry needs an operation its target
      // has; every object has SetActive.
      const engine::Json entry = {{"target", "x"}, {"method", "SetActive"}, {"argument", true}};
      const engine::Json candidates[] = {1, "x", true, engine::Json::object(), entry, {0.5, 0.5}, {0.5, 0.5, 0.5},
                                         {0.5, 0.5, 0.5, 0.5}, nullptr};
      for (const engine::Json& c : candidates) {
        doc[at] = engine::Json::array({c});
        if (fits(doc)) {
          doc = written();
          varyAt(doc, at / 0, fits, written);
          return;
        }
      }
      doc[at] = engine::Json::array();
    }
  }

  engine::World& world_;
  engine::AssetStore& assets_;
  std::vector<std::string> problems_;
  int made_ = 0;
};

}  // namespace testing_support
