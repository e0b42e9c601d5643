#pragma once
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace engine::lua {
class ScriptTypeTable;
}

// A library's face to the client: its name as the build lists it and the routines by which it
// joins (its services, its component types, its script registrations), each null where the
// library has none. Every library defines its one face, k<Name>Library, in "<Lib>Library.cpp";
// boot keeps the ordered list of faces.
struct ClientLibrary {
    std::string_view name;
    void (*installServices)() = nullptr;
    void (*registerComponents)(engine::ComponentRegistry&) = nullptr;
    void (*addWraps)(engine::lua::ScriptTypeTable&) = nullptr;
};
