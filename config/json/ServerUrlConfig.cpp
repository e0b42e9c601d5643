/*
 * Reads the package-address list and finds the entry for the running application. _Parse rebuilds
 * the entries from a JSON array, and FindServerUrl passes them to the lookup that PackageConfig
 * provides, with the application identifier.
 */
#include "config/json/ServerUrlConfig.h"

#include <stdexcept>

#include "config/json/PackageConfig.h"
#include "config/tables/ConfigConvert.h"
#include "config/tables/JsonFields.h"
#include "engine/app/Application.h"

ServerUrlConfig& ServerUrlConfig::Instance() {
    static ServerUrlConfig instance;
    return instance;
}

const ServerUrlConfig::ServerUrlEntry* ServerUrlConfig::FindServerUrl() const {
    // The result points into entries, so it must not be kept across a reload or a change to that
    // vector.
    return PackageConfig::FindByPackageKeys(entries, engine::Application::Get().identifier,
                                            &ServerUrlEntry::ids);
}

void ServerUrlConfig::_Parse(Kind, const ConfigJson* document) {
    entries.clear();
    if (!document || !document->is_array())
        throw std::runtime_error("[ServerUrlConfig]the document is not an array");
    for (const ConfigJson& element : *document) {
        const ConfigJson& object = JsonFields::AsObject(element, "package address entry");
        const ConfigJson* surl = JsonFields::Find(object, "surl");
        // Entries without an address are skipped before their ids are required, so such an entry
        // may lack ids without failing the load.
        if (!surl) continue;
        ServerUrlEntry entry;
        entry.surl = ConfigConvert::ToText(*surl).value_or("");
        // The set drops repeated keys within one entry.
        for (std::string& key : JsonFields::RequireStrings(object, "ids"))
            entry.ids.insert(std::move(key));
        entries.push_back(std::move(entry));
    }
}
