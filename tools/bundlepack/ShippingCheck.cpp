#include "tools/bundlepack/ShippingCheck.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "config/json/VersionCompare.h"
#include "config/tables/ConfigTable.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/io/Files.h"

namespace bundlepack {
namespace {

namespace fs = std::filesystem;

// The client version the content's client-version file names, or "" when it has none.
std::string ContentVersion(const std::string& content) {
    auto bytes = engine::files::ReadBytes(content + "/" + ShippingCheck::kVersionFile);
    if (!bytes) return {};
    std::unique_ptr<ConfigTable> table = ConfigTableLoader::LoadTable(*bytes);
    const ConfigRow* row = table && table->RowCount() > 0 ? table->GetRowAt(0) : nullptr;
    return row ? row->Get<std::string>("version").value_or("") : std::string();
}

}  // namespace

ShippingCheck::ShippingCheck(const std::string& output, const std::string& platform) : platform_(platform) {
    auto bytes = engine::files::ReadBytes(output + "/server/" + platform + "/FileList.json");
    if (!bytes) return;
    nlohmann::json list = nlohmann::json::parse(*bytes, nullptr, false);
    if (!list.is_object()) return;
    hadPack_ = true;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->is_object() && it->contains("MD5") && (*it)["MD5"].is_string())
            lastMd5_[it.key()] = (*it)["MD5"].get<std::string>();
}

std::vector<std::string> ShippingCheck::Warnings(const std::string& content,
                                                 const engine::PackResult& result) const {
    std::vector<std::string> warnings;
    const std::string version = ContentVersion(content);
    if (version.empty()) return warnings;  // content without a client version: nothing to follow

    // The server lists' windows: where the version is the top of one, clients that have it do
    // not look for changes; above it, they are sent to install a new client.
    std::string topOf;  // the lists whose version_max the version reaches
    std::error_code ec;
    const fs::path launcher = fs::path(content) / "Launcher";
    for (auto it = fs::recursive_directory_iterator(launcher, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() != "server_list.json") continue;
        auto bytes = engine::files::ReadBytes(it->path().string());
        nlohmann::json list = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
        if (!list.is_object() || !list.contains("version_max") || !list["version_max"].is_string()) continue;
        const std::string max = list["version_max"].get<std::string>();
        const std::optional<int> order = VersionCompare::Compare(version, max, 3);
        const std::string file = fs::relative(it->path(), content, ec).string();
        if (!order || *order < 0) continue;
        if (*order == 0)
            topOf += (topOf.empty() ? "" : ", ") + file;
        else
            warnings.push_back("the client version " + version + " is above version_max " + max + " of " +
                               file + ": clients at " + max +
                               " do not look for it, and a client that reaches it is told " +
                               "to install a new client. Raise version_max to " + version);
    }

    // Changed bundles under an unchanged client version that is the top of a window.
    if (hadPack_ && !topOf.empty()) {
        std::set<std::string> changed;
        std::map<std::string, std::string> now;
        for (const engine::PackedBundle& b : result.bundles)
            now[b.name] = b.MD5;
        for (const auto& [name, md5] : now) {
            auto last = lastMd5_.find(name);
            if (last == lastMd5_.end() || last->second != md5) changed.insert(name);
        }
        for (const auto& [name, md5] : lastMd5_)
            if (!now.count(name)) changed.insert(name);
        // The manifest changes with any bundle; the version bundle is the one that must change.
        changed.erase(platform_);
        const bool versionChanged = changed.erase(kVersionBundle) > 0;
        if (!changed.empty() && !versionChanged) {
            std::string names;
            for (const std::string& n : changed)
                names += (names.empty() ? "" : ", ") + n;
            warnings.insert(
                warnings.begin(),
                "since the last pack " + names + " changed but the client version " + version +
                    " did not, and it is version_max of " + topOf +
                    ": clients that have the last pack do not look for changes. Raise the version in " +
                    kVersionFile + " and version_max with it (docs/shipping-content.md)");
        }
    }
    return warnings;
}

}  // namespace bundlepack
