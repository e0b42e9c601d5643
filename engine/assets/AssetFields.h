#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"

namespace engine::fields {

// An asset a field holds, read from an asset reference ({"$asset": ...}) or null for none; written
// back as the reference it came from (null for one that code set); a copy of a live object holds
// the same asset (AssetCopyScope), whatever it came from.
template <class T>
std::shared_ptr<T> ReadAsset(const nlohmann::json& j, const std::string& field) {
    if (j.is_null()) return nullptr;
    if (!IsAssetReference(j))
        throw std::invalid_argument(
            "\"" + field + "\" takes an asset reference {\"$asset\": {\"bundle\": B, \"name\": N}} or null");
    return AssetReferences::Resolve<T>(j);
}

template <class T>
nlohmann::json WriteAsset(const std::shared_ptr<T>& asset) {
    return AssetReferences::Write(std::const_pointer_cast<std::remove_const_t<T>>(asset));
}

// A list of them: an array of references (null entries are none); written back as null when one
// of them came from no reference.
template <class T>
std::vector<std::shared_ptr<T>> ReadAssetList(const nlohmann::json& j, const std::string& field) {
    std::vector<std::shared_ptr<T>> out;
    if (!j.is_array()) throw std::invalid_argument("\"" + field + "\" takes a list of asset references");
    for (const nlohmann::json& item : j)
        out.push_back(ReadAsset<T>(item, field));
    return out;
}

template <class T>
nlohmann::json WriteAssetList(const std::vector<std::shared_ptr<T>>& list) {
    if (list.empty()) return nullptr;
    nlohmann::json out = nlohmann::json::array();
    for (const auto& a : list) {
        nlohmann::json ref = WriteAsset(a);
        if (ref.is_null() && a) return nullptr;
        out.push_back(std::move(ref));
    }
    return out;
}

// A field of a shared_ptr member named by reference.
template <class T, class C>
ComponentField AssetMember(std::string name, std::shared_ptr<T> C::*member) {
    ComponentField f;
    f.name = name;
    f.read = [member, name](Component& c, const nlohmann::json& j) {
        static_cast<C&>(c).*member = ReadAsset<T>(j, name);
    };
    f.write = [member](const Component& c) { return WriteAsset(static_cast<const C&>(c).*member); };
    return f;
}

template <class T, class C>
ComponentField AssetListMember(std::string name, std::vector<std::shared_ptr<T>> C::*member) {
    ComponentField f;
    f.name = name;
    f.read = [member, name](Component& c, const nlohmann::json& j) {
        if (!j.is_null()) static_cast<C&>(c).*member = ReadAssetList<T>(j, name);
    };
    f.write = [member](const Component& c) { return WriteAssetList(static_cast<const C&>(c).*member); };
    return f;
}

// A field of a getter and setter pair named by reference.
template <class T, class C>
ComponentField AssetProperty(std::string name, const std::shared_ptr<T>& (C::*get)() const,
                             void (C::*set)(std::shared_ptr<T>)) {
    ComponentField f;
    f.name = name;
    f.read = [set, name](Component& c, const nlohmann::json& j) {
        (static_cast<C&>(c).*set)(ReadAsset<T>(j, name));
    };
    f.write = [get](const Component& c) { return WriteAsset((static_cast<const C&>(c).*get)()); };
    return f;
}

// An asset inside a record (a row of a list), read and written as an asset field is.
template <class R, class T>
Record<R>& AssetField(Record<R>& record, std::string key, std::shared_ptr<T> R::*member) {
    return record.Field(
        key, member, [key](const nlohmann::json& j) { return ReadAsset<T>(j, key); },
        [](const std::shared_ptr<T>& asset) { return WriteAsset(asset); });
}

// A template a component copies, kept as a handle: an object of the same document ({"$ref": id}; a
// copy of the tree takes the object's copy) or a template asset ({"$asset": ...}), which `held`
// keeps while the component holds it (the handle alone would let the unused-asset sweep take it).
inline void ReadTemplate(const nlohmann::json& j, Handle<Object>& handle, std::shared_ptr<Object>& held,
                         const std::string& field) {
    if (IsAssetReference(j)) {
        std::shared_ptr<Object> asset = ReadAsset<JsonAsset>(j, field);
        handle.Reset(asset.get());
        held = std::move(asset);
        return;
    }
    Read(j, handle);
    held.reset();
}
inline nlohmann::json WriteTemplate(const Handle<Object>& handle, const std::shared_ptr<Object>& held) {
    Object* target = handle.Get();
    if (target && target == held.get()) return AssetReferences::Write(held);
    return ReferenceScope::RefTo(target);
}

template <class C>
ComponentField TemplateMember(std::string name, Handle<Object> C::*member, std::shared_ptr<Object> C::*held) {
    ComponentField f;
    f.name = name;
    f.read = [member, held, name](Component& c, const nlohmann::json& j) {
        auto& self = static_cast<C&>(c);
        ReadTemplate(j, self.*member, self.*held, name);
    };
    f.write = [member, held](const Component& c) {
        const auto& self = static_cast<const C&>(c);
        return WriteTemplate(self.*member, self.*held);
    };
    return f;
}

// The same inside a record.
template <class R>
Record<R>& TemplateField(Record<R>& record, std::string key, Handle<Object> R::*member,
                         std::shared_ptr<Object> R::*held) {
    return record.Field(
        key, [member, held, key](const nlohmann::json& j, R& r) { ReadTemplate(j, r.*member, r.*held, key); },
        [member, held](const R& r) { return WriteTemplate(r.*member, r.*held); });
}

}  // namespace engine::fields
