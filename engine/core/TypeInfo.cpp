/*
 * Holds the parts of the member listing that work without knowing the described type, through
 * untyped pointers and the entries TypeBuilder appends. A listing is filled first, by setIdentity,
 * addField and addMethod, and searched or walked afterwards. Lookups by name climb from a type to
 * its bases, so its own entry is met before an inherited one, while walks over fields run bases
 * first. The registry maps names to listings it does not own.
 */
#include "engine/core/TypeInfo.h"

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

Json FieldInfo::write(const void* owner) const {
  Json out;
  write(owner, out);
  return out;
}

namespace detail {

void remapFields(const TypeInfo& type, void* value, const RefRemapper& r) {
  type.forEachField([&](const FieldInfo& f) { f.remap(value, r); });
}

bool readFields(const TypeInfo& type, void* value, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_object()) {
    reader.problem(where, "expected an object, found " + jsonTypeName(v));
    return false;
  }
  bool ok = true;
  type.forEachField([&](const FieldInfo& f) {
    // The read stands before `&& ok` so that one bad field does not keep the ones after it from
    // being read and reported. A member absent from the data leaves the field at its present value
    // and is no failure.
    if (const Json* item = findMember(v, f.name)) ok = f.read(value, *item, reader, where + "/" + f.name) && ok;
  });
  return ok;
}

void writeFields(const TypeInfo& type, const void* value, Json& out) {
  out = Json::object();
  type.forEachField([&](const FieldInfo& f) { f.write(value, out[f.name]); });
}

bool readList(void* list, void (*resize)(void*, std::size_t), ListItemReader readItem, const Json& v, DataReader& reader,
              const std::string& where) {
  if (!v.is_array()) {
    reader.problem(where, "expected a list, found " + jsonTypeName(v));
    return false;
  }
  const std::size_t count = v.size();
  // Sized before any item is read, as the items are filled in place by index; a failed item keeps
  // its slot and the rest are still read.
  resize(list, count);
  bool ok = true;
  for (std::size_t i = 0; i < count; ++i) ok = readItem(list, i, v[i], reader, where + "/" + std::to_string(i)) && ok;
  return ok;
}

}  // namespace detail

// Never inlined: each of the many call sites would get the whole of it.
[[gnu::noinline]] void TypeInfo::setIdentity(const std::type_info& typeId, const char* typeName,
                                             const TypeInfo* baseType, std::uint32_t callbackMask, int order,
                                             std::size_t bytes, std::unique_ptr<EngineObject> (*make)()) {
  type = typeId;
  name = typeName;
  base = baseType;
  callbacks = callbackMask;
  updateOrder = order;
  size = bytes;
  create = make;
}

[[gnu::noinline]] void TypeInfo::addField(const char* fieldName, const FieldOps* ops, std::ptrdiff_t offset) {
  FieldInfo& f = fields.emplace_back();
  f.name = fieldName;
  f.ops = ops;
  f.offset = offset;
}

[[gnu::noinline]] MethodInfo& TypeInfo::addMethod(const char* methodName, std::size_t arity, std::uint32_t kinds,
                                                   void (*call)(const MethodInfo&, void*, std::span<const Argument>),
                                                   const std::type_info* pointerType, const void* method,
                                                   std::size_t methodSize) {
  // The reference handed back lasts only until a later entry makes the vector grow;
  // TypeBuilder::add sets objectTypes through it at once.
  MethodInfo& m = methods.emplace_back();
  m.name = methodName;
  m.arity = arity;
  // For (float, object, callback) the kinds 3, 7 and 8 arrive packed as 0x873; shifts of 0, 4 and
  // 8 bits give them back in order.
  for (std::size_t i = 0; i < arity; ++i) m.kinds[i] = static_cast<ArgumentKind>((kinds >> (4 * i)) & 0xFU);
  m.call = call;
  m.pointerType = pointerType;
  std::memcpy(m.method, method, methodSize);
  return m;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    if (t == &other) return true;
  return false;
}

