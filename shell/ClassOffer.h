#pragma once
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

namespace shell {

// One class of a library as the client joins it, made beside the class (in its wrap file) at
// namespace scope: `addWraps` offers what scripts see of it by qualified name (the module tree
// places it), `registerComponents` its component types with their template fields; either may be
// null. The library's face walks its own offers, so a new class is its own files and its line in
// the module tree. Programs of static libraries link every member of them (client_program in
// cmake/ClientTargets.cmake), so no offer is left out.
class ClassOffer {
  public:
    using AddWraps = void (*)(engine::lua::ScriptTypeTable&);
    using RegisterComponents = void (*)(engine::ComponentRegistry&);
    ClassOffer(std::string_view library, AddWraps addWraps, RegisterComponents registerComponents);
    // A class that scripts see under one qualified name, registered by `wrap`.
    ClassOffer(std::string_view library, const char* scriptName, void (*wrap)(engine::lua::Registrar&),
               RegisterComponents registerComponents);
    ClassOffer(const ClassOffer&) = delete;
    ClassOffer& operator=(const ClassOffer&) = delete;
};

// What the offers of `library` give scripts, and their component types.
void AddOfferedWraps(std::string_view library, engine::lua::ScriptTypeTable& types);
void RegisterOfferedComponents(std::string_view library, engine::ComponentRegistry& registry);

}  // namespace shell
