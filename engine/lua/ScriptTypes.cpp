/*
 * Keeps registration routines by qualified name and walks a module tree depth first to run them on
 * the Registrar. The tree fixes the order and the table just answers lookups, so both must spell a
 * name the same way for its routine to run.
 */
#include "engine/lua/ScriptTypes.h"

#include "engine/lua/LuaRegistrar.h"

namespace engine::lua {

void ScriptTypeTable::Add(std::string qualifiedName, Routine routine) {
    routines_[std::move(qualifiedName)] = std::move(routine);
}

const ScriptTypeTable::Routine* ScriptTypeTable::Find(std::string_view qualifiedName) const {
    auto it = routines_.find(qualifiedName);
    return it == routines_.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptTypeTable::Names() const {
    std::vector<std::string> out;
    out.reserve(routines_.size());
    for (auto& [name, routine] : routines_)
        out.push_back(name);
    return out;
}

namespace {
void RegisterModule(Registrar& r, const ScriptModule& m, const std::string& prefix,
                    const ScriptTypeTable& types, std::vector<std::string>* placed,
                    std::vector<std::string>* missing) {
    r.BeginModule(m.name.empty() ? nullptr : m.name.c_str());
    // The qualified name grows with each named level: module "LanguageMgr" under the nameless root
    // gives the path "LanguageMgr.", so its entry "Config" is looked up as "LanguageMgr.Config". A
    // nameless module adds neither name nor dot.
    const std::string path = m.name.empty() ? prefix : prefix + m.name + ".";
    for (const std::string& entry : m.entries) {
        std::string qualified = path + entry;
        if (const auto* routine = types.Find(qualified)) {
            (*routine)(r);
            if (placed) placed->push_back(std::move(qualified));
        } else if (missing) {
            missing->push_back(std::move(qualified));
        }
    }
    for (const ScriptModule& sub : m.modules)
        RegisterModule(r, sub, path, types, placed, missing);
    r.EndModule();
}
}  // namespace

void RegisterModuleTree(Registrar& r, const ScriptModule& root, const ScriptTypeTable& types,
                        std::vector<std::string>* placed, std::vector<std::string>* missing) {
    RegisterModule(r, root, "", types, placed, missing);
}

}  // namespace engine::lua
