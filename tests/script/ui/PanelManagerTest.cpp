/*
 * Opens, finds and closes UI panels through PanelManager, mostly from templates held in memory,
 * and checks where they hang, how their rects are set and what is logged. Panels loaded the normal
 * way arrive some frames after the request, while local ones are ready when the call returns. The
 * manager keeps open panels by path, and a path stays taken until its panel is closed or
 * destroyed. Screen size, template source and review mode are shared state that must be set before
 * a panel is created.
 */
#include "script/ui/PanelManager.h"

#include <gtest/gtest.h>

#include "config/json/Client.h"
#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TagsAndLayers.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/ui/LuaBehaviour.h"
#include "shell/DebugLog.h"
#include "shell/ShellPorts.h"
#include "support/ScriptHostFixture.h"
#include "support/TempFolder.h"
#include "ui/screen/ScreenFitting.h"

using ClientFramework::LuaBehaviour;
using ClientFramework::PanelManager;

namespace {

// A stretched rect for a template.
nlohmann::json Rect(nlohmann::json anchorMin, nlohmann::json anchorMax, nlohmann::json sizeDelta) {
    // With anchors at (0,0) and (1,1) the size delta is the difference from the parent's size:
    // {40, 30} is 40 wider and 30 taller, and {-20, -10} leaves 10 free on the left and right and
    // 5 at the top and bottom.
    return {{"type", "RectTransform"},
            {"fields", {{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"sizeDelta", sizeDelta}}}};
}

class PanelManagerTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        // 1334 by 750 is narrower than two to one, so panels get no side band unless a test sets
        // another screen.
        SetScreen(1334, 750);
        // The UI root: a full-screen rect tagged "GUIRoot".
        root = engine::SceneObject::Create("GUIRoot");
        root->SetTag("GUIRoot");
        auto* rect = root->Add<engine::RectTransform>();
        rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1624, 750}, {0.5f, 0.5f});
        // The first argument is the path that panels are requested by, the second the asset name
        // that appears in log messages. Position, scale and size delta differ from those of an
        // opened panel, so a value left untouched would show.
        templates->Put("ui/ui_bag_panel.vbdl", "UI_Bag_Panel",
                       {{"name", "UI_Bag_Panel"},
                        {"position", {5, 6, 7}},
                        {"scale", {2, 2, 2}},
                        {"components", {Rect({0, 0}, {1, 1}, {40, 30})}}});
    }
    void TearDown() override {
        // The application object is shared, so a screen size or data path set by one test would
        // otherwise reach the next.
        engine::Application::Get().Reset();
        ScriptHostFixture::TearDown();
    }
    static void SetScreen(int w, int h) {
        engine::Application::Get().device.screenWidth = w;
        engine::Application::Get().device.screenHeight = h;
    }
    // Creates through the native form and runs the frames of the asynchronous load.
    engine::SceneObject* Create(const std::string& path, int* calls = nullptr) {
        // Stays null if the callback has not run, which is how callers see a refused or failed
        // creation.
        engine::SceneObject* created = nullptr;
        PanelManager::CreatePanel(
            path,
            [&created, calls](engine::SceneObject* panel) {
                created = panel;
                if (calls) ++*calls;
            },
            false);
        // The callback writes to a local variable, so the load has to be over before this function
        // returns.
        runtime.Frames(2);
        return created;
    }

    engine::SceneObject* root = nullptr;
};

}  // namespace

