#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, in drawing order: renderers and canvases of a later layer draw over
// those of an earlier one, whatever their order within the layer. Each layer has a unique id that
// never changes and a value (its place in the list). "Default" (id 0) and "TopLayer" are defined
// from the start; more are appended with Define.
class SortingLayers {
  public:
    // The id of a newly defined layer, or of the existing one of that name.
    static int Define(const std::string& name);
    // -1 for an unknown name.
    static int IdOf(std::string_view name);
    // "" for an unknown id.
    static std::string NameOf(int id);
    // The drawing place of a layer (0 for the first); an unknown id counts as "Default".
    static int ValueOf(int id);
    static bool IsValid(int id);
    // The layer names in drawing order.
    static std::vector<std::string> Names();
};

}  // namespace engine
