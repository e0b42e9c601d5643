#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/json/JsonConfigBase.h"

// The package list ("package.json"): which package id each application package identifier has.
// Loaded as a list of values into a new instance for one lookup.
class PackageConfig : public JsonConfigBase {
  public:
    struct PackageEntry {
        int32_t id = 0;
        std::optional<std::string> name;
        // Package keys: an identifier, or an identifier, "@" and the package's version code.
        std::unordered_set<std::string> packages;
    };

    std::vector<PackageEntry> entries;

    // The entry for the identifier: first by the identifier with "@" and the installed package's
    // version code, then by the bare identifier; none when neither is listed.
    const PackageEntry* FindPackage(const std::string& identifier) const;

    // The two keys a package is looked up by, in order.
    static std::vector<std::string> PackageKeys(const std::string& identifier);
    // The first entry, in file order, whose key set holds the first key; else the first that holds
    // the second; else none.
    template <typename Entry>
    static const Entry* FindByPackageKeys(const std::vector<Entry>& entries, const std::string& identifier,
                                          std::unordered_set<std::string> Entry::*keys) {
        for (const std::string& key : PackageKeys(identifier)) {
            for (const Entry& entry : entries) {
                if ((entry.*keys).count(key)) return &entry;
            }
        }
        return nullptr;
    }

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;
};