// The band is half of what exceeds twice the height, scaled to a height of 750. For 2340x1080 that
// is 2340 - 2160 = 180, times 750 / 1080 = 125, halved to 62.5. A height of zero gives no band.
TEST(PanelManagerInset, OnlyScreensWiderThanTwoToOneGetABand) {
    struct Case {
        int w, h;
        float inset;
    } cases[] = {{2340, 1080, 62.5f}, {2160, 1080, 0},          {2161, 1080, 0.5f * 750 / 1080},
                 {1334, 750, 0},      {2400, 1080, 83.333336f}, {100, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PanelManager::WideScreenInset(c.w, c.h), c.inset) << c.w << "x" << c.h;
}

TEST(PanelManagerName, TheShortNameIsTheLastPartWithoutTheBundleExtension) {
    EXPECT_EQ(PanelManager::ShortName("ui/ui_bag_panel.vbdl"), "ui_bag_panel");
    EXPECT_EQ(PanelManager::ShortName("UIPrefab/UI_ServerNotice_Panel"), "UI_ServerNotice_Panel");
    // The path is cut at the last slash first, leaving b.vbdlc.vbdl. Then the extension is removed
    // wherever it occurs, not just at the end, which leaves bc.
    EXPECT_EQ(PanelManager::ShortName("a.vbdl/b.vbdlc.vbdl"), "bc");
    EXPECT_EQ(PanelManager::ShortName("plain"), "plain");
}

TEST_F(PanelManagerTest, APanelHangsUnderTheRootNamedAfterItsPathWithAScriptBehaviour) {
    Lua("calls = {} ui_bag_panel = {Awake = function(go) calls[#calls + 1] = go.name end}");
    engine::SceneObject* panel = Create("ui/ui_bag_panel.vbdl");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "ui_bag_panel");
    EXPECT_EQ(panel->Layer(), engine::Layers::IndexOf("UI"));
    EXPECT_EQ(panel->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(panel->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(panel->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    auto* rect = panel->Get<engine::RectTransform>();
    // The template's 40 by 30 is reset to zero, so the panel fills its root exactly.
    EXPECT_EQ(rect->SizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->Size(), engine::Vector2(1624, 750));
    ASSERT_NE(panel->Get<LuaBehaviour>(), nullptr);
    // Awake already sees the final name, so the panel must be renamed before its behaviour is
    // added; otherwise the module would be looked up under the template's name.
    EXPECT_EQ(Eval("calls[1]"), "ui_bag_panel");
    // Lookup goes by the full path, not by the short name the object carries.
    EXPECT_EQ(PanelManager::OpenPanel("ui/ui_bag_panel.vbdl"), panel);
}

TEST_F(PanelManagerTest, OnePanelPerPathReCreatableAfterClose) {
    int calls = 0;
    engine::SceneObject* first = Create("ui/ui_bag_panel.vbdl", &calls);
    ASSERT_NE(first, nullptr);
    // The first panel is still open, so the request is refused without running the callback, and
    // the count stays at one.
    EXPECT_EQ(Create("ui/ui_bag_panel.vbdl", &calls), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "UI_Bag_Panel panel has existed that can NOT create again"));
    PanelManager::ClosePanelUI(first);
    EXPECT_EQ(templates->released, std::vector<std::string>{"ui/ui_bag_panel.vbdl"});
    // No frame runs between closing and asking again, so ClosePanelUI frees the path before it
    // returns.
    engine::SceneObject* second = Create("ui/ui_bag_panel.vbdl", &calls);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(calls, 2);
}

TEST_F(PanelManagerTest, APanelDestroyedBehindTheManagersBackNoLongerBlocksItsPath) {
    engine::SceneObject* first = Create("ui/ui_bag_panel.vbdl");
    ASSERT_NE(first, nullptr);
    runtime.DestroyNow(first);
    // The count is right without a call to ClosePanelUI, so panels destroyed elsewhere do not stay
    // registered.
    EXPECT_EQ(PanelManager::OpenCount(), 0u);
    engine::SceneObject* second = Create("ui/ui_bag_panel.vbdl");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PanelManager::OpenCount(), 1u);
    // The new panel's entries are whole: closing it unregisters and releases it.
    PanelManager::ClosePanelUI(second);
    EXPECT_EQ(PanelManager::OpenCount(), 0u);
    // The single release comes from the close; destroying the first panel directly released
    // nothing.
    EXPECT_EQ(templates->released.size(), 1u);
}

TEST_F(PanelManagerTest, ClosingKeepsOrReleasesTheTemplateAndDestroysStrangersUnreleased) {
    engine::SceneObject* panel = Create("ui/ui_bag_panel.vbdl");
    // A handle turns false once its object is gone, which the raw pointer could not tell.
    engine::Handle<engine::SceneObject> h(panel);
    // The second argument keeps the template: the panel is destroyed, but its path is not
    // released.
    PanelManager::ClosePanelUI(panel, true);
    runtime.Frame();
    EXPECT_FALSE(h);
    EXPECT_TRUE(templates->released.empty());
    engine::SceneObject* stranger = engine::SceneObject::Create("Stranger");
    engine::Handle<engine::SceneObject> s(stranger);
    // The manager did not create this object, so it has no path to release, but the object is
    // destroyed all the same. Null is accepted and does nothing.
    PanelManager::ClosePanelUI(stranger);
    PanelManager::ClosePanelUI(nullptr);
    runtime.Frame();
    EXPECT_FALSE(s);
    EXPECT_TRUE(templates->released.empty());
}

TEST_F(PanelManagerTest, ClearDestroysEveryPanelAndReleasesNothing) {
    // This template has no components, so a panel can be opened without a rect of its own in the
    // template.
    templates->Put("ui/b.vbdl", "B", {{"name", "B"}});
    engine::SceneObject* a = Create("ui/ui_bag_panel.vbdl");
    engine::SceneObject* b = Create("ui/b.vbdl");
    engine::Handle<engine::SceneObject> ha(a), hb(b);
    // Unlike closing the panels one by one, this leaves all templates loaded.
    PanelManager::Clear();
    runtime.Frame();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_EQ(PanelManager::OpenCount(), 0u);
    EXPECT_TRUE(templates->released.empty());
}

TEST_F(PanelManagerTest, MissingTemplatesAreLoggedAndCallNothingBack) {
    int calls = 0;
    EXPECT_EQ(Create("ui/none.vbdl", &calls), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[PanelManager]name error:ui/none.vbdl"));
    // The local form fails within the call, so no frame is needed before the log is read. Its
    // message differs from that of the asynchronous load.
    PanelManager::CreatePanel(
        "UIPrefab/None", [&](engine::SceneObject*) { ++calls; }, true);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "PanelManager::LoadPrefab::InvalidPrefab, path=UIPrefab/None, local=True"));
    EXPECT_EQ(calls, 0);
}

