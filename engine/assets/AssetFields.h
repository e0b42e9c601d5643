#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/world/ComponentRegistry.h"

namespace engine::fields {

// An asset a field holds, read from an asset reference ({"$asset": ...}) or null for none; written
// back as the reference it came from (null for one that code set), so a copy names the same asset.
template <class T>
std::shared_ptr<T> ReadAsset(const nlohmann::json& j, const std::string& field) {
    if (j.is_null()) return nullptr;
    if (!IsAssetReference(j))
        throw std::invalid_argument("\"" + field + "\" takes an asset reference {\"$asset\": {\"bundle\": B, \"name\": N}} or null");
    return AssetReferences::Resolve<T>(j);
}

template <class T>
nlohmann::json WriteAsset(const std::shared_ptr<T>& asset) {
    return AssetReferences::ReferenceOf(asset.get());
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
    f.read = [member, name](Component& c, const nlohmann::json& j) { static_cast<C&>(c).*member = ReadAsset<T>(j, name); };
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
    f.read = [set, name](Component& c, const nlohmann::json& j) { (static_cast<C&>(c).*set)(ReadAsset<T>(j, name)); };
    f.write = [get](const Component& c) { return WriteAsset((static_cast<const C&>(c).*get)()); };
    return f;
}

}  // namespace engine::fields
