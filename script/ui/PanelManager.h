#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"
#include "shell/ScriptValue.h"
#include "ui/screen/ScreenFitting.h"

namespace engine {
class Asset;
class Transform;
}  // namespace engine

namespace ClientFramework {

class PanelTemplateSource;

// Creates the UI panels from templates, one open panel per template path: hangs them under the UI
// root, adapts them to screens wider than 2:1 (a centred band 1500 units wide whose marked elements
// reach out to the real edges), gives each a script behaviour and hands it to a callback; closes
// them, releasing their templates, and clears them all on a reset. Its state and its operations
// are class-wide.
//
// A panel destroyed in any other way than through the manager counts as closed: its entries are
// purged when it is next looked for, so its path can be created again.
class PanelManager : public engine::Component {
  public:
    // How a marked element of a panel follows the screen edges on a screen wider than 2:1.
    using AlignMode = AutoAdjustAllScreen::AlignType;

    using PanelCallback = std::function<void(engine::SceneObject*)>;
    using TemplateCallback = std::function<void(std::shared_ptr<engine::Asset>)>;

    // The class-wide instance, made on the first call on the host (or a new kept object
    // "_PanelManager"); that first call logs "PanelManager Error: Parent = null" without a UI root.
    static PanelManager* GetInst(engine::SceneObject* host = nullptr);
    // The UI root (the object tagged "GUIRoot"), looked for again while there is none.
    static engine::Transform* Parent();
    // The UI root's camera.
    static engine::Object* UICamera();

    static void CreatePanel(const std::string& path, PanelCallback _fCallback, bool isLocal);
    // Scripts' form: always asynchronous; the panel gets a canvas of its own that overrides the
    // sorting order, and a raycaster for it; then _Func(_Self, panel) when the function is present.
    static void CreatePanel(const std::string& path, std::shared_ptr<shell::ScriptFunction> _Func,
                            shell::ScriptValue _Self);
    static void ClosePanelUI(engine::SceneObject* panel, bool keepResource = false);
    static void Clear();
    static void LoadPrefab(const std::string& path, TemplateCallback callback, bool isLocal);

    // The open panel of a path, none when there is none.
    static engine::SceneObject* OpenPanel(const std::string& path);
    static size_t OpenCount();
    // The part of a template path after its last "/" with every bundle extension removed.
    static std::string ShortName(const std::string& path);
    // The wide-screen inset in reference units (750 high) of a screen, 0 unless wider than 2:1.
    static float WideScreenInset(int width, int height);
    // Forgets the class-wide state (the instance, the root and both maps) without destroying
    // anything: a new run of the program's start.
    static void ResetForTesting();
    // Stands in for the creation and closing of native panels (CreatePanel with a callback,
    // ClosePanelUI): tests of the libraries above hand over panel objects of their own. None puts
    // the panel manager's own back.
    class PanelStandIn {
      public:
        virtual ~PanelStandIn() = default;
        virtual void CreatePanel(const std::string& path, bool isLocal, PanelCallback onCreated) = 0;
        virtual void ClosePanelUI(engine::SceneObject* panel, bool keepResource) = 0;
    };
    static void SetStandInForTesting(std::shared_ptr<PanelStandIn> standIn);
    // Templates from another source than the resource layer (tests of this library); none puts
    // the resource layer back.
    static void SetTemplateSourceForTesting(std::shared_ptr<PanelTemplateSource> source);

  private:
    static void InstantiatePanel(const std::shared_ptr<engine::Asset>& prefab, const std::string& path,
                                 PanelCallback callback);
    static void InstantiateScriptPanel(const std::shared_ptr<engine::Asset>& prefab, const std::string& path,
                                       std::shared_ptr<shell::ScriptFunction> func, shell::ScriptValue self);
    static void AdaptToScreen(engine::SceneObject& panel);
    // Drops the entries of panels that died behind the manager's back.
    static void PurgeDead();

    struct State {
        engine::Handle<PanelManager> instance;
        engine::Handle<engine::Transform> parent;
        std::map<std::string, engine::Handle<engine::SceneObject>> panelsByPath;
        std::map<int32_t, std::string> pathsByPanel;  // by the panel's instance id
    };
    static State& Shared();
};

}  // namespace ClientFramework
