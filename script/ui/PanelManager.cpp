/*
 * Opens UI panels from templates, at most one live panel for a path, and closes them again.
 * CreatePanel loads the template, locally or asynchronously, and hands it to InstantiatePanel,
 * which places the new object under the GUI root, fits it to the screen, makes sure it has a
 * LuaBehaviour and then runs the caller's callback. The class-wide State holds two maps, path to
 * panel and instance id to path, that are changed together. Panels destroyed elsewhere leave dead
 * handles behind, so PurgeDead runs before the maps are consulted for opening or counting.
 */
#include "script/ui/PanelManager.h"

#include "engine/app/Application.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Runtime.h"
#include "engine/world/TagsAndLayers.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelTemplateSource.h"
#include "shell/AppConst.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/MyComponentCtrl.h"
#include "ui/root/UIManager.h"
#include "ui/screen/ScreenFitting.h"

namespace ClientFramework {

namespace {
std::shared_ptr<PanelTemplateSource>& TemplateOverride() {
    static std::shared_ptr<PanelTemplateSource> source;
    return source;
}
std::shared_ptr<PanelManager::PanelStandIn>& StandIn() {
    static std::shared_ptr<PanelManager::PanelStandIn> standIn;
    return standIn;
}
PanelTemplateSource& Templates() {
    static PanelTemplateSource resources;
    return TemplateOverride() ? *TemplateOverride() : resources;
}

// The reference height of the UI and the width of the band a wide screen shows the panel in.
constexpr float kReferenceHeight = 750.0f;
constexpr float kBandWidth = 1500.0f;
}  // namespace

PanelManager::State& PanelManager::Shared() {
    static State state;
    return state;
}

void PanelManager::ResetForTesting() {
    Shared() = State{};
}

PanelManager* PanelManager::GetInst(engine::SceneObject* host) {
    State& s = Shared();
    // The handle is empty at first and again after the object is destroyed, so the manager is
    // attached anew when needed.
    if (!s.instance) {
        s.instance.Reset(MyComponentCtrl::Attach<PanelManager>("_PanelManager", false, host, true, true));
        if (!Parent()) DebugLog::LogErrorFormat("PanelManager Error: Parent = null");
    }
    return s.instance.Get();
}

// Caches the transform of the object tagged GUIRoot. When none is found the handle stays empty, so
// the next call searches again.
engine::Transform* PanelManager::Parent() {
    State& s = Shared();
    if (!s.parent) {
        UIManager::GetInst();
        if (engine::SceneObject* root = engine::Runtime::Current().FindWithTag("GUIRoot"))
            s.parent.Reset(&root->GetTransform());
    }
    return s.parent.Get();
}

engine::Object* PanelManager::UICamera() {
    UIManager* manager = UIManager::GetInst();
    return manager ? manager->UICamera() : nullptr;
}

void PanelManager::SetStandInForTesting(std::shared_ptr<PanelStandIn> standIn) {
    StandIn() = std::move(standIn);
}

void PanelManager::SetTemplateSourceForTesting(std::shared_ptr<PanelTemplateSource> source) {
    TemplateOverride() = std::move(source);
}

// Keeps what follows the last slash and removes each occurrence of the extension, wherever it
// stands in the name.
std::string PanelManager::ShortName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string ext = ClientFramework::AppConst::ExtName;
    for (size_t at = name.find(ext); at != std::string::npos; at = name.find(ext, at))
        name.erase(at, ext.size());
    return name;
}

// Gives the margin left of the band, in reference units, on screens wider than 2:1, and 0
// otherwise. For 2400 x 1000 it is (2400 - 2000) * 0.5 * 750 / 1000 = 150; at the reference height
// that screen is 1800 wide, which is 150 + 1500 + 150.
float PanelManager::WideScreenInset(int width, int height) {
    const double w = width, h = height;
    if (height <= 0 || !(w / h > 2.0)) return 0.0f;
    return static_cast<float>((w - 2.0 * h) * 0.5 * kReferenceHeight / h);
}

engine::SceneObject* PanelManager::OpenPanel(const std::string& path) {
    PurgeDead();
    auto it = Shared().panelsByPath.find(path);
    return it == Shared().panelsByPath.end() ? nullptr : it->second.Get();
}

size_t PanelManager::OpenCount() {
    PurgeDead();
    return Shared().panelsByPath.size();
}

void PanelManager::PurgeDead() {
    State& s = Shared();
    for (auto it = s.panelsByPath.begin(); it != s.panelsByPath.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        // A dead handle no longer yields an instance id, so the reverse entry is found by its
        // path.
        for (auto back = s.pathsByPanel.begin(); back != s.pathsByPanel.end();) {
            if (back->second == it->first)
                back = s.pathsByPanel.erase(back);
            else
                ++back;
        }
        it = s.panelsByPath.erase(it);
    }
}

// The two sources report failure differently: the asynchronous one runs the callback with null,
// the local one logs and does not call it. An asset that is not a template counts as a failure in
// both.
void PanelManager::LoadPrefab(const std::string& path, TemplateCallback callback, bool isLocal) {
    if (!isLocal) {
        Templates().LoadPrefabAsync(path,
                                    [callback = std::move(callback)](std::shared_ptr<engine::Asset> loaded) {
                                        if (loaded && loaded->Kind() != engine::AssetKind::Template)
                                            loaded = nullptr;
                                        if (callback) callback(std::move(loaded));
                                    });
        return;
    }
    std::shared_ptr<engine::Asset> prefab = Templates().LoadFromLocalRes(path);
    if (prefab && prefab->Kind() != engine::AssetKind::Template) prefab = nullptr;
    if (!prefab) {
        engine::Log::Error("PanelManager::LoadPrefab::InvalidPrefab, path=" + path + ", local=True");
        return;
    }
    if (callback) callback(std::move(prefab));
}

