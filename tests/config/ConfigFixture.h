#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "config/BuiltinTextSource.h"
#include "config/Client.h"
#include "config/ClientEnvironment.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

// The client's neighbours as the configuration tests set them.
class FakeClientEnvironment : public IClientEnvironment {
  public:
    int32_t sdkChannel = 0;
    int32_t baseChannel = 0;
    std::optional<std::string> splash;
    int32_t GetSDKChannel() override { return sdkChannel; }
    int32_t GetBaseChannel() override { return baseChannel; }
    std::optional<std::string> GetSplashCopyRight() override { return splash; }
};

// Captures the log, gives the client a fake environment and a built-in folder holding
// "ClientConfig", and puts every class-wide setting back afterwards.
class ConfigFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        environment = std::make_shared<FakeClientEnvironment>();
        SetClientEnvironment(environment);
        SetBuiltinTextSource(std::make_shared<FolderBuiltinTextSource>(builtin.Path()));
        Client::ClearCache();
    }
    void TearDown() override {
        SetClientEnvironment(nullptr);
        SetBuiltinTextSource(nullptr);
        Client::ClearCache();
        Client::Version = "1.0.0.1";
        Client::groupSuffix = 0;
    }
    void WriteClientConfig(const std::string& json) {
        builtin.Write("ClientConfig.json", json);
        Client::ClearCache();
    }

    TempFolder builtin;
    std::shared_ptr<FakeClientEnvironment> environment;
    engine::LogCapture log;
};
