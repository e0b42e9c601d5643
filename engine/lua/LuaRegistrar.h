#pragma once
#include <string>
#include <vector>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaClasses.h"

namespace engine::lua {

// The registration protocol: modules, classes, static libraries and enumerations with their
// functions, variables and constants. Begin/end calls nest; every registered function carries its
// qualified name ("ClientFramework.LuaManager.DoFile") for the error texts.
//
//   Registrar r(L);
//   r.BeginModule(nullptr);                       // the global module
//   r.BeginModule("ClientFramework");
//   r.BeginClass<LuaManager, Component>("LuaManager");
//   r.Function("DoFile", &Wrap_DoFile);
//   r.Variable("Name", &Get_Name, nullptr);       // read-only
//   r.EndClass();
//   r.EndModule(); r.EndModule();
//
// Beginning a module whose name is taken in the parent opens the existing table (a class's own
// table, so nested classes and delegate constructors are reached as Class.Nested). A class whose
// base is registered later is linked when members are looked up.
class Registrar {
  public:
    explicit Registrar(lua_State* L) : L_(L) {}

    void BeginModule(const char* name);
    void EndModule();

    template <class T, class Base = void>
    void BeginClass(const std::string& name) {
        ClassInfo info;
        info.tag = ClassTag<T>();
        if constexpr (!std::is_void_v<Base>) {
            info.baseTag = ClassTag<Base>();
            info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        info.qualifiedName = Qualify(name);
        info.engineObject = std::is_base_of_v<Object, T>;
        RecordClassInfo(info, std::type_index(typeid(T)));
        BeginClassTable(name, info);
    }
    void EndClass();

    void BeginStaticLib(const std::string& name);
    void EndStaticLib();

    template <class E>
    void BeginEnum(const std::string& name) {
        // Known by its tag too, so that descriptions of members name the enumeration.
        ClassInfo info;
        info.tag = ClassTag<E>();
        info.qualifiedName = Qualify(name);
        RecordClassInfo(info, std::type_index(typeid(E)));
        BeginStaticLib(name);
    }
    // Adds an enumeration value (a read-only variable).
    void EnumValue(const std::string& name, double value) { Constant(name, value); }
    void EndEnum();

    void Function(const std::string& name, lua_CFunction fn);
    void Variable(const std::string& name, lua_CFunction getter, lua_CFunction setter);
    void Constant(const std::string& name, double value);
    // Stores the global value `global` under `name` in the open module.
    void GlobalAlias(const std::string& name, const char* global);

    // The qualified name of a member of the open class or module.
    std::string Qualify(const std::string& member) const;
    lua_State* L() const { return L_; }

  private:
    void BeginClassTable(const std::string& name, const ClassInfo& info);
    void OpenTable(const std::string& name);
    lua_State* L_;
    std::vector<std::string> path_;  // names of the open modules and classes below the global one
    std::vector<bool> named_;
};

// Installs the layer's shared class machinery (proxy cache, shared metamethods) in a state.
void InstallClassSupport(lua_State* L);

}  // namespace engine::lua
