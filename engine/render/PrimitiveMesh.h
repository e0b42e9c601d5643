#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mesh;

// The built-in shapes that content names by their mesh filter's "mesh" setting, made once in code
// and shared by every filter that names them, with normals and texture coordinates, centred on
// their object's origin, one unit across:
// - "Cube": side 1, each face its own four vertices (flat faces);
// - "Plane": 1 x 1 in the xz plane, facing up (+y);
// - "Quad": 1 x 1 in the xy plane, facing back (-z), towards a camera that looks along +z;
// - "Sphere": diameter 1;
// - "Capsule": along y, height 2 and diameter 1 (a body standing on y = -1).
// Names are matched exactly (the names in files are the program's own words, not the user's).
class PrimitiveMesh {
  public:
    // The shared mesh of that name; none for a name that is no built-in shape.
    static std::shared_ptr<Mesh> Find(std::string_view name);
    // The built-in names, in the order above.
    static const std::vector<std::string>& Names();
    // The shape's name when the mesh is one of the shared built-in shapes (not a copy of one),
    // "" otherwise.
    static std::string NameOf(const Mesh* mesh);
};

}  // namespace engine