const std::vector<const FieldInfo*>& TypeInfo::allFields() const {
  // Gathered on the first call only, and the pointers aim into the `fields` vectors, so a field
  // added later would be missing here and could leave them dangling.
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

// Among overloads this gives the first one listed; findOperation tells them apart.
const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

std::string argumentKindName(ArgumentKind kind, const TypeInfo* objectType) {
  switch (kind) {
    case ArgumentKind::None: return "";
    case ArgumentKind::Bool: return "bool";
    case ArgumentKind::Int: return "int";
    case ArgumentKind::Float: return "float";
    case ArgumentKind::String: return "text";
    case ArgumentKind::Vector2: return "Vector2";
    case ArgumentKind::Vector3: return "Vector3";
    case ArgumentKind::Object: return objectType != nullptr ? objectType->name : "object";
    case ArgumentKind::Callback: return "callback";
  }
  return "";
}

std::string MethodInfo::kindList() const {
  std::string out;
  for (std::size_t i = 0; i < arity; ++i) out += (i == 0 ? "" : ", ") + argumentKindName(kinds[i], objectTypes[i]);
  return out;
}

std::string MethodInfo::signature() const { return name + "(" + kindList() + ")"; }

namespace {
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Whether the kinds written between the brackets ("float,Signal", "float, Signal") are the
// operation's, in order; spaces around the commas do not count.
bool sameKinds(const MethodInfo& m, std::string_view written) {
  std::size_t i = 0;
  written = trimmed(written);
  if (written.empty()) return m.arity == 0;
  while (true) {
    const std::size_t comma = written.find(',');
    const std::string_view one = trimmed(written.substr(0, comma));
    // The bound is tested before the arrays are indexed. An object kind must match by its exact
    // type name, not a base's, and a trailing comma leaves an empty last kind that fits no listed
    // argument.
    if (i >= m.arity || argumentKindName(m.kinds[i], m.objectTypes[i]) != one) return false;
    ++i;
    if (comma == std::string_view::npos) break;
    written.remove_prefix(comma + 1);
  }
  return i == m.arity;
}
}  // namespace

const MethodInfo* TypeInfo::findOperation(std::string_view written, std::string* why) const {
  const std::string_view text = trimmed(written);
  const std::size_t open = text.find('(');
  const std::string_view wanted = trimmed(text.substr(0, open));
  // Unset for a bare name, but set and empty for "Name()", which asks for the operation without
  // arguments.
  std::optional<std::string_view> kind;
  if (open != std::string_view::npos) {
    if (text.back() != ')') {
      if (why != nullptr) *why = "'" + std::string(written) + "' is not Name or Name(kind)";
      return nullptr;
    }
    // Leaves out both brackets: in "FadeOut(float)" the opening one is at 7 of 14 characters, so 5
    // are taken from 8 on.
    kind = trimmed(text.substr(open + 1, text.size() - open - 2));
  }
  // The type's own operations before its bases'; no copies, as bindings look up at every call.
  const MethodInfo* only = nullptr;
  int count = 0;
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const auto& m : t->methods) {
      if (m.name != wanted) continue;
      if (kind && sameKinds(m, *kind)) return &m;
      // Same-named entries of the bases count as well, so a name listed again in a derived type is
      // ambiguous when written bare, though with kinds the derived one is found first.
      if (count++ == 0) only = &m;
    }
  if (count == 1 && !kind) return only;
  if (why != nullptr) {
    std::string all;
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
      for (const auto& m : t->methods)
        if (m.name == wanted) all += (all.empty() ? "" : ", ") + m.signature();
    if (count == 0) *why = name + " has no operation '" + std::string(wanted) + "'";
    else if (!kind) *why = name + "." + std::string(wanted) + " has several signatures; name one: " + all;
    else *why = name + " has no " + std::string(wanted) + "(" + std::string(*kind) + "); it has " + all;
  }
  return nullptr;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& types() {
  // Made on first use, so that types can be added while other globals are still being set up;
  // std::less<> lets find search by string_view without building a string.
  static std::map<std::string, const TypeInfo*, std::less<>> byName;
  return byName;
}
}  // namespace

// Keeps the address, so the listing must outlive its use here, as the statics of typeOf do; a
// second type of the same name takes the first one's place.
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
