/*
 * Joins the resource update to the panel's script: Create asks the panel manager for the panel,
 * finds the script on it and passes a PanelView to the callback. From then on the update talks
 * only to the view, which forwards each call to the script.
 */
#include "login/startup/ResUpdatePanelBridge.h"

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "login/startup/UI_ResUpdate_Panel_Update.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace {

// The view does not own the panel. Every method looks the handle up again, so the update may keep
// its shared_ptr longer than the panel lives.
class PanelView : public ResUpdatePanel {
  public:
    explicit PanelView(UI_ResUpdate_Panel_Update* panel) : panel_(panel) {}
    void ChangeState(int32_t state) override {
        if (auto* p = panel_.Get()) p->ChangeState(state);
    }
    void SetText(const std::string& description, const std::string& second,
                 const std::string& third) override {
        if (auto* p = panel_.Get()) p->SetText(description, second, third);
    }
    void SetProgress(float share) override {
        if (auto* p = panel_.Get()) p->SetProcessBar(share);
    }
    void SetShowJumpButton(bool show) override {
        if (auto* p = panel_.Get()) p->SetShowJumpButton(show);
    }
    void SetLoadingImageState(int32_t mode, const std::string& url1, const std::string& url2,
                              int32_t unused) override {
        if (auto* p = panel_.Get()) p->SetLoadingImageState(mode, url1, url2, unused);
    }
    void StartConnectServer() override {
        if (auto* p = panel_.Get()) p->StartConnectServer();
    }
    void StartReDownload() override {
        if (auto* p = panel_.Get()) p->StartReDownload();
    }
    void CloseUI() override {
        if (auto* p = panel_.Get()) p->CloseUI();
    }

  private:
    engine::Handle<UI_ResUpdate_Panel_Update> panel_;
};

}  // namespace

void ResUpdatePanelFromPanels::Create(std::function<void(std::shared_ptr<ResUpdatePanel>)> done) {
    ClientFramework::PanelManager::CreatePanel(
        UI_ResUpdate_Panel_Update::kPanelPath,
        [done](engine::SceneObject* object) {
            // A null object leads to done(nullptr), so the callback runs on this path too and has
            // to accept null.
            auto* panel = object ? object->Get<UI_ResUpdate_Panel_Update>() : nullptr;
            if (object && !panel) {
                engine::Log::Error("the resource-update panel has no UI_ResUpdate_Panel_Update");
                // A script added here has none of its template parts, so its text and bar calls
                // find empty handles and do nothing, but its routines can still run.
                panel = object->Add<UI_ResUpdate_Panel_Update>();
            }
            done(panel ? std::make_shared<PanelView>(panel) : nullptr);
        },
        true);
}
