#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"

// Content written file by file, packed with the real packer (as the client's build packs its
// content, every component type known) and its bundles opened from the server folder, as the
// client opens them; everything opened is closed again at the end.
class PackedContent {
  public:
    ~PackedContent() {
        engine::AssetBundle::UnloadAll(true);
        engine::AssetRegistry::Reset();
    }
    void Write(const std::string& path, const std::string& bytes) { source_.Write(path, bytes); }
    void Write(const std::string& path, const nlohmann::json& doc) { source_.Write(path, doc.dump(1)); }
    // The packer's refusal (empty when the content packs).
    std::string Pack() {
        engine::PackOptions options{source_.Path(), output_ / "out"};
        options.everyComponentTypeKnown = true;
        engine::PackResult result = engine::BundlePacker::Pack(options);
        return result.ok ? std::string() : result.error;
    }
    // The bundle as packed, opened; none (a test failure) when it is not there.
    engine::AssetBundle* Open(const std::string& bundle) {
        engine::AssetBundle* b = engine::AssetBundle::OpenFile(output_ / ("out/server/Android/" + bundle));
        EXPECT_NE(b, nullptr) << bundle;
        return b;
    }
    // The package folder the pack wrote (the built-in resources and scenes).
    std::string Package() const { return output_ / "out/package"; }

    static nlohmann::json Ref(const std::string& bundle, const std::string& name) {
        return {{"$asset", {{"bundle", bundle}, {"name", name}}}};
    }

  private:
    TempFolder source_, output_;
};
