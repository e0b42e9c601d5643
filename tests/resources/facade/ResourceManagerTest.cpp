/*
 * Drives the static loading facade against a fake bundle source that holds loads of known
 * templates back until a test calls Complete(), so a test can close, release or reset between
 * request and arrival. Callbacks made by Record() write to heard, while bundles notes the holds
 * given out and returned. Two counts must stay in step: the references in a name's record and the
 * holds on its bundle root. The later tests cover the shared start-up, the printed record list,
 * the configuration files and the load-finished listener.
 */
#include "FacadeFixture.h"
#include "engine/base/Error.h"
#include "engine/world/SceneObject.h"
#include "resources/ResourcesPorts.h"
#include "resources/facade/ResourceManager.h"
#include "shell/Port.h"

using ClientFramework::LoadedResource;
using ClientFramework::ResourceManager;

namespace {

class ResourceManagerTest : public FacadeFixture {
  protected:
    // A callback that records what it receives ("none" or the object's name).
    ResourceManager::ObjectCallback Record(const std::string& tag) {
        // The tag is copied into the lambda because the request outlives this call and runs later,
        // usually from bundles->Complete(). A pool is looked at before an object, and a result
        // with neither gives "none", so tag "x" and a failed load write "x:none".
        return [this, tag](const LoadedResource& r) {
            heard.push_back(tag + ":" +
                            (r.pool     ? "pool " + r.pool->Name()
                             : r.object ? r.object->GetName()
                                        : "none"));
        };
    }
    // One entry per callback run, in the order they ran. Comparing the whole vector therefore also
    // proves that no other recorded callback was called.
    std::vector<std::string> heard;
};

// The three kinds of request draw their ids from one counter, and Reset starts it again. Id 1 is
// thus issued twice here, the second time while four older loads are still on their way.
TEST_F(ResourceManagerTest, RequestIdsCountFromOneAfterStartAndAfterReset) {
    EXPECT_EQ(ResourceManager::LastCallbackId(), 0);
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("Hit"), 1);
    EXPECT_EQ(ResourceManager::LoadPrefabAsyncAndCreatePool("Hit"), 2);
    EXPECT_EQ(ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(1, 2, 0, 0, 0, 0, 1, "Hero", 100, nullptr),
              3);
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("Hit"), 4);
    ResourceManager::Reset();
    // Reset drops the records at once, although their loads have not arrived yet.
    EXPECT_EQ(ResourceManager::RecordCount(), 0u);
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("Hit", Record("a")), 1);
    // The loads from before the reset find no id: their holds go back, nobody is called.
    bundles->Complete();
    EXPECT_EQ(heard, std::vector<std::string>{"a:Hit"});
    // Five loads arrive but only one request is open, so 5 - 1 = 4 holds go back. The fifth stays
    // with the new record until its caller releases it.
    EXPECT_EQ(bundles->releases.size(), 4u);
}

// Two requests for one name share a single record. The counts run 2, 1, 0 together, and the record
// disappears with the last reference.
TEST_F(ResourceManagerTest, EachReleaseGivesBackOneReferenceAndOneHold) {
    ResourceManager::LoadPrefabAsync("Hit", Record("a"));
    ResourceManager::LoadPrefabAsync("Hit", Record("b"));
    bundles->Complete();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Hit", "b:Hit"}));
    // Fatal, because the next line dereferences the record.
    ASSERT_NE(ResourceManager::FindRecord("Hit"), nullptr);
    EXPECT_EQ(ResourceManager::FindRecord("Hit")->iRefCount, 2);
    EXPECT_EQ(bundles->Holds("Hit/<root>"), 2);
    ResourceManager::ReleaseResource("Hit");
    EXPECT_EQ(ResourceManager::FindRecord("Hit")->iRefCount, 1);
    ResourceManager::ReleaseResource("Hit");
    EXPECT_EQ(ResourceManager::FindRecord("Hit"), nullptr);
    EXPECT_EQ(bundles->Holds("Hit/<root>"), 0);
    // Nothing left to give back: an error with the name, nothing released.
    ResourceManager::ReleaseResource("Hit");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[ReleaseResource]not preload this assetbundle:Hit"));
    // Still the two releases from above: the third call found no record and did not reach the
    // bundles.
    EXPECT_EQ(bundles->releases.size(), 2u);
}

