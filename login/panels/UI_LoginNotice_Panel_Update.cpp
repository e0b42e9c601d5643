/*
 * Fills a notice panel and handles its button and links. ShowByNoticeInfo takes the texts out of a
 * notice record and passes them to ShowByCustom, which does the writing to the panel. The content
 * goes either into a list, one item per line, or into the single text; the list asks back through
 * OnInitContentItem, which reads m_ContentLines. Callbacks reach the panel through a handle and
 * test it first, as the panel may be gone by then.
 */
#include "login/panels/UI_LoginNotice_Panel_Update.h"

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/app/Application.h"
#include "engine/text/Format.h"
#include "engine/text/StringUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

const std::vector<std::string> UI_LoginNotice_Panel_Update::s_LineSeparators{"\n|"};

namespace {

// A missing text becomes an empty string, which for a caption hides the button.
std::string Launcher(int code) {
    return LauncherTexts::GetText(code).value_or("");
}

void Show(engine::SceneObject* go, bool shown) {
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

// Only the pair cuts: "A\n|B\n|\n|C" gives A, B and C, while a newline without the bar stays
// inside its line.
std::vector<std::string> UI_LoginNotice_Panel_Update::SplitContent(const std::string& content) {
    return engine::Split(content, s_LineSeparators.front(), true);
}

void UI_LoginNotice_Panel_Update::OnCreate() {
    if (UIDiffSizeWarpContent* list = m_ContentWarp.Get()) {
        engine::Handle<UI_LoginNotice_Panel_Update> self(this);
        list->onInitializeItem = [self](engine::SceneObject* item, int32_t index) {
            if (UI_LoginNotice_Panel_Update* panel = self.Get()) panel->OnInitContentItem(item, index);
        };
    }
}

void UI_LoginNotice_Panel_Update::OnEnable() {
    TextPic* content = m_TextContent.Get();
    if (!content) return;
    engine::Handle<UI_LoginNotice_Panel_Update> self(this);
    hrefKey_ = content->onHrefClick().Add([self](std::string url) {
        if (UI_LoginNotice_Panel_Update* panel = self.Get()) panel->OnHrefClick(url);
    });
    // Kept so that OnDisable removes the listener from the very text it was added to.
    hrefSource_.Reset(content);
}

void UI_LoginNotice_Panel_Update::OnDisable() {
    if (TextPic* content = hrefSource_.Get()) content->onHrefClick().Remove(hrefKey_);
    hrefSource_.Reset(nullptr);
}

void UI_LoginNotice_Panel_Update::ShowByNoticeInfo(const NoticeInfo& notice, PanelCallback kFunc,
                                                   const std::string& sBtnStr, const std::string& sBtnUrl) {
    using Key = NoticeInfoValueEnum;
    m_NoticeType = static_cast<NoticeInfoType>(notice.GetInt(Key::type));
    std::string title = notice.GetString(Key::title);
    std::string content = notice.GetString(Key::content);
    // The caller's button text and address win over the notice's own unless they are empty.
    std::string caption = sBtnStr.empty() ? notice.GetString(Key::btntext) : sBtnStr;
    const std::string url = sBtnUrl.empty() ? notice.GetString(Key::url) : sBtnUrl;
    const bool skip = notice.GetInt(Key::skip) != 0;
    // A forced-update notice with stringconst 0 takes title, content and caption from the launcher
    // texts, the caption even over the caller's. Address and skip flag stay as read above.
    if (notice.GetInt(Key::stringconst) == 0 && m_NoticeType == NoticeInfoType::ForceUpdateNotice) {
        const ServerListConfig& servers = ServerListConfig::Instance();
        title = Launcher(302);
        content = engine::Format(Launcher(303), {Client::Version, servers.GetMinVersion().value_or(""),
                                                 servers.GetMaxVersion().value_or("")});
        caption = Launcher(304);
    }
    ShowByCustom(title, content, caption, url, std::move(kFunc), skip);
}

void UI_LoginNotice_Panel_Update::ShowByCustom(const std::string& sTitle, const std::string& sContent,
                                               const std::string& sBtnStr, const std::string& sBtnUrl,
                                               PanelCallback kFunc, bool bSkip) {
    TextPic* content = m_TextContent.Get();
    // The list needs the content text too, as the ruler for its line heights.
    if (UIDiffSizeWarpContent* list = m_ContentWarp.Get(); list && content) {
        Show(&content->Owner(), false);
        // A second notice on the same panel replaces the lines rather than adding to them.
        if (!list->lstData.empty()) list->ClearItems();
        // Filled before the items are added, because OnInitContentItem looks its line up here by
        // index.
        m_ContentLines = SplitContent(sContent);
        const auto* rect = content->GetRectTransform();
        const float width = rect ? rect->SizeDelta().x : 0.0f;
        for (size_t i = 0; i < m_ContentLines.size(); ++i) {
            // The hidden text measures each line as it will be shown.
            content->SetText(m_ContentLines[i]);
            list->AddItem(static_cast<int32_t>(i), {width, content->PreferredHeight()});
        }
    } else if (content) {
        Show(&content->Owner(), true);
        content->SetText(sContent);
    }
    // Used by OnGotoClick only; the click made for kFunc carries its own copy of bSkip.
    m_CloseOnGoto = bSkip;
    if (engine::Text* title = m_TextTitle.Get()) title->SetText(sTitle);
    engine::Text* caption = m_TextBtn.Get();
    if (caption) caption->SetText(sBtnStr);
    engine::Button* button = m_ButtonGoto.Get();
    if (!button) return;
    engine::SceneObject* buttonObject = &button->Owner();
    // The button shows only if it has a label with some text in it.
    Show(buttonObject, caption && !caption->GetText().empty());
    m_GotoUrl = sBtnUrl;
    auto* behaviour = Owner().Get<ClientFramework::LuaBehaviour>();
    if (!behaviour) behaviour = buttonObject->Add<ClientFramework::LuaBehaviour>();
    if (!behaviour) return;
    engine::Handle<UI_LoginNotice_Panel_Update> self(this);
    // A caller's callback replaces the default click altogether: the address is then not opened
    // here.
    if (kFunc) {
        behaviour->AddClick(buttonObject, [self, kFunc = std::move(kFunc), bSkip](engine::SceneObject* go) {
            kFunc(go);
            // The caller's callback may itself close the panel.
            if (UI_LoginNotice_Panel_Update* panel = self.Get(); panel && bSkip) panel->CloseUI();
        });
    } else {
        behaviour->AddClick(buttonObject, [self](engine::SceneObject* go) {
            if (UI_LoginNotice_Panel_Update* panel = self.Get()) panel->OnGotoClick(go);
        });
    }
}

void UI_LoginNotice_Panel_Update::CloseUI() {
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
}

void UI_LoginNotice_Panel_Update::OnGotoClick(engine::SceneObject*) {
    // Copied first, since closing may destroy this component and m_GotoUrl with it.
    const std::string url = m_GotoUrl;
    if (m_CloseOnGoto) CloseUI();
    if (!url.empty()) engine::Application::Get().OpenURL(url);
}

void UI_LoginNotice_Panel_Update::OnInitContentItem(engine::SceneObject* item, int32_t index) {
    // With three lines, indexes 0 to 2 are written; -1 or 3 leaves the item as it is. The sign is
    // tested before the cast, which would turn -1 into a huge number.
    if (!item || index < 0 || static_cast<size_t>(index) >= m_ContentLines.size()) return;
    if (auto* text = item->Get<engine::Text>()) text->SetText(m_ContentLines[static_cast<size_t>(index)]);
}

void UI_LoginNotice_Panel_Update::OnHrefClick(const std::string& url) {
    engine::Application::Get().OpenURL(url);
}
