/*
 * Reads the package list and finds the entry for an application identifier, preferring one listed
 * for the installed version code over one listed for the identifier alone.
 */
#include "config/json/PackageConfig.h"

#include <stdexcept>

#include "config/tables/JsonFields.h"
#include "engine/app/Application.h"

std::vector<std::string> PackageConfig::PackageKeys(const std::string& identifier) {
    // The order sets the preference: "demo" at version code 7 gives "demo@7", then "demo".
    return {identifier + "@" + std::to_string(engine::Application::Get().versionCode), identifier};
}

const PackageConfig::PackageEntry* PackageConfig::FindPackage(const std::string& identifier) const {
    return FindByPackageKeys(entries, identifier, &PackageEntry::packages);
}

void PackageConfig::_Parse(Kind, const ConfigJson* document) {
    // Cleared first and filled entry by entry, so a load that fails midway keeps the entries read
    // before the failure.
    entries.clear();
    if (!document || !document->is_array())
        throw std::runtime_error("[PackageConfig]the document is not an array");
    for (const ConfigJson& element : *document) {
        const ConfigJson& object = JsonFields::AsObject(element, "package entry");
        PackageEntry entry;
        entry.id = JsonFields::RequireInt(object, "id");
        entry.name = JsonFields::OptionalString(object, "name");
        for (std::string& key : JsonFields::RequireStrings(object, "packages"))
            entry.packages.insert(std::move(key));
        entries.push_back(std::move(entry));
    }
}