void PanelManager::CreatePanel(const std::string& path, PanelCallback _fCallback, bool isLocal) {
    if (auto& standIn = StandIn()) return standIn->CreatePanel(path, isLocal, std::move(_fCallback));
    LoadPrefab(
        path,
        [path, cb = std::move(_fCallback)](std::shared_ptr<engine::Asset> prefab) {
            InstantiatePanel(prefab, path, cb);
        },
        isLocal);
}

void PanelManager::CreatePanel(const std::string& path, std::shared_ptr<shell::ScriptFunction> _Func,
                               shell::ScriptValue _Self) {
    LoadPrefab(
        path,
        [path, func = std::move(_Func), table = std::move(_Self)](std::shared_ptr<engine::Asset> prefab) {
            InstantiateScriptPanel(prefab, path, func, table);
        },
        false);
}

// Gives the panel a canvas that sorts on its own and a raycaster before the script sees it. The
// function is tested at this point because the script may have released it while the template was
// loading.
void PanelManager::InstantiateScriptPanel(const std::shared_ptr<engine::Asset>& prefab,
                                          const std::string& path,
                                          std::shared_ptr<shell::ScriptFunction> func,
                                          shell::ScriptValue self) {
    InstantiatePanel(prefab, path, [func, self](engine::SceneObject* panel) {
        auto* canvas = panel->GetOrAdd<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        panel->GetOrAdd<engine::GraphicRaycaster>();
        if (LuaBehaviour::Present(func)) func->Call({self, engine::Handle<engine::Object>(panel)});
    });
}

void PanelManager::InstantiatePanel(const std::shared_ptr<engine::Asset>& prefab, const std::string& path,
                                    PanelCallback callback) {
    State& s = Shared();
    // Purging first lets a path be opened again when its panel was destroyed without ClosePanelUI.
    PurgeDead();
    // Checked after loading, so of two overlapping requests for one path the first to finish wins;
    // the other is logged and its callback is not run.
    if (s.panelsByPath.count(path)) {
        engine::Log::Error((prefab ? prefab->GetName() : std::string()) +
                           " panel has existed that can NOT create again");
        return;
    }
    if (!prefab) {
        engine::Log::Error("[PanelManager]name error:" + path);
        return;
    }
    engine::SceneObject* panel = engine::Instantiate(*prefab);
    if (!panel) return;  // a damaged template is logged by the instantiation
    engine::Handle<engine::SceneObject> alive(panel);
    panel->SetActive(true);
    // Activation can run code that destroys the panel.
    if (!alive) return;
    // Entered before the steps below, so anything they run already finds the path taken.
    s.panelsByPath[path] = alive;
    s.pathsByPanel[panel->GetInstanceID()] = path;
    panel->SetName(ShortName(path));
    panel->SetLayer(engine::Layers::IndexOf("UI"));
    engine::Transform& t = panel->GetTransform();
    t.SetParent(Parent(), true);
    // Scale and position are local to the parent, so they are set after parenting.
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({0, 0, 0});
    AdaptToScreen(*panel);
    // A LuaBehaviour already in the template is kept. A newly added one picks its script module by
    // the object's name, so SetName has to come earlier.
    if (!panel->Get<LuaBehaviour>()) panel->Add<LuaBehaviour>();
    if (alive && callback) callback(panel);
}

void PanelManager::AdaptToScreen(engine::SceneObject& panel) {
    auto* rect = panel.Get<engine::RectTransform>();
    if (!rect) return;
    rect->SetSizeDelta({0, 0});
    const auto& device = engine::Application::Get().device;
    const float inset = WideScreenInset(device.screenWidth, device.screenHeight);
    if (inset == 0.0f) return;
    // The band is placed from the left edge; the AutoAdjustAllScreen elements inside the panel
    // then receive the same inset.
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, inset, kBandWidth);
    for (AutoAdjustAllScreen* adjust : panel.FindAllInChildren<AutoAdjustAllScreen>(true)) {
        auto* element = adjust->Owner().Get<engine::RectTransform>();
        if (!element) continue;
        adjust->Apply(*element, inset);
    }
}

void PanelManager::ClosePanelUI(engine::SceneObject* panel, bool keepResource) {
    if (!panel) return;
    if (auto& standIn = StandIn()) return standIn->ClosePanelUI(panel, keepResource);
    State& s = Shared();
    // A panel without an entry here is only destroyed, with no template resource released.
    if (auto it = s.pathsByPanel.find(panel->GetInstanceID()); it != s.pathsByPanel.end()) {
        // Copied, because erasing the entry below would destroy the string it refers to.
        const std::string path = it->second;
        s.panelsByPath.erase(path);
        s.pathsByPanel.erase(it);
        if (!keepResource) Templates().ReleaseResource(path);
    }
    engine::Runtime::Current().Destroy(panel);
}

void PanelManager::Clear() {
    State& s = Shared();
    // Works on a copy, because a panel's teardown may open or close others and change the map.
    // Each handle is tested at its turn, as an earlier Destroy may have taken it along. Template
    // resources are not released here.
    auto panels = s.panelsByPath;
    for (auto& [path, panel] : panels)
        if (panel) engine::Runtime::Current().Destroy(panel.Get());
    s.panelsByPath.clear();
    s.pathsByPanel.clear();
}

}  // namespace ClientFramework

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kPanelManagerRegistered = engine::StaticState::Register("PanelManager", [] {
    ClientFramework::PanelManager::ResetForTesting();
    ClientFramework::PanelManager::SetTemplateSourceForTesting(nullptr);
    ClientFramework::PanelManager::SetStandInForTesting(nullptr);
});
}  // namespace