// This name gets no record, so there is no count to consult: the release hands the hold straight
// back, and the error for a missing record must not appear.
TEST_F(ResourceManagerTest, PanelsAreLoadedAndReleasedUncounted) {
    // The template has to be known to the fake bundles, or the request would end at once with none
    // and there would be no hold to give back.
    bundles->templates["UI_Bag_Panel"] = CellTemplate("UI_Bag_Panel");
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("UI_Bag_Panel", Record("p")), 1);
    EXPECT_EQ(ResourceManager::FindRecord("UI_Bag_Panel"), nullptr);
    bundles->Complete();
    ResourceManager::ReleaseResource("UI_Bag_Panel");
    EXPECT_EQ(bundles->releases, std::vector<std::string>{"UI_Bag_Panel/<root>"});
    EXPECT_FALSE(logs.Contains("[ReleaseResource]"));
}

// A closed request's caller still gives its reference back: the bundle hold goes back once for
// it, with that release, whether the load arrives before it or after.
TEST_F(ResourceManagerTest, AClosedRequestIsNeverCalledAndItsHoldGoesBackOnce) {
    int32_t closed = ResourceManager::LoadPrefabAsync("Hit", Record("closed"));
    int32_t open = ResourceManager::LoadPrefabAsync("Hit", Record("open"));
    ResourceManager::CloseCallBack(closed);
    ResourceManager::CloseCallBack(99);  // never issued
    // Both loads arrive, but the hold of the closed request must stay for now. If it went back
    // here, the caller's own release below would give it back a second time.
    bundles->Complete();
    EXPECT_EQ(heard, std::vector<std::string>{"open:Hit"});
    EXPECT_FALSE(ResourceManager::HasCallback(open));
    ResourceManager::CloseCallBack(open);  // completed already
    EXPECT_TRUE(bundles->releases.empty());
    // Closing a request ends only its callback. Two requests were made, so the count stays 2 even
    // though one of them was closed.
    EXPECT_EQ(ResourceManager::FindRecord("Hit")->iRefCount, 2);  // until the callers release
    ResourceManager::ReleaseResource("Hit");
    ResourceManager::ReleaseResource("Hit");
    EXPECT_EQ(ResourceManager::FindRecord("Hit"), nullptr);
    EXPECT_EQ(bundles->releases, (std::vector<std::string>{"Hit/<root>", "Hit/<root>"}));
    // The note kept for a closed load has to be used up in either order of release and arrival, or
    // it would swallow or return the hold of some later load.
    EXPECT_EQ(ResourceManager::ClosedLoadCount(), 0u);

    // Released before the load arrives: the hold is given back when it does.
    bundles->releases.clear();
    closed = ResourceManager::LoadPrefabAsync("Hit", Record("closed"));
    ResourceManager::CloseCallBack(closed);
    ResourceManager::ReleaseResource("Hit");
    // The record goes with its last reference while the load is still pending, so the hold that is
    // due has to be remembered outside the record.
    EXPECT_EQ(ResourceManager::FindRecord("Hit"), nullptr);
    EXPECT_TRUE(bundles->releases.empty());
    bundles->Complete();
    EXPECT_EQ(bundles->releases, std::vector<std::string>{"Hit/<root>"});
    EXPECT_EQ(ResourceManager::ClosedLoadCount(), 0u);
    // Unchanged since the first half: the second closed request was not called either.
    EXPECT_EQ(heard, std::vector<std::string>{"open:Hit"});
}

