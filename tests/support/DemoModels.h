#pragma once
// The demo content's models bundle, "models.vbdl", built from its files as the packer builds it
// (the characters' models, their textures with their settings and their materials) and opened,
// for tests that instantiate the demo's actor templates.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/io/Files.h"

namespace testing_support {

inline std::string DemoContentFile(const std::string& path) {
    std::optional<std::string> bytes =
        engine::files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/" + path);
    return bytes ? *bytes : std::string();
}

// None when a file is missing or the bundle does not build; the open one when it is open.
inline engine::AssetBundle* OpenDemoModels() {
    if (engine::AssetBundle* open = engine::AssetBundle::Find("models.vbdl")) return open;
    engine::BundleWriter w("models.vbdl");
    for (const std::string m : {"hero", "enemy"}) {
        w.AddModel(m, DemoContentFile("models.vbdl/" + m + ".glb"));
        w.AddTexture(
            m, DemoContentFile("models.vbdl/" + m + ".png"),
            nlohmann::json::parse(DemoContentFile("models.vbdl/" + m + ".texture.json"), nullptr, false));
    }
    for (const std::string m : {"Hero_Body", "Enemy_Body"})
        w.AddMaterial(
            m, nlohmann::json::parse(DemoContentFile("models.vbdl/" + m + ".mat.json"), nullptr, false));
    std::optional<std::string> bytes = w.Build();
    return bytes ? engine::AssetBundle::OpenBytes(std::move(*bytes)) : nullptr;
}

}  // namespace testing_support
