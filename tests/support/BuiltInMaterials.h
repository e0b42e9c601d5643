#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "support/TempFolder.h"

namespace testing_support {

// Makes the built-in resources (the package in the folder, as the data path) hold these
// materials, each with the shader given and no properties.
inline void WriteBuiltInMaterials(TempFolder& folder, const std::vector<std::string>& paths,
                                  const std::string& shader = "UI/Default") {
    engine::BundleWriter writer(engine::BuiltInResources::kFileName);
    for (const std::string& p : paths)
        writer.AddMaterial(p, shader, nlohmann::json::object());
    folder.Write(engine::BuiltInResources::kFileName, *writer.Build());
    engine::Application::Get().dataPath = folder.Path();
    engine::BuiltInResources::Reset();
}

}  // namespace testing_support
