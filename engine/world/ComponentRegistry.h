#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/world/Component.h"

namespace engine {

// While a template or a copy applies settings, the references inside a setting's value (a
// control's stored listeners name their targets as {"$ref": id}) are resolved through the innermost
// scope, and a setting written for a copy turns its targets into references through it. Outside a
// scope a reference resolves to none and a target writes as null.
class ReferenceScope {
  public:
    // Resolve may throw for a reference that names nothing (a check of a document does).
    using Resolve = std::function<Object*(const nlohmann::json& ref)>;
    using MakeRef = std::function<nlohmann::json(Object* target)>;
    ReferenceScope(Resolve resolve, MakeRef make);
    ~ReferenceScope();
    ReferenceScope(const ReferenceScope&) = delete;
    ReferenceScope& operator=(const ReferenceScope&) = delete;

    static Object* ResolveRef(const nlohmann::json& ref);
    static nlohmann::json RefTo(Object* target);

  private:
    Resolve resolve_;
    MakeRef make_;
    ReferenceScope* outer_;
};

// A serialised setting of a component type: how a template's JSON value is applied to a live
// component and read back from one. A reference field points at another object or component of
// the same tree instead: readRef takes the target (false when it is of the wrong type), writeRef
// gives the current target; instantiation maps targets inside the copied tree to their copies.
struct ComponentField {
    std::string name;
    std::function<void(Component&, const nlohmann::json&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<bool(Component&, Object*)> readRef;
    std::function<Object*(const Component&)> writeRef;

    bool IsReference() const { return static_cast<bool>(readRef); }
};

// What the layer knows of a component type by name: how to make one, its base (for queries by a
// base type's name), its execution order, its serialised fields and its named methods.
struct ComponentType {
    std::string name;
    std::string baseName;  // resolved lazily, so a base may be registered after its derived types
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;  // none for abstract types
    std::function<bool(const Component&)> isInstance;
    uint8_t frameHooks = kAllFrameHooks;  // the frame hooks the type overrides
    int executionOrder = 0;
    std::vector<ComponentField> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
    std::map<std::string, std::function<void(Component&, const std::string&)>, std::less<>> stringMethods;
    std::map<std::string, std::function<void(Component&, Object*)>, std::less<>> objectMethods;

    const ComponentType* Base() const;
    const ComponentField* FindField(std::string_view field) const;  // own fields, then the base's
    // Its fields' names and its bases', in that order, for messages ("none" when it has none).
    std::string FieldNames() const;
    // The method of that name on this type or its bases; none when absent.
    const std::function<void(Component&)>* FindMethod(std::string_view method) const;
    const std::function<void(Component&, const std::string&)>* FindStringMethod(
        std::string_view method) const;
    const std::function<void(Component&, Object*)>* FindObjectMethod(std::string_view method) const;
};

template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
    ComponentTypeBuilder& Base(std::string baseName) {
        type_.baseName = std::move(baseName);
        return *this;
    }
    // A type that is found by name but never added by name (an object's own transform).
    ComponentTypeBuilder& NotAddable() {
        type_.factory = nullptr;
        return *this;
    }
    ComponentTypeBuilder& Order(int executionOrder) {
        type_.executionOrder = executionOrder;
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*fn)()) {
        type_.methods[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        type_.stringMethods[std::move(name)] = [fn](Component& c, const std::string& s) {
            (static_cast<T&>(c).*fn)(s);
        };
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*fn)(Object*)) {
        type_.objectMethods[std::move(name)] = [fn](Component& c, Object* o) { (static_cast<T&>(c).*fn)(o); };
        return *this;
    }
    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        type_.fields.push_back(
            {std::move(name),
             [member](Component& c, const nlohmann::json& j) { j.get_to(static_cast<T&>(c).*member); },
             [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); },
             {},
             {}});
        return *this;
    }
    // A reference to an object or component of the same tree, held as a handle.
    template <class U>
    ComponentTypeBuilder& Ref(std::string name, Handle<U> T::*member) {
        ComponentField f;
        f.name = std::move(name);
        f.readRef = [member](Component& c, Object* target) {
            U* typed = dynamic_cast<U*>(target);
            if (target && !typed) return false;
            (static_cast<T&>(c).*member).Reset(typed);
            return true;
        };
        f.writeRef = [member](const Component& c) -> Object* {
            return (static_cast<const T&>(c).*member).Get();
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }
    ComponentTypeBuilder& Field(ComponentField field) {
        type_.fields.push_back(std::move(field));
        return *this;
    }

  private:
    ComponentType& type_;
};

// The process-wide registry of component types. Types are registered explicitly by each library's
// registration function (static registrars would be dropped from static libraries); a type that is
// added by C++ type without registration gets an unnamed entry so that queries still work.
class ComponentRegistry {
  public:
    static ComponentRegistry& Get();

    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        ComponentType& type = Entry(typeid(T), name);
        // A registration is the whole definition: registering again starts from a clean entry.
        type.baseName.clear();
        type.executionOrder = 0;
        type.fields.clear();
        type.methods.clear();
        type.stringMethods.clear();
        type.objectMethods.clear();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.factory = [] { return std::unique_ptr<Component>(new T()); };
        }
        type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        type.frameHooks = FrameHooksOf<T>();
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered type of a live component: its exact C++ type, else none.
    const ComponentType* TypeOf(const Component& c) const;
    std::vector<std::string> Names() const;
    // The names of the addable types nearest to a name that is none (a misspelling), nearest
    // first, for messages: "MeshRenderer, SkinnedMeshRenderer, ...".
    std::string NearestNames(std::string_view name, size_t count = 5) const;

  private:
    ComponentType& Entry(std::type_index cppType, const std::string& name);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
