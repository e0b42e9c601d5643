/*
 * Shows the resource update's state and runs the launcher sequence behind it. ChangeState picks
 * the visible parts and stores m_CurState, which SetText and OnLateUpdate consult, so a state has
 * to be set before its texts are written. StartConnectServer begins a chain of routines:
 * configuration, look and link texts, version check, then login; StartReDownload runs the version
 * check step alone. The link mode and addresses come in through SetLoadingImageState and are used
 * later by SetShowJumpButton and OnClick.
 */
#include "login/startup/UI_ResUpdate_Panel_Update.h"

#include <memory>

#include <algorithm>

#include "config/json/WebConfig.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "login/LoginManager.h"
#include "login/UI_Logo_Panel.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/update/LauncherConfigLoader.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/Main.h"
#include "shell/package/PackageCustomCfgMgr.h"

namespace ui_res_update_panel_update {

// A code without a text gives an empty string, so the label goes blank and callers need no check
// of their own.
std::string LauncherText(int code) {
    return LauncherTexts::GetText(code).value_or("");
}

void Show(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

// Switches the whole object that carries the component, not just the component; an empty handle is
// skipped.
template <class T>
void ShowOwner(const engine::Handle<T>& part, bool show) {
    if (T* component = part.Get()) component->Owner().SetActive(show);
}

void Write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace ui_res_update_panel_update

// The value is the index into the names, so their order must follow the numbers of the states: 5
// gives "Download" and 8 "LoadRes", while 9 and -1 come back as digits.
std::string ResUpdateStateName(int32_t state) {
    static const char* const names[] = {"None",     "Connect", "Unzip", "FileProgress", "CheckVersion",
                                        "Download", "Notice",  "Blank", "LoadRes"};
    if (state < 0 || state > 8) return std::to_string(state);
    return names[state];
}

// None, Notice and any number without a case of its own hide all four parts.
ResUpdateParts ResUpdatePartsOf(int32_t state) {
    switch (static_cast<ResUpdateState>(state)) {
        case ResUpdateState::Connect:
        case ResUpdateState::CheckVersion:
            return {.description = true, .bar = true};
        case ResUpdateState::Unzip:
        case ResUpdateState::FileProgress:
            return {.description = true, .bar = true, .second = true};
        case ResUpdateState::Download:
            return {.description = true, .speed = true, .bar = true};
        case ResUpdateState::LoadRes:
            return {.description = true};
        default:
            return {};
    }
}

void UI_ResUpdate_Panel_Update::OnCreate() {
    ui_res_update_panel_update::Write(Text_ResetCache, ui_res_update_panel_update::LauncherText(109));
    // The roots and the waiting text stay hidden until ChooseLook, after the configuration has
    // loaded, decides which of them to show.
    for (const auto& root : m_RootObjs)
        ui_res_update_panel_update::Show(root.Get(), false);
    ui_res_update_panel_update::Show(wait_Text.Get(), false);
}

void UI_ResUpdate_Panel_Update::OnLateUpdate() {
    // During a download the bar follows the bundle loader each frame, so a value given to
    // SetProcessBar in that state lasts only until the next late update.
    if (m_CurState != ResUpdateState::Download) return;
    SetProcessBar(BundleLoadManager::LoadedProcess());
}

void UI_ResUpdate_Panel_Update::ChangeState(int32_t state) {
    engine::Log::Info(engine::Format("ResUpdate ChangeState:{0}", {ResUpdateStateName(state)}));
    // All four parts are set on each call, so nothing shown by the previous state is left behind.
    const ResUpdateParts parts = ResUpdatePartsOf(state);
    ui_res_update_panel_update::ShowOwner(Text_LoadingDescribe, parts.description);
    ui_res_update_panel_update::ShowOwner(Text_LoadingSpeed, parts.speed);
    ui_res_update_panel_update::Show(m_ObjProcessBar.Get(), parts.bar);
    ui_res_update_panel_update::ShowOwner(Text_LoadingFileName, parts.second);
    m_CurState = static_cast<ResUpdateState>(state);
}

void UI_ResUpdate_Panel_Update::SetText(const std::string& description, const std::string& second,
                                        const std::string& /*third*/) {
    // The second text has a different place in each state: Download puts it in the speed label,
    // the default case in the file name label, and Connect drops it. Notice leaves all labels as
    // they were.
    switch (m_CurState) {
        case ResUpdateState::Notice:
            return;
        case ResUpdateState::Connect:
            ui_res_update_panel_update::Write(Text_LoadingDescribe, description);
            return;
        case ResUpdateState::Download:
            ui_res_update_panel_update::Write(Text_LoadingDescribe, description);
            ui_res_update_panel_update::Write(Text_LoadingSpeed, second);
            return;
        default:
            ui_res_update_panel_update::Write(Text_LoadingDescribe, description);
            ui_res_update_panel_update::Write(Text_LoadingFileName, second);
            return;
    }
}

void UI_ResUpdate_Panel_Update::SetProcessBar(float value) {
    if (engine::Slider* slider = Slider_ProcessBar.Get()) slider->SetValue(value);
}

void UI_ResUpdate_Panel_Update::SetProcessBarShow(bool show, bool /*unused*/) {
    ui_res_update_panel_update::Show(m_ObjProcessBar.Get(), show);
}

void UI_ResUpdate_Panel_Update::SetShowJumpButton(bool show) {
    // Mode 0 ignores requests to hide as well as to show. It is the initial mode, so the buttons
    // stay as OnStart left them, hidden, until SetLoadingImageState brings another mode.
    if (m_JumpButtonType == 0) return;
    for (const auto& button : Button_Jump)
        ui_res_update_panel_update::Show(button.Get(), show);
}

void UI_ResUpdate_Panel_Update::SetLoadingImageState(int32_t mode, const std::string& url1,
                                                     const std::string& url2, int32_t /*unused*/) {
    // The mode is stored even if the addresses are not. An empty address keeps the current one, so
    // an empty url1 with a filled url2 replaces only the second.
    m_JumpButtonType = mode;
    if (m_JumpUrls.size() != 2) return;
    if (!url1.empty()) m_JumpUrls[0] = url1;
    if (!url2.empty()) m_JumpUrls[1] = url2;
}

void UI_ResUpdate_Panel_Update::RefreshJumpTexts() {
    // Stops at the shortest of the three lists, as the template may hold fewer labels than
    // buttons: two buttons with one label get one text.
    for (size_t i = 0; i < Button_Jump.size() && i < Text_Jump.size() && i < m_JumpTextIds.size(); ++i)
        ui_res_update_panel_update::Write(Text_Jump[i],
                                          ui_res_update_panel_update::LauncherText(m_JumpTextIds[i]));
}

void UI_ResUpdate_Panel_Update::StartConnectServer() {
    StartRoutine(ConnectServerRoutine());
}

void UI_ResUpdate_Panel_Update::StartReDownload() {
    StartRoutine(CheckVersionRoutine());
}

void UI_ResUpdate_Panel_Update::CloseUI() {
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
}

void UI_ResUpdate_Panel_Update::OnStart() {
    auto* behaviour = Owner().GetOrAdd<ClientFramework::LuaBehaviour>();
    // The click handler may outlive the panel's script, so it goes through a handle and does
    // nothing once the script is gone.
    engine::Handle<UI_ResUpdate_Panel_Update> self(this);
    auto click = [self](engine::SceneObject* go) {
        if (UI_ResUpdate_Panel_Update* panel = self.Get()) panel->OnClick(go);
    };
    if (engine::SceneObject* reset = Button_ResetCache.Get()) behaviour->AddClick(reset, click);
    for (const auto& jump : Button_Jump) {
        engine::SceneObject* button = jump.Get();
        if (!button) continue;
        // Hidden until SetShowJumpButton shows them; the click is attached already, so showing a
        // button is all it needs.
        button->SetActive(false);
        behaviour->AddClick(button, click);
    }
}

void UI_ResUpdate_Panel_Update::OnClick(engine::SceneObject* clicked) {
    // Null has to be turned away first: an unset button handle also yields null and would
    // otherwise match below.
    if (!clicked) return;
    if (clicked == Button_ResetCache.Get()) {
        if (ResourceUpdateModule* module = ResourceUpdateModule::GetInst())
            module->DeleteLocalCacheDialog(false);
        return;
    }
    // Buttons and addresses are paired by index, so both lists must hold exactly two entries
    // before either is read.
    if (Button_Jump.size() != 2 || m_JumpUrls.size() != 2) return;
    for (size_t i = 0; i < 2; ++i) {
        if (clicked != Button_Jump[i].Get()) continue;
        if (!m_JumpUrls[i].empty()) LauncherConfigLoader::OpenWebUrl(m_JumpUrls[i]);
        return;
    }
}

void UI_ResUpdate_Panel_Update::ChooseLook() {
    const std::string variant = WebConfig::Instance()->config_type;
    engine::Log::Info(engine::Format("variantStr:{0}", {variant}));
    auto& package = PackageCustomSystem::PackageCustomCfgMgr::GetInst();
    auto closeLogo = [] {
        if (UI_Logo_Panel* logo = UI_Logo_Panel::GetInst()) logo->CloseUI();
    };
    engine::SceneObject* background = m_Image_BG.Get();
    engine::Image* backgroundImage = background ? background->Get<engine::Image>() : nullptr;
    // Matches anywhere in the type and minds case: "x_review" takes this branch, "Review" does
    // not.
    if (variant.find("review") != std::string::npos) {
        ResourceUpdateModule::ReviewMode = true;
        for (const auto& root : m_RootObjs)
            ui_res_update_panel_update::Show(root.Get(), false);
        // All roots were hidden just above, so the first one is the only one left showing in this
        // look.
        if (!m_RootObjs.empty()) ui_res_update_panel_update::Show(m_RootObjs[0].Get(), true);
        closeLogo();
        ui_res_update_panel_update::Show(m_Logo.Get(), false);
        // The background and the waiting text stand in for each other: when the package supplies
        // an image the background shows, otherwise the text does.
        const bool image = backgroundImage && package.SetReviewSetupLoadingImage(backgroundImage);
        ui_res_update_panel_update::Show(wait_Text.Get(), !image);
        ui_res_update_panel_update::Show(background, image);
        return;
    }
    ui_res_update_panel_update::Show(background, true);
    if (backgroundImage) backgroundImage->SetOverrideSprite(nullptr);
    engine::SceneObject* logo = m_Logo.Get();
    engine::Image* logoImage = logo ? logo->Get<engine::Image>() : nullptr;
    // Resized only when the package reports that it set a logo; otherwise the size from the
    // template stays.
    if (logoImage && package.SetResLogoImage(logoImage)) logoImage->SetNativeSize();
    closeLogo();
    for (const auto& root : m_RootObjs)
        ui_res_update_panel_update::Show(root.Get(), true);
}

engine::Routine UI_ResUpdate_Panel_Update::ConnectServerRoutine() {
    auto load = LoadGroupConfigRoutine();
    co_await load;
    LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
    // Without a loaded configuration the sequence ends here: no look is chosen, no version is
    // checked and no login opens.
    if (!loader.LoadOk()) co_return;
    // ChooseLook reads the web configuration's type, so it has to come after the load.
    ChooseLook();
    RefreshJumpTexts();
    if (ResourceUpdateModule::IsMiniClient()) SetShowJumpButton(true);
    if (ResourceUpdateModule* module = ResourceUpdateModule::GetInst()) {
        if (module->GetClientVersionType() == ClientVersionType::DPathNew) module->LoadDPathABManifestFile();
        module->ReadFileListJsonVerify();
    }
    auto check = CheckVersionRoutine();
    co_await check;
    // When the loader has shown its closed-server notice, the login panel is not opened over it.
    if (loader.CloseServerNoticeShown()) co_return;
    // Login runs as a routine of its own, and this one stays alive until that one has stopped
    // running.
    engine::RoutineHandle login = StartRoutine(ShowLoginRoutine());
    engine::WaitUntil shown([login] { return !login.Running(); });
    co_await shown;
}

// The bar starts from the slider's present value, so the second run in LoadGroupConfigRoutine
// continues from 0.9 instead of jumping back. Without a slider the start reads as 0 and the tween
// still completes, which keeps a routine waiting on done from hanging.
void UI_ResUpdate_Panel_Update::TweenBar(float to, float seconds, std::shared_ptr<bool> done) {
    engine::Handle<UI_ResUpdate_Panel_Update> self(this);
    auto tween = engine::TweenRunner::Current().To<float>(
        [self] {
            engine::Slider* slider = self ? self->Slider_ProcessBar.Get() : nullptr;
            return slider ? slider->Value() : 0.0f;
        },
        [self](const float& v) {
            if (UI_ResUpdate_Panel_Update* panel = self.Get()) panel->SetProcessBar(v);
        },
        to, seconds);
    // Unscaled: the connect routine waits for this bar, and a time scale of 0 left by the game
    // (back at the launcher) must not stop the launcher.
    tween->SetEase(engine::Ease::Linear)
        .SetUnscaled()
        .SetTarget(this)
        .SetSlot("bar")
        .OnComplete([done](engine::Tween&) {
            if (done) *done = true;
        });
}

engine::Routine UI_ResUpdate_Panel_Update::LoadGroupConfigRoutine() {
    // Shared because the tween's completion and the wait below each keep their own copy of the
    // pointer to one flag.
    auto done = std::make_shared<bool>(false);
    // The state goes first, since SetText chooses its labels by it.
    ChangeState(static_cast<int32_t>(ResUpdateState::Connect));
    SetText(ui_res_update_panel_update::LauncherText(104), "", "");
    SetProcessBar(0);
    // The state lasts at least a second, while the bar runs to 0.9.
    TweenBar(0.9f, 1.0f, done);
    // The load runs while the bar moves, and the routine passes only when both are finished: a
    // load of 0.3 s still takes the full second, and one of 3 s holds the bar at 0.9 until it
    // ends.
    auto load = LauncherConfigLoader::Instance().GetGroupFiles();
    co_await load;
    engine::WaitUntil filled([done] { return *done; });
    co_await filled;
    // Not waited for: the last tenth fills while the connect routine already goes on.
    TweenBar(1.0f, 0.1f, nullptr);
}

// Shared by the connect sequence and StartReDownload, so the game manager object is requested
// after the check on both paths.
engine::Routine UI_ResUpdate_Panel_Update::CheckVersionRoutine() {
    ChangeState(static_cast<int32_t>(ResUpdateState::CheckVersion));
    auto check = LauncherConfigLoader::Instance().CheckClientVersion();
    co_await check;
    ClientFramework::Main::CreateGameManagerObj();
}

engine::Routine UI_ResUpdate_Panel_Update::ShowLoginRoutine() {
    engine::WaitUntil created([] { return LoginManager::Instance() != nullptr; });
    co_await created;
    LoginManager::Instance()->ShowLoginPanel();
    // Goes by whichever state is current, so in Notice this text would not be written.
    SetText(ui_res_update_panel_update::LauncherText(205), "", "");
}
