#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "resources/update/ResUpdatePanel.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

// The name of a state for the log; the number for a value outside the enumeration.
std::string ResUpdateStateName(int32_t state);

// Which of the four info parts a state shows.
struct ResUpdateParts {
    bool description = false;
    bool speed = false;
    bool bar = false;
    bool second = false;
    bool operator==(const ResUpdateParts&) const = default;
};
ResUpdateParts ResUpdatePartsOf(int32_t state);

// The full-screen panel from the end of the logo to the login panel: shows what the resource update
// tells it (states, texts, progress) and drives the launcher's first steps itself (the launcher
// configuration, the review or normal look, the version check, the game manager, the login panel).
class UI_ResUpdate_Panel_Update : public engine::Component {
  public:
    static constexpr const char* kPanelPath = "UIPrefab/UI_ResUpdate_Panel";

    void ChangeState(int32_t state);
    void SetText(const std::string& description, const std::string& second, const std::string& third);
    void SetProcessBar(float value);
    void SetProcessBarShow(bool show, bool unused = false);
    void SetShowJumpButton(bool show);
    void SetLoadingImageState(int32_t mode, const std::string& url1, const std::string& url2, int32_t unused);
    void StartConnectServer();
    void StartReDownload();
    void CloseUI();

    // The clear-cache button asks to clear the cache; a link button opens its address (http and
    // https only: the addresses come from the downloaded web configuration).
    void OnClick(engine::SceneObject* clicked);

    // The connect routine's look, after the launcher configuration: the review look when the web
    // configuration's type contains "review", else the normal look; the logo panel closes.
    void ChooseLook();
    // Waits for the login manager, then opens the login panel and shows launcher text 205.
    engine::Routine ShowLoginRoutine();

    ResUpdateState CurState() const { return m_CurState; }
    int32_t JumpButtonType() const { return m_JumpButtonType; }
    const std::vector<std::string>& JumpUrls() const { return m_JumpUrls; }

    // Parts of the panel, set in the template.
    std::vector<engine::Handle<engine::SceneObject>> m_RootObjs;
    engine::Handle<engine::SceneObject> m_Image_BG;
    engine::Handle<engine::SceneObject> m_Logo;
    engine::Handle<engine::Text> Text_LoadingDescribe;
    engine::Handle<engine::Text> Text_LoadingSpeed;
    engine::Handle<engine::Slider> Slider_ProcessBar;
    engine::Handle<engine::SceneObject> m_ObjProcessBar;
    engine::Handle<engine::SceneObject> wait_Text;
    engine::Handle<engine::Text> Text_LoadingFileName;
    engine::Handle<engine::SceneObject> Button_ResetCache;
    engine::Handle<engine::Text> Text_ResetCache;
    std::vector<engine::Handle<engine::SceneObject>> Button_Jump;
    std::vector<engine::Handle<engine::Text>> Text_Jump;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

  private:
    engine::Routine ConnectServerRoutine();
    engine::Routine LoadGroupConfigRoutine();
    engine::Routine CheckVersionRoutine();
    // Runs the bar from where it is to the value over the seconds of real time, linearly; sets
    // done (when given) at the end.
    void TweenBar(float to, float seconds, std::shared_ptr<bool> done);
    void RefreshJumpTexts();

    ResUpdateState m_CurState = ResUpdateState::None;
    // Replaced by the web configuration's addresses when it gives them.
    std::vector<std::string> m_JumpUrls{"https://www.facebook.com/", "https://www.example.com/download"};
    std::array<int32_t, 2> m_JumpTextIds{209, 210};
    int32_t m_JumpButtonType = 0;
};
