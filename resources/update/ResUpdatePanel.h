#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The resource-update panel as the update drives it. The panel itself is a UI component of a
// higher library, which hands the module its implementation (ResUpdatePanelSource); tests a fake.
class ResUpdatePanel {
  public:
    // The display states passed by number.
    static constexpr int32_t kConnect = 1;
    static constexpr int32_t kUnzip = 2;
    static constexpr int32_t kCheckVersion = 4;
    static constexpr int32_t kDownload = 5;
    static constexpr int32_t kNotice = 6;
    static constexpr int32_t kLoadRes = 8;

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
    virtual void CloseUI() {}
};
