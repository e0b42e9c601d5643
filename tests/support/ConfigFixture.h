#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "config/ConfigPorts.h"
#include "config/json/Client.h"
#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "shell/Port.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "support/TempFolder.h"

// The SDK bridge's channels as the configuration tests set them.
class FakeClientEnvironment : public SdkChannelPort {
  public:
    int32_t sdkChannel = 0;
    int32_t baseChannel = 0;
    int32_t GetSDKChannel() override { return sdkChannel; }
    int32_t GetBaseChannel() override { return baseChannel; }
};
inline void SetClientEnvironment(std::shared_ptr<FakeClientEnvironment> environment) {
    shell::Port<SdkChannelPort>::Set(std::move(environment));
}

// The package customisation's splash notice: a "PkgCustomCfg.json" in the package's built-in
// folder below packageFolder, read afresh.
inline void WritePackageSplash(const std::string& packageFolder, const std::string& text) {
    auto& app = engine::Application::Get();
    app.streamingAssetsPath = packageFolder + "/assets";
    engine::files::CreateFolders(app.streamingAssetsPath);
    engine::files::WriteAtomic(app.streamingAssetsPath + "/PkgCustomCfg.json",
                               nlohmann::json{{"splashCopyRight", text}}.dump());
    PackageCustomSystem::PackageCustomCfgMgr::ResetInstance();
}

// Captures the log, gives the client a fake environment and a package whose built-in resources
// hold "ClientConfig", and puts every class-wide setting back afterwards.
class ConfigFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        environment = std::make_shared<FakeClientEnvironment>();
        SetClientEnvironment(environment);
        savedDataPath = engine::Application::Get().dataPath;
        savedAssetsPath = engine::Application::Get().streamingAssetsPath;
        engine::Application::Get().dataPath = builtin.Path();
        engine::BuiltInResources::Reset();
        Client::ClearCache();
    }
    void TearDown() override {
        SetClientEnvironment(nullptr);
        engine::Application::Get().streamingAssetsPath = savedAssetsPath;
        PackageCustomSystem::PackageCustomCfgMgr::ResetInstance();
        engine::Application::Get().dataPath = savedDataPath;
        engine::BuiltInResources::Reset();
        Client::ClearCache();
        Client::Version = "1.0.0.1";
        Client::groupSuffix = 0;
    }
    // Packs the package's built-in resources with "ClientConfig" as the given record.
    void WriteClientConfig(const std::string& json) {
        engine::BundleWriter writer(engine::BuiltInResources::kFileName);
        writer.AddJson(engine::AssetKind::Config, "ClientConfig", nlohmann::json::parse(json));
        builtin.Write(engine::BuiltInResources::kFileName, *writer.Build());
        engine::BuiltInResources::Reset();
        Client::ClearCache();
    }
    std::string savedDataPath;
    std::string savedAssetsPath;

    TempFolder builtin;
    std::shared_ptr<FakeClientEnvironment> environment;
    engine::LogCapture log;
};
