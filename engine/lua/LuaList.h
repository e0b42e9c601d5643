#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/text/Format.h"

namespace engine::lua {

// The list classes of scripts (System.Collections.Generic.List_int, ...): a native list of T held
// as std::shared_ptr<std::vector<T>> by its owner crosses as the list itself (LuaWrap.h), so a
// script and its owner see one list. Scripts index it from 0, as the game's scripts expect:
//
//   local urls = Client.LoginUrls
//   for i = 0, urls.Count - 1 do print(urls[i]) end
//   urls:Add("http://...")
//
// An index outside 0 .. Count - 1 is a script error.
namespace list_detail {

template <class T>
using List = std::vector<T>;

inline size_t CheckIndex(size_t size, int32_t index, bool insert = false) {
    const size_t limit = insert ? size + 1 : size;
    if (index < 0 || static_cast<size_t>(index) >= limit)
        throw ScriptError(Format("index {0} is out of range of a list of {1}", {index, size}));
    return static_cast<size_t>(index);
}

template <class T>
struct Members {
    static std::shared_ptr<List<T>> New() { return std::make_shared<List<T>>(); }
    static int32_t Count(List<T>* l) { return static_cast<int32_t>(l->size()); }
    static List<T>* This(List<T>* l) { return l; }
    static T Get(List<T>& l, int32_t i) { return l[CheckIndex(l.size(), i)]; }
    static void Set(List<T>& l, int32_t i, T v) { l[CheckIndex(l.size(), i)] = std::move(v); }
    static void Add(List<T>& l, T v) { l.push_back(std::move(v)); }
    static void Insert(List<T>& l, int32_t i, T v) {
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(CheckIndex(l.size(), i, true)), std::move(v));
    }
    static void RemoveAt(List<T>& l, int32_t i) {
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(CheckIndex(l.size(), i)));
    }
    static int32_t IndexOf(List<T>& l, T v) {
        auto it = std::find(l.begin(), l.end(), v);
        return it == l.end() ? -1 : static_cast<int32_t>(it - l.begin());
    }
    static bool Contains(List<T>& l, T v) { return IndexOf(l, std::move(v)) >= 0; }
    // Removes the first element equal to v; false when there is none.
    static bool Remove(List<T>& l, T v) {
        int32_t i = IndexOf(l, std::move(v));
        if (i < 0) return false;
        l.erase(l.begin() + i);
        return true;
    }
    static void Clear(List<T>& l) { l.clear(); }
};

}  // namespace list_detail

// Registers the list class of T under `name` in the open module. The indexer is `.geti`/`.seti`
// (what `list[i]` and `list[i] = v` call) and again `get_Item`/`set_Item`; `this` gives the list
// itself, as the indexer object.
template <class T>
void ListWrap(Registrar& r, const std::string& name) {
    using M = list_detail::Members<T>;
    r.BeginClass<std::vector<T>>(name);
    r.Function("Add", Function<&M::Add>);
    r.Function("Clear", Function<&M::Clear>);
    r.Function("Contains", Function<&M::Contains>);
    r.Function("IndexOf", Function<&M::IndexOf>);
    r.Function("Insert", Function<&M::Insert>);
    r.Function("Remove", Function<&M::Remove>);
    r.Function("RemoveAt", Function<&M::RemoveAt>);
    r.Function("get_Item", Function<&M::Get>);
    r.Function("set_Item", Function<&M::Set>);
    r.Function(".geti", Function<&M::Get>);
    r.Function(".seti", Function<&M::Set>);
    r.Function("New", Function<&M::New>);
    r.Variable("Count", Getter<&M::Count>, nullptr);
    r.Variable("this", Getter<&M::This>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
