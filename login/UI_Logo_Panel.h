#pragma once
#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"

// The splash screen ("UIPrefab/UI_Logo_Panel"): a background, the logo layout or waiting text the
// built-in configuration chooses and the package's information line. It decides nothing about
// time: others close it.
class UI_Logo_Panel : public engine::Component {
  public:
    static constexpr const char* kPanelPath = "UIPrefab/UI_Logo_Panel";

    // The current panel, none when there is none.
    static UI_Logo_Panel* GetInst();
    // Closes through the panel manager, keeping the asset loaded.
    void CloseUI();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    engine::Handle<engine::Image> m_imgBg;
    engine::Handle<engine::SceneObject> m_NodeType1;
    engine::Handle<engine::SceneObject> m_NodeType2;
    engine::Handle<engine::Text> m_TextInfoB;
    engine::Handle<engine::SceneObject> wait_Text;
    std::vector<engine::Handle<engine::SceneObject>> logoObjs, noticeObjs, copyrightObjs;

  private:
    static engine::Handle<UI_Logo_Panel>& Current();
};
