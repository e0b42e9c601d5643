#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::lua {

class Registrar;

// The registration routines one library offers, each under its qualified script name
// ("LanguageMgr", "LanguageMgr.Config", "ZarvoEngine.SceneObject", "System.Action"). A library
// fills the table from one "<Library>Wraps.cpp" file; the module tree decides the order.
class ScriptTypeTable {
  public:
    using Routine = std::function<void(Registrar&)>;

    // A name offered twice keeps the later routine.
    void Add(std::string qualifiedName, Routine routine);
    const Routine* Find(std::string_view qualifiedName) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return routines_.size(); }

  private:
    std::map<std::string, Routine, std::less<>> routines_;
};

// A node of the module tree: the registrations of the module in their order (names relative to
// the module), then its sub-modules. The global module has no name.
struct ScriptModule {
    std::string name;
    std::vector<std::string> entries;
    std::vector<ScriptModule> modules;
};

// Registers the tree in order: each module is begun, its entries found in the table run, its
// sub-modules follow, and it is ended. Entries no library offers yet are passed over and, when
// asked for, listed in `missing`; `placed` receives every qualified name that ran.
void RegisterModuleTree(Registrar& r, const ScriptModule& root, const ScriptTypeTable& types,
                        std::vector<std::string>* placed = nullptr,
                        std::vector<std::string>* missing = nullptr);

}  // namespace engine::lua
