#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A place in a document being loaded: its parent place and one step down (a key or a list
// index). Loading walks every object, component and field, nearly always without fault, so
// the place is put into words (a JSON pointer) only when a problem is reported there.
// A place refers to its parent and to its key's text without owning them: both must
// outlive it (the parent on the stack above it, keys in the document being read).
class LoadPlace {
public:
  // The whole document ("").
  LoadPlace() = default;
  LoadPlace(const LoadPlace& parent, std::string_view key) : parent_(&parent), key_(key) {}
  LoadPlace(const LoadPlace& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

  // The JSON pointer of this place, such as /objects/2/components/0/speed.
  std::string pointer() const;

private:
  const LoadPlace* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace engine
