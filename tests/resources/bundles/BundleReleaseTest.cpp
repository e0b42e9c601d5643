#include "BundleFixture.h"

namespace {

class BundleReleaseTest : public BundleFixture {
  protected:
    LoadedAB* Open(AssetBundleModule& m, const std::string& name, const std::string& holder,
                   ABReleaseType type) {
        m.LoadAssetBundle(name, holder, type, nullptr);
        Settle();
        return m.FindLoaded(name);
    }
};

// Holder arithmetic per release type: a second hold needs a second release, the root reference
// is listed once but counted, NEVER ignores every add and remove, a root count never goes below 0.
TEST_F(BundleReleaseTest, HoldsAndReleasesPerReleaseType) {
    BuiltInBundle("normal.vbdl");
    BuiltInBundle("never.vbdl");
    AssetBundleModule& m = Start();
    const std::string root = AssetBundleModule::RootReference;

    LoadedAB* r = Open(m, "normal.vbdl", "p", ABReleaseType::RELEASE_NORMAL);
    r->AddDependenciesBy("p");
    r->AddDependenciesBy(root);
    r->AddDependenciesBy(root);
    EXPECT_EQ(r->DependenciesBy(), (std::vector<std::string>{"p", "p", root}));
    EXPECT_EQ(r->RootRefCount(), 2);
    r->RemoveDependecciesBy(root);
    EXPECT_EQ(r->DependenciesBy(), (std::vector<std::string>{"p", "p", root}));
    r->RemoveDependecciesBy(root);
    r->RemoveDependecciesBy(root);  // one more than held
    EXPECT_EQ(r->RootRefCount(), 0);
    EXPECT_EQ(r->DependenciesBy(), (std::vector<std::string>{"p", "p"}));
    r->RemoveDependecciesBy("p");
    EXPECT_FALSE(r->IsUnused());
    EXPECT_EQ(m.DelayRemoveCount(), 0u);
    r->RemoveDependecciesBy("p");
    EXPECT_TRUE(r->IsUnused());
    EXPECT_EQ(m.DelayRemoveCount(), 1u);  // last holder gone: delayed
    r->AddDependenciesBy(root);
    EXPECT_EQ(r->RootRefCount(), 1);  // counting starts from 0, not from below it

    r->AddDependenciesBy("");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[AddDependenciesBy]_sDependenciesBy is empty:normal.vbdl"));

    LoadedAB* never = Open(m, "never.vbdl", "p", ABReleaseType::RELEASE_NEVER);
    EXPECT_TRUE(never->IsUnused());
    never->AddDependenciesBy("q");
    never->RemoveDependecciesBy("q");
    never->RemoveDependecciesBy(root);
    EXPECT_TRUE(never->DependenciesBy().empty());
    EXPECT_EQ(m.DelayRemoveCount(), 1u);
    EXPECT_NE(m.FindLoaded("never.vbdl"), nullptr);
}

// A scene-change bundle holds the root uncounted until the scene change; then its type becomes
// BY_HOLDERS and the root leaves at once. Other types are left alone.
TEST_F(BundleReleaseTest, SceneChangeReleaseDropsTheRootReference) {
    BuiltInBundle("sprites.vbdl");
    BuiltInBundle("held.vbdl");
    BuiltInBundle("never.vbdl");
    AssetBundleModule& m = Start();
    const std::string root = AssetBundleModule::RootReference;
    LoadedAB* s = Open(m, "sprites.vbdl", "panel", ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE);
    EXPECT_EQ(s->DependenciesBy(), (std::vector<std::string>{"panel", root}));
    s->AddDependenciesBy(root);
    EXPECT_EQ(s->RootRefCount(), 0);
    s->RemoveDependecciesBy(root);  // ignored for this type
    EXPECT_EQ(s->DependenciesBy().size(), 2u);
    LoadedAB* h = Open(m, "held.vbdl", root, ABReleaseType::RELEASE_BY_HOLDERS);
    Open(m, "never.vbdl", root, ABReleaseType::RELEASE_NEVER);

    m.ReleaseDependenceOnChangeScene();
    EXPECT_EQ(s->ReleaseType(), ABReleaseType::RELEASE_BY_HOLDERS);
    EXPECT_EQ(s->DependenciesBy(), (std::vector<std::string>{"panel"}));
    EXPECT_EQ(h->DependenciesBy(), (std::vector<std::string>{root}));
    EXPECT_FALSE(log.Contains("[RemoveRootReference]"));
    h->RemoveRootReference();
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[RemoveRootReference]this LoadedAB is not RELEASE_ROOT_ON_CHANGE_SCENE type,name:held.vbdl"));
}

// What happens when the last holder goes, by release mode and garbage collection; a record due
// exactly now is removed, one that regained a holder only leaves the list.
TEST_F(BundleReleaseTest, DelayedRemovalByReleaseMode) {
    struct Case {
        ABReleaseMode mode;
        bool gc;
        bool removedAtOnce;
    };
    const Case cases[] = {
        {ABReleaseMode::DELAY_UNLESS_GC, false, false},
        {ABReleaseMode::DELAY_UNLESS_GC, true, true},
        {ABReleaseMode::DELAY_ALWAYS, true, false},
        {ABReleaseMode::DELAY_ALWAYS, false, false},
    };
    BuiltInBundle("a.vbdl");
    AssetBundleModule& m = Start();
    for (const auto& c : cases) {
        AssetBundleModule::SetReleaseMode(c.mode);
        services->gcInLoading = c.gc;
        LoadedAB* r = Open(m, "a.vbdl", "p", ABReleaseType::RELEASE_BY_HOLDERS);
        ASSERT_NE(r, nullptr);
        const double released = engine::Clock::RealSinceStartup();
        r->RemoveDependecciesBy("p");
        EXPECT_EQ(m.FindLoaded("a.vbdl") == nullptr, c.removedAtOnce) << static_cast<int>(c.mode) << c.gc;
        if (c.removedAtOnce) continue;
        EXPECT_EQ(r->RemoveTime(), released + 15.0);
        rt.realTime = released + 14.99;
        m.CheckDelayRemoveAB();
        EXPECT_EQ(m.DelayRemoveCount(), 1u);
        rt.realTime = released + 15.0;  // due exactly now
        m.CheckDelayRemoveAB();
        EXPECT_EQ(m.DelayRemoveCount(), 0u);
        EXPECT_EQ(m.FindLoaded("a.vbdl"), nullptr);
    }

    // Listed, then held again before it is due: the check only takes it out of the list.
    AssetBundleModule::SetReleaseMode(ABReleaseMode::DELAY_UNLESS_GC);
    services->gcInLoading = false;
    LoadedAB* r = Open(m, "a.vbdl", "p", ABReleaseType::RELEASE_BY_HOLDERS);
    r->RemoveDependecciesBy("p");
    m.LoadAssetBundle("a.vbdl", "q", ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
    rt.realTime += 20;
    m.CheckDelayRemoveAB();
    EXPECT_EQ(m.DelayRemoveCount(), 0u);
    EXPECT_EQ(m.FindLoaded("a.vbdl"), r);
    // Listed, then released during a collecting scene load: due at the next check.
    r->RemoveDependecciesBy("q");
    services->gcInLoading = true;
    r->AddDependenciesBy("q");
    r->RemoveDependecciesBy("q");
    EXPECT_EQ(r->RemoveTime(), 0.0);
    m.CheckDelayRemoveAB();
    EXPECT_EQ(m.FindLoaded("a.vbdl"), nullptr);
}

// Removing a bundle gives back the holds it had on its dependencies, which may go in turn.
TEST_F(BundleReleaseTest, RemovalCascadesThroughDependencies) {
    BuiltInBundle("base.vbdl");
    BuiltInBundle("top.vbdl", {"base.vbdl"});
    AssetBundleModule& m = Start();
    services->gcInLoading = true;
    Open(m, "top.vbdl", "p", ABReleaseType::RELEASE_BY_HOLDERS);
    ASSERT_NE(m.FindLoaded("base.vbdl"), nullptr);
    m.FindLoaded("top.vbdl")->RemoveDependecciesBy("p");
    EXPECT_EQ(m.LoadedCount(), 0u);
    EXPECT_EQ(engine::AssetBundle::Find("base.vbdl"), nullptr);
    m.RemoveAssetBundle("top.vbdl");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[RemoveAssetBundleBundle]no this loaded bundle:top.vbdl"));
}

// ReleaseResource: an empty holder gives back one root hold; a template name goes through the
// template table; a bundle with variants is found under its remapped name; a failed look-up
// (a dependency not open) gives nothing back and adds no holder.
TEST_F(BundleReleaseTest, ReleaseResourceFindsTheBundleAsTheLoadsDid) {
    BuiltInBundle("ui/panel.vbdl");
    BuiltInBundle("music.vbdl.cn");
    Bundle("music.vbdl.en");
    BuiltInBundle("base.vbdl");
    BuiltInBundle("top.vbdl", {"base.vbdl"});
    AssetBundleModule& m = Start();
    m.SetLanguageVariantName("cn");
    m.SetPrefabDict({{"ui/panel_a", "ui/panel.vbdl"}});
    const std::string root = AssetBundleModule::RootReference;

    m.LoadPrefabAsync("UI/Panel_A", nullptr, "");
    m.LoadPrefabAsync("UI/Panel_A", nullptr, "");
    m.LoadBundleAsset("music.vbdl", "", ABReleaseType::RELEASE_BY_HOLDERS, nullptr, "", std::nullopt, true);
    Settle();
    LoadedAB* panel = m.FindLoaded("ui/panel.vbdl");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RootRefCount(), 2);
    m.ReleaseResource("UI/Panel_A", "", true);
    EXPECT_EQ(panel->RootRefCount(), 1);
    m.ReleaseResource("ui/nothere", "", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoadPrefabAsync]no this prefab:ui/nothere"));

    LoadedAB* music = m.FindLoaded("music.vbdl.cn");
    ASSERT_NE(music, nullptr);
    m.ReleaseResource("music", "", false);
    EXPECT_TRUE(music->IsUnused());
    EXPECT_EQ(m.DelayRemoveCount(), 1u);

    Open(m, "top.vbdl", "p", ABReleaseType::RELEASE_BY_HOLDERS);
    LoadedAB* top = m.FindLoaded("top.vbdl");
    m.FindLoaded("base.vbdl")->UnloadBundle(true);
    m.RemoveAssetBundle("base.vbdl");
    EXPECT_EQ(m.GetLoadedAssetBundle("top.vbdl", "q"), nullptr);
    EXPECT_EQ(top->DependenciesBy(), (std::vector<std::string>{"p"}));  // "q" was not added
    m.ReleaseResource("top", "p", false);
    EXPECT_EQ(top->DependenciesBy(), (std::vector<std::string>{"p"}));  // not found: nothing given back
}

}  // namespace
