#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"

namespace pool_test {

// A template asset of one object with one child, named after the asset.
inline std::unique_ptr<engine::JsonAsset> CellTemplate(const std::string& name = "Cell") {
    nlohmann::json doc = {{"format", 1},
                          {"root", {{"name", "root"}, {"children", nlohmann::json::array({{{"name", "child"}}})}}}};
    return std::make_unique<engine::JsonAsset>(engine::AssetKind::Template, name, doc);
}

}  // namespace pool_test
