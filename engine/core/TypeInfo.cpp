#include "engine/core/TypeInfo.h"

#include <map>

namespace engine {

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    if (t == &other) return true;
  return false;
}

const std::vector<const FieldInfo*>& TypeInfo::allFields() const {
  if (!allFieldsReady_) {
    forEachField([this](const FieldInfo& f) { allFields_.push_back(&f); });
    allFieldsReady_ = true;
  }
  return allFields_;
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& types() {
  static std::map<std::string, const TypeInfo*, std::less<>> byName;
  return byName;
}
}  // namespace

void TypeRegistry::add(const TypeInfo& info) { types()[info.name] = &info; }

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto it = types().find(name);
  return it != types().end() ? it->second : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : types()) out.push_back(info);
  return out;
}

}  // namespace engine