TEST_F(PanelManagerTest, LocalPanelsAreMadeInTheCall) {
    templates->Put("UIPrefab/UI_ServerNotice_Panel", "UI_ServerNotice_Panel", {{"name", "N"}});
    engine::SceneObject* made = nullptr;
    // No frame is run before made is checked, so the callback must come before CreatePanel
    // returns. The name is taken from the path, not from the template's N.
    PanelManager::CreatePanel(
        "UIPrefab/UI_ServerNotice_Panel", [&](engine::SceneObject* panel) { made = panel; }, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "UI_ServerNotice_Panel");
}

TEST_F(PanelManagerTest, AWideScreenShowsABandAndMovesMarkedElements) {
    SetScreen(2340, 1080);
    // Builds a stretched child whose edges lie 10 inside the panel horizontally and 5 vertically,
    // marked with an alignment: 0 none, 1 left, 2 right, 3 both.
    auto element = [](const char* name, int align) {
        return nlohmann::json{{"name", name},
                              {"active", align != 2},  // inactive ones are adapted too
                              {"components",
                               {Rect({0, 0}, {1, 1}, {-20, -10}),
                                {{"type", "AutoAdjustAllScreen"}, {"fields", {{"Align", align}}}}}}};
    };
    templates->Put(
        "ui/wide.vbdl", "Wide",
        {{"name", "Wide"},
         {"components", {Rect({0, 0}, {1, 1}, {0, 0})}},
         {"children", {element("None", 0), element("Left", 1), element("Right", 2), element("Both", 3)}}});
    engine::SceneObject* panel = Create("ui/wide.vbdl");
    ASSERT_NE(panel, nullptr);
    auto* rect = panel->Get<engine::RectTransform>();
    // The panel's left edge moves inwards by the band's width, leaving the strip beside it free.
    EXPECT_FLOAT_EQ(rect->OffsetMin().x, 62.5f);
    EXPECT_FLOAT_EQ(rect->Size().x, 1500.0f);
    struct Case {
        const char* name;
        // Left and Right shift the whole element by the band's width towards their side, so Left
        // goes from 10 to -52.5 and from -10 to -72.5. Both moves the two edges outwards and
        // widens the element by 125.
        float minX, maxX;
    } cases[] = {{"None", 10, -10},
                 {"Left", 10 - 62.5f, -10 - 62.5f},
                 {"Right", 10 + 62.5f, -10 + 62.5f},
                 {"Both", 10 - 62.5f, -10 + 62.5f}};
    for (const Case& c : cases) {
        auto* child = panel->GetTransform().FindChildPath(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        auto* r = child->Owner().Get<engine::RectTransform>();
        EXPECT_FLOAT_EQ(r->OffsetMin().x, c.minX) << c.name;
        EXPECT_FLOAT_EQ(r->OffsetMax().x, c.maxX) << c.name;
        // The band is horizontal only, so the vertical edges keep their 5.
        EXPECT_FLOAT_EQ(r->OffsetMin().y, 5) << c.name;
        EXPECT_FLOAT_EQ(r->OffsetMax().y, -5) << c.name;
    }
}

TEST_F(PanelManagerTest, ExactlyTwoToOneChangesNothing) {
    // 2160 is exactly twice 1080. The limit itself belongs to the normal screens, so the panel is
    // not moved in.
    SetScreen(2160, 1080);
    engine::SceneObject* panel = Create("ui/ui_bag_panel.vbdl");
    ASSERT_NE(panel, nullptr);
    auto* rect = panel->Get<engine::RectTransform>();
    EXPECT_EQ(rect->OffsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->Size(), engine::Vector2(1624, 750));
}

TEST_F(PanelManagerTest, ScriptPanelsGetTheirOwnSortingCanvasAndTheScriptsCallback) {
    templates->Put("ui/b.vbdl", "B", {{"name", "B"}});
    Lua("owner = {} got = nil\n"
        "local pm = ClientFramework.PanelManager\n"
        "pm.CreatePanel('ui/ui_bag_panel.vbdl', function(self, panel) got = (self == owner) and panel.name "
        "end, owner)\n"
        "pm.CreatePanel('ui/b.vbdl', nil, owner)");
    runtime.Frames(2);
    // The script's third argument comes back as the first parameter of its function, before the
    // panel. Had another value arrived, got would be false and not the name.
    EXPECT_EQ(Eval("got"), "ui_bag_panel");
    // The second panel was requested with nil for the function, so it also shows that the callback
    // may be left out.
    for (const char* path : {"ui/ui_bag_panel.vbdl", "ui/b.vbdl"}) {
        engine::SceneObject* panel = PanelManager::OpenPanel(path);
        ASSERT_NE(panel, nullptr) << path;
        auto* canvas = panel->Get<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << path;
        EXPECT_TRUE(canvas->OverrideSorting()) << path;
        EXPECT_NE(panel->Get<engine::GraphicRaycaster>(), nullptr) << path;
    }
}

TEST_F(PanelManagerTest, WithoutAUiRootTheFirstInstanceSaysSoAndPanelsHangAtTheSceneRoot) {
    runtime.DestroyNow(root);
    // A scene canvas without a panel root: the UI manager finds no root to give.
    engine::SceneObject::Create("UICanvas");
    // The root is looked for when the instance is made, so an earlier instance has to go before
    // GetInst can report that there is none.
    PanelManager::ResetForTesting();
    DebugLog::SetEnableState(true, false);
    PanelManager::GetInst();
    EXPECT_TRUE(logs.Contains("PanelManager Error: Parent = null"));
    // A missing root is logged but does not stop the creation; the panel simply has no parent.
    engine::SceneObject* panel = Create("ui/ui_bag_panel.vbdl");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTransform().Parent(), nullptr);
}

