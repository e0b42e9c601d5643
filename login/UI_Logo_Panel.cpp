/*
 * Shows the splash screen as the built-in configuration asks. OnCreate settles the background,
 * from the package's own image, a configured atlas or plain black; OnStart makes this the current
 * panel and picks the layout by logo type. GetInst gives others that panel until OnDestroy clears
 * it.
 */
#include "login/UI_Logo_Panel.h"

#include <string>

#include "config/json/Client.h"
#include "config/json/ResClientConfig.h"
#include "script/ui/PanelManager.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "ui/tools/UITools.h"

namespace {
void Show(engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Turns each written backslash and n into a real line break: a, backslash, n, b is four characters
// in and three out. The search resumes after the inserted break.
std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
}  // namespace

engine::Handle<UI_Logo_Panel>& UI_Logo_Panel::Current() {
    static engine::Handle<UI_Logo_Panel> current;
    return current;
}

UI_Logo_Panel* UI_Logo_Panel::GetInst() {
    return Current().Get();
}

void UI_Logo_Panel::CloseUI() {
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
}

void UI_Logo_Panel::OnCreate() {
    engine::Image* bg = m_imgBg.Get();
    // A package image wins over the configuration, and white leaves its colours untinted.
    if (bg && PackageCustomSystem::PackageCustomCfgMgr::GetInst().SetSplashBGImage(bg)) {
        bg->SetColor(engine::Color::white);
        return;
    }
    if (!bg) return;
    auto config = Client::ResourceClientInfo();
    const std::string atlas = config && config->SplashBgAtlas ? *config->SplashBgAtlas : std::string();
    if (atlas.empty()) {
        bg->SetSprite(nullptr);
        bg->SetColor(engine::Color::black);
        return;
    }
    UITools::SetImageSpriteFromResources(bg, atlas, config->SplashBgSpriteIndex);
    bg->SetColor(engine::Color::white);
}

void UI_Logo_Panel::OnStart() {
    Current().Reset(this);
    engine::SceneObject* info = m_TextInfoB.Get() ? &m_TextInfoB->Owner() : nullptr;
    // Everything is hidden first, so each case only names what it shows: type 1 adds nothing, type
    // 3 the second layout without the information line.
    Show(m_NodeType1.Get(), false);
    Show(m_NodeType2.Get(), false);
    Show(info, false);
    Show(wait_Text.Get(), false);
    const int32_t type = Client::LogoType();
    bool infoShown = false;
    switch (type) {
        case 1:
            break;
        case 2:
            Show(m_NodeType2.Get(), true);
            infoShown = true;
            break;
        case 3:
            Show(m_NodeType2.Get(), true);
            break;
        case 4:
            Show(wait_Text.Get(), true);
            break;
        default:
            Show(m_NodeType1.Get(), true);
            infoShown = true;
            break;
    }
    Show(info, infoShown);
    const std::string text = Client::LogoText();
    if (infoShown && !text.empty() && m_TextInfoB.Get()) m_TextInfoB->SetText(WithLineBreaks(text));
    DebugLog::Log("Splash show: type:{0},text:{1},Channel_id:{2}", type, text, Client::ChannelToLocateGroup);
}

void UI_Logo_Panel::OnDestroy() {
    // Only the current panel clears the handle, so a late destroy cannot drop a newer panel.
    if (Current().Get() == this) Current().Reset(nullptr);
}
