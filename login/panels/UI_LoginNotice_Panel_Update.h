#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/notice/NoticeConfig.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"
#include "ui/text/TextPic.h"

// The script of the server-notice panels: a title, a content text whose links open in the
// browser, and an optional go-to button that runs the caller's callback or opens an address and
// may close the panel. With a line list the content is shown one piece per item.
class UI_LoginNotice_Panel_Update : public engine::Component, public GameNoticeInfo::INoticePanelController {
  public:
    // Newline followed by a vertical bar: where a notice's content is cut into list lines.
    static const std::vector<std::string> s_LineSeparators;

    engine::Handle<engine::SceneObject> m_ObjBlackBG;
    engine::Handle<engine::SceneObject> m_ObjBG0;
    engine::Handle<engine::SceneObject> m_ObjBG;
    engine::Handle<engine::Text> m_TextTitle;
    engine::Handle<TextPic> m_TextContent;
    engine::Handle<engine::Text> m_TextBtn;
    engine::Handle<engine::Button> m_ButtonGoto;
    std::string m_GotoUrl;
    bool m_CloseOnGoto = false;
    NoticeInfoType m_NoticeType = NoticeInfoType::None;
    engine::Handle<UIDiffSizeWarpContent> m_ContentWarp;
    std::vector<std::string> m_ContentLines;

    void ShowByNoticeInfo(const NoticeInfo& notice, PanelCallback kFunc, const std::string& sBtnStr,
                          const std::string& sBtnUrl) override;
    void ShowByCustom(const std::string& sTitle, const std::string& sContent, const std::string& sBtnStr,
                      const std::string& sBtnUrl, PanelCallback kFunc, bool bSkip) override;
    void CloseUI() override;

    // The content cut at every separator, empty pieces dropped.
    static std::vector<std::string> SplitContent(const std::string& content);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnGotoClick(engine::SceneObject* go);
    void OnInitContentItem(engine::SceneObject* item, int32_t index);
    void OnHrefClick(const std::string& url);

    engine::ListenerKey hrefKey_;
    engine::Handle<TextPic> hrefSource_;
};