// A callback may close, release, reset and load again: the completion removes only its own request.
TEST_F(ResourceManagerTest, ACallbackMayResetAndLoadAgain) {
    // Written from inside the callback, which runs during the first Complete() while this frame is
    // still alive; that makes capturing by reference valid.
    int32_t again = 0;
    ResourceManager::LoadPrefabAsync("Hit", [&](const LoadedResource&) {
        ResourceManager::ReleaseResource("Hit");
        ResourceManager::Reset();
        // After the reset this request gets id 1, the same id as the one being completed right
        // now.
        again = ResourceManager::LoadPrefabAsync("Hit", Record("again"));
    });
    bundles->Complete();
    EXPECT_EQ(again, 1);
    // If the completion erased its id after the callback returned, it would remove the new request
    // with the same number. The new load is also not delivered in the same round, so it is still
    // open here.
    EXPECT_TRUE(ResourceManager::HasCallback(1));
    bundles->Complete();
    EXPECT_EQ(heard, std::vector<std::string>{"again:Hit"});
    EXPECT_FALSE(ResourceManager::HasCallback(1));
}

// HasCallback tells whether a request is open, not whether a function was passed: it is true for
// this one until the load arrives.
TEST_F(ResourceManagerTest, ARequestWithoutACallbackEndsQuietly) {
    int32_t id = ResourceManager::LoadPrefabAsync("Hit");
    EXPECT_TRUE(ResourceManager::HasCallback(id));
    bundles->Complete();
    EXPECT_FALSE(ResourceManager::HasCallback(id));
    // The hold stays, because the reference counted for the request has not been released.
    EXPECT_TRUE(bundles->releases.empty());
}

// An unknown template ends its request at once with none, instead of leaving it open.
TEST_F(ResourceManagerTest, AnUnknownTemplateEndsItsRequestWithNone) {
    int32_t id = ResourceManager::LoadPrefabAsync("Nope", Record("x"));
    // Checked without Complete(): the callback ran inside LoadPrefabAsync, before the caller had
    // received the id.
    EXPECT_EQ(heard, std::vector<std::string>{"x:none"});
    EXPECT_FALSE(ResourceManager::HasCallback(id));
    // A failed load still counts a reference, so the caller has to release it just like a
    // successful one.
    EXPECT_EQ(ResourceManager::FindRecord("Nope")->iRefCount, 1);
    ResourceManager::ReleaseResource("Nope");
    EXPECT_EQ(ResourceManager::FindRecord("Nope"), nullptr);
}

// Callers that arrive while a start is pending join the waiting list instead of starting another.
// The list survives a failed start and is served in call order by the next one that succeeds.
TEST_F(ResourceManagerTest, LoadResourceStartsOnceAndTellsEveryCaller) {
    auto* facade = ResourceManager::GetInst();
    struct Reloads : UiConfigPort {
        int count = 0;
        void ReloadUIConfig() override { ++count; }
    };
    auto reloadsPort = std::make_shared<Reloads>();
    shell::Port<UiConfigPort>::Set(reloadsPort);
    // The reference stays valid to the end of the test because reloadsPort shares ownership of the
    // object.
    int& reloads = reloadsPort->count;
    std::vector<int> told;
    facade->LoadResource([&] { told.push_back(1); });
    EXPECT_TRUE(facade->ResourceLoading);
    facade->LoadResource([&] { told.push_back(2); });
    // A null callback is accepted, and nobody is told for it.
    facade->LoadResource(nullptr);
    EXPECT_EQ(bundles->startUps, 1);
    EXPECT_TRUE(told.empty());
    // A start that fails keeps the callers waiting; the next call starts again.
    bundles->startFailed();
    // Both flags are off after a failure, and that state is what lets the next call start again.
    EXPECT_FALSE(facade->ResourceLoading);
    EXPECT_FALSE(facade->ResourceLoadOk);
    facade->LoadResource([&] { told.push_back(3); });
    EXPECT_EQ(bundles->startUps, 2);
    bundles->startDone();
    EXPECT_TRUE(facade->ResourceLoadOk);
    EXPECT_FALSE(facade->ResourceLoading);
    // The UI configuration is reloaded once for the successful start: not for the failed attempt,
    // nor once per waiting caller.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
    // When the start has already succeeded the callback runs before LoadResource returns, and the
    // start-up count stays at 2.
    facade->LoadResource([&] { told.push_back(4); });
    EXPECT_EQ(told.back(), 4);
    EXPECT_EQ(bundles->startUps, 2);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "[ResMgr] Init ab system."));
    EXPECT_EQ(ResourceManager::GetInst(), facade);
    EXPECT_EQ(facade->Owner().GetName(), "_ResourceManager");
}