namespace {
// The package's built-in resources for one test.
struct BuiltInPackage {
    // The file must be in place before the caches are dropped, so that the next read of the
    // resources or of the client configuration finds it and not an earlier state.
    explicit BuiltInPackage(engine::BundleWriter& writer) {
        engine::Application::Get().dataPath = folder.Path();
        folder.Write(engine::BuiltInResources::kFileName, *writer.Build());
        engine::BuiltInResources::Reset();
        Client::ClearCache();
    }
    // The body runs before the members are destroyed, so the resources are let go while the folder
    // still exists.
    ~BuiltInPackage() {
        engine::BuiltInResources::Reset();
        Client::ClearCache();
    }
    TempFolder folder;
};
}  // namespace

TEST_F(PanelManagerTest, ALocalPanelFromTheBuiltInResourcesIsServedByItsReviewModule) {
    // Null takes the in-memory templates away, so the panel has to come from the package written
    // below.
    ClientFramework::PanelManager::SetTemplateSourceForTesting(nullptr);  // the engine's own assets
    ResourceUpdateModule::ReviewMode = true;
    ASSERT_NE(AssetBundleModule::Initialize(), nullptr);
    engine::BundleWriter writer(engine::BuiltInResources::kFileName);
    // Supplies the suffix that review mode cuts from module names: ShopPanel_rv is then served by
    // ShopPanel.
    writer.AddJson(engine::AssetKind::Config, "ClientConfig", {{"ReviewUI", "rv"}});
    writer.AddJson(
        engine::AssetKind::Template, "UIPrefab/ShopPanel_rv",
        {{"format", 1}, {"root", {{"name", "Shop"}, {"components", {Rect({0, 0}, {1, 1}, {0, 0})}}}}});
    // Has to live until the end of the test, since its destructor drops the resources the panel is
    // loaded from.
    BuiltInPackage package(writer);
    Lua("calls = {} ShopPanel = {Awake = function(go) calls[#calls + 1] = go.name end}");
    engine::SceneObject* made = nullptr;
    PanelManager::CreatePanel(
        "UIPrefab/ShopPanel_rv", [&](engine::SceneObject* panel) { made = panel; }, true);
    ASSERT_NE(made, nullptr);
    // The object keeps its full name with the suffix; only the module lookup drops it.
    EXPECT_EQ(Eval("calls[1]"), "ShopPanel_rv");
}
