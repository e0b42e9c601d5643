#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The display states of the resource-update panel, passed by number.
enum class ResUpdateState : int32_t {
    None = 0,
    Connect = 1,
    Unzip = 2,
    FileProgress = 3,
    CheckVersion = 4,
    Download = 5,
    Notice = 6,
    Blank = 7,
    LoadRes = 8,
};
constexpr int32_t StateNumber(ResUpdateState state) {
    return static_cast<int32_t>(state);
}

// The resource-update panel as the update drives it. The panel itself is a UI component of a
// higher library, which hands the module its implementation (ResUpdatePanelSource); tests a fake.
class ResUpdatePanel {
  public:
    virtual ~ResUpdatePanel() = default;
    virtual void ChangeState(int32_t state) = 0;
    // The description, the second line and a third text the panel does not use.
    virtual void SetText(const std::string& description, const std::string& second,
                         const std::string& third) = 0;
    // The progress bar, 0 to 1.
    virtual void SetProgress(float share) = 0;
    virtual void SetShowJumpButton(bool /*show*/) {}
    virtual void SetLoadingImageState(int32_t /*mode*/, const std::string& /*url1*/,
                                      const std::string& /*url2*/, int32_t /*unused*/) {}
    virtual void StartConnectServer() {}
    // The download of the changed bundles again, from the version check on.
    virtual void StartReDownload() {}
    virtual void CloseUI() {}
};
