#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/packer/BundlePacker.h"

namespace bundlepack {

// What a pack means for the clients that have the last one. A client looks for changed bundles
// only while its client version is below the server list's version_max, and takes the content's
// version with them: when the content's version is version_max, changed content reaches clients
// that have the last pack only with the version raised, and version_max with it (a client above
// the window is told to install a new client). The rules are in docs/shipping-content.md.
class ShippingCheck {
  public:
    // The client-version bundle and the file in it that holds the version.
    static constexpr const char* kVersionBundle = "lua/lua_config_client.bndl";
    static constexpr const char* kVersionFile = "lua/lua_config_client.bndl/client.json.bytes";

    // Reads the last pack's file list in OUTPUT, before the pack replaces it.
    ShippingCheck(const std::string& output, const std::string& platform);

    // Warnings about the pack just made from CONTENT (empty when there is nothing to say).
    std::vector<std::string> Warnings(const std::string& content, const engine::PackResult& result) const;

  private:
    std::string platform_;
    bool hadPack_ = false;
    std::map<std::string, std::string> lastMd5_;  // bundle name -> MD5 of the last pack
};

}  // namespace bundlepack
