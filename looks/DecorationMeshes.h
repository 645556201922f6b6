#pragma once
// The shapes of a level's decorations, one unit across, standing on y = 0 (DecorationTemplate.h
// names them; the looks scale them to the template's size):
//   tuft     a clump of seven grass blades leaning outward, seen from either side
//   tile     a flat octagonal stepping stone just above the floor
//   sparkle  a flat four-pointed star just above the floor, for a glowing material
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace decoration_meshes {

// The shape named `shape`, or null for a name that is none of the above.
std::unique_ptr<engine::Mesh> make(std::string_view shape);
bool isShape(std::string_view shape);

}  // namespace decoration_meshes