// A line stands for a record, not for a request: the second "Hit" raises the count of the first
// record and keeps its place ahead of "Buff".
TEST_F(ResourceManagerTest, PrintListsTheRecordsInTheOrderTheyCame) {
    auto* facade = ResourceManager::GetInst();
    facade->Print();
    EXPECT_FALSE(logs.Contains("[m_kPreloadDict]"));
    bundles->templates["Buff"] = CellTemplate("Buff");
    ResourceManager::LoadPrefabAsync("Hit");
    ResourceManager::LoadPrefabAsync("Buff");
    ResourceManager::LoadPrefabAsync("Hit");
    facade->Print();
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    for (const auto& e : logs.Entries())
        if (e.text.rfind("[m_kPreloadDict]", 0) == 0) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"[m_kPreloadDict]Hit", "[m_kPreloadDict]Buff"}));
}

TEST_F(ResourceManagerTest, FilesComeFromTheConfigurationArea) {
    bundles->files["Config/ui/items.json"] = "[1]";
    // The length is given because the literal would otherwise end at its zero byte and become "a".
    // The check below then shows that such bytes survive loading.
    bundles->files["Config/ui/items.txt"] = std::string("a\0b", 3);
    bundles->files["Game/Main.lua"] = "return 1";
    // The path becomes "Config/" + "ui/items" + ".json". A missing file gives nullopt here, while
    // LoadFile throws for it.
    EXPECT_EQ(ResourceManager::LoadConfig("ui/items"), "[1]");
    EXPECT_EQ(ResourceManager::LoadMultiLngConfigBytes("ui/items"), "[1]");
    EXPECT_EQ(ResourceManager::LoadConfig("ui/none"), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadFile("ui/items"), "[1]");
    EXPECT_EQ(ResourceManager::LoadFile("ui/items", ".txt"), std::string("a\0b", 3));
    EXPECT_THROW(ResourceManager::LoadFile("ui/none"), engine::Error);
    // Scripts are looked up from the top folder, without "Config/" in front, and get the ending
    // ".lua".
    EXPECT_EQ(ResourceManager::LoadLuaFile("Game/Main"), "return 1");
    // "cn" goes between the first and second part of the path, and anything after the second part
    // is dropped, so "ui/items/more" gives "ui/cn/items". A leading slash counts as an empty first
    // part. "items" alone has no second part and throws.
    struct Case {
        const char* path;
        const char* expected;
    } paths[] = {{"ui/items", "ui/cn/items"}, {"ui/items/more", "ui/cn/items"}, {"/items", "/cn/items"}};
    for (const Case& c : paths)
        EXPECT_EQ(ResourceManager::GetDefaultConfigPath(c.path), c.expected) << c.path;
    EXPECT_THROW(ResourceManager::GetDefaultConfigPath("items"), engine::Error);
    // Without the bundle module: texts are empty, bytes none, files fail.
    bundles->exists = false;
    // An empty text, unlike the nullopt that a missing file gives while the module exists.
    EXPECT_EQ(ResourceManager::LoadConfig("ui/items"), "");
    EXPECT_EQ(ResourceManager::LoadConfigBytes("ui/items"), std::nullopt);
    EXPECT_THROW(ResourceManager::LoadFile("ui/items"), engine::Error);
}

// With nothing loading the answer is false. During a load there is one place for a listener and
// the newest takes it: a final count of 1 shows that the listener adding 10 was replaced before
// the load ended.
TEST_F(ResourceManagerTest, CheckAndListenLoadFinishKeepsOneListenerWhileLoading) {
    int finished = 0;
    EXPECT_FALSE(ResourceManager::CheckAndListenLoadFinish([&] { ++finished; }));
    ResourceManager::LoadPrefabAsync("Hit");
    EXPECT_TRUE(ResourceManager::CheckAndListenLoadFinish([&] { finished += 10; }));
    EXPECT_TRUE(ResourceManager::CheckAndListenLoadFinish([&] { ++finished; }));
    bundles->Complete();
    EXPECT_EQ(finished, 1);
}

}  // namespace
