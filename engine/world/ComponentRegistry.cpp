/*
 * Keeps component types in two indexes, a name map that owns the entries and a C++ type map that
 * points at them, and answers lookups over both. Field and method searches start at a type and
 * climb its base names through the registry, so a derived type's member hides one of the same name
 * further up. Reference scopes work apart from this, as a chain of live scopes whose innermost one
 * answers the static calls.
 */
#include "engine/world/ComponentRegistry.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

namespace {
// The innermost live scope; the ones around it are reached through outer_.
ReferenceScope* g_scope = nullptr;
}  // namespace

ReferenceScope::ReferenceScope(Resolve resolve, MakeRef make)
    : resolve_(std::move(resolve)), make_(std::move(make)), outer_(g_scope) {
    g_scope = this;
}
ReferenceScope::~ReferenceScope() {
    // Scopes must end in the reverse order of their making, or this would put an ended scope back
    // in charge.
    g_scope = outer_;
}
Object* ReferenceScope::ResolveRef(const nlohmann::json& ref) {
    // Only the innermost scope is asked: one made with an empty resolve gives null and does not
    // fall back to the scope around it.
    return g_scope && g_scope->resolve_ ? g_scope->resolve_(ref) : nullptr;
}
nlohmann::json ReferenceScope::RefTo(Object* target) {
    return g_scope && g_scope->make_ && target ? g_scope->make_(target) : nlohmann::json(nullptr);
}

const ComponentType* ComponentType::Base() const {
    // Null means either no base or a base name that is not registered yet.
    return baseName.empty() ? nullptr : ComponentRegistry::Get().Find(baseName);
}

const ComponentField* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* t = this; t; t = t->Base())
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const std::function<void(Component&)>* ComponentType::FindMethod(std::string_view method) const {
    // The result points into the type's own map, so it holds only until that type is registered
    // again, which clears the map.
    for (const ComponentType* t = this; t; t = t->Base())
        if (auto it = t->methods.find(method); it != t->methods.end()) return &it->second;
    return nullptr;
}

const std::function<void(Component&, const std::string&)>* ComponentType::FindStringMethod(
    std::string_view method) const {
    // Methods are kept apart by signature, so one name may exist in each of the three maps.
    for (const ComponentType* t = this; t; t = t->Base())
        if (auto it = t->stringMethods.find(method); it != t->stringMethods.end()) return &it->second;
    return nullptr;
}

const std::function<void(Component&, Object*)>* ComponentType::FindObjectMethod(
    std::string_view method) const {
    for (const ComponentType* t = this; t; t = t->Base())
        if (auto it = t->objectMethods.find(method); it != t->objectMethods.end()) return &it->second;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Entry(std::type_index cppType, const std::string& name) {
    if (auto it = byType_.find(cppType); it != byType_.end()) {
        // Re-registering (tests, or a named registration after an implicit one) renames in place.
        ComponentType* type = it->second;
        if (type->name != name) {
            // A map key cannot change in place, so the node is taken out and renamed. The extract
            // needs the old name, hence type->name changes after it.
            auto node = byName_.extract(type->name);
            node.key() = name;
            type->name = name;
            byName_.insert(std::move(node));
        }
        return *type;
    }
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->cppType = cppType;
    ComponentType* raw = type.get();
    byName_[name] = std::move(type);
    byType_[cppType] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& c) const {
    return Find(std::type_index(typeid(c)));
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    // Names come out in map order and include types without a factory, which NearestNames leaves
    // out.
    for (auto& [name, type] : byName_)
        names.push_back(name);
    return names;
}

namespace {

// The edit distance of two names, ignoring ASCII case.
size_t Distance(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // One row of the edit table: after pass i, row[j] is the distance from the first i characters
    // of a to the first j of b. "Mesh" against "mash" gives 1, for the one replaced letter.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The row is overwritten in place, so the previous row's value at j - 1 has to be carried
        // along here.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string ComponentRegistry::NearestNames(std::string_view name, size_t count) const {
    std::vector<std::pair<size_t, const std::string*>> ranked;
    for (auto& [known, type] : byName_)
        if (type->factory) ranked.emplace_back(Distance(name, known), &known);
    // A stable sort leaves names of equal distance in alphabetical map order, so the message is
    // the same each time.
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::string out;
    for (size_t i = 0; i < ranked.size() && i < count; ++i)
        out += (i ? ", " : "") + *ranked[i].second;
    return out;
}

std::string ComponentType::FieldNames() const {
    std::string out;
    // Names are not merged: a field that hides one of its base's appears twice.
    for (const ComponentType* t = this; t; t = t->Base())
        for (const ComponentField& f : t->fields)
            out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "none" : out;
}

}  // namespace engine
