/*
 * Reads a layer mask from designer data, building it in a local first so that the caller's mask
 * changes only once the whole input has been accepted.
 */
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FieldTraits<LayerMask>::read(LayerMask& out, const Json& v, DataReader& reader, const std::string& where) {
  if (v.is_array()) {
    LayerMask mask;
    for (std::size_t i = 0; i < v.size(); ++i) {
      int layer = 0;
      const std::string at = where + "/" + std::to_string(i);
      if (!FieldTraits<int>::read(layer, v[i], reader, at)) return false;
      if (layer < 0 || layer > 31) {
        reader.problem(at, "layer " + std::to_string(layer) + " is not in 0-31");
        return false;
      }
      // The list [0, 8] gives 1 + 256 = 257; a repeated layer changes nothing, and an empty list
      // gives no layers.
      mask = mask.with(layer);
    }
    out = mask;
    return true;
  }
  std::uint32_t bits = 0;
  if (!FieldTraits<std::uint32_t>::read(bits, v, reader, where)) return false;
  out.bits = bits;
  return true;
}

}  // namespace engine
