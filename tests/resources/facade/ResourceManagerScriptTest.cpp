/*
 * Runs Lua snippets against the facade's registered names and checks both what the script gets
 * back and what the native side recorded. The fixture resets the shared state, puts fake bundles
 * in place, registers the services and the game manager, and then starts the script manager on an
 * empty Main. Asynchronous loads wait for Complete, so a test usually runs one snippet to ask,
 * completes the bundles, and runs another to look at the outcome.
 */
#include "resources/ResourcesServices.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "support/FakeResourceBundles.h"
#include "support/ScriptFixture.h"
#include "support/ShellState.h"

using ClientFramework::ResourceManager;

namespace {

// Scripts reach the facade under its registered names, over fake bundles and a running game
// manager with its pool registry.
class ResourceManagerScriptTest : public ScriptFixture {
  protected:
    // The start comes last, so the fake bundles, the registered services and the pool registry are
    // in place before any script runs. Main only has to exist.
    void SetUp() override {
        testing_support::ResetShellState();
        ResourceManager::ResetClassState();
        ScriptFixture::SetUp();
        ResourceBundles::Set(bundles);
        bundles->templates["Hit"] = CellTemplate("Hit");
        bundles->files["Config/ui/items.json"] = "[1]";
        InstallResourcesServices();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // The script side is taken down first, while the facade and the bundles its scripts may still
    // refer to are in place.
    void TearDown() override {
        ScriptFixture::TearDown();
        ResourceManager::ResetClassState();
        ResourceBundles::Set(nullptr);
        testing_support::ResetShellState();
    }
    // Wraps the body in a function called on the spot, so that several statements can be evaluated
    // as one expression. A local ends with its snippet; a name assigned without local is global
    // and can be read by a later Run in the same test.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }

    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
};

TEST_F(ResourceManagerScriptTest, AScriptLoadsSpawnsAndReleases) {
    // Both loads take an id at once, 1 and 2, but the pool callback has not run yet: heard and
    // copy are set only by Complete. They are globals because the next snippets read them.
    EXPECT_EQ(
        Run("local RM = ClientFramework.ResourceManager "
            "id = RM.LoadPrefabAsyncAndCreatePool('Hit', function(pool) "
            "  copy = pool:Spawn(Vector3.New(1, 0, 0), Quaternion.New(0, 0, 0, 1)) heard = pool.Name end) "
            "plain = RM.LoadPrefabAsync('Hit') "
            "return id .. ' ' .. plain"),
        "1 2");
    bundles->Complete();
    EXPECT_EQ(Run("return heard .. ' ' .. tostring(copy.activeSelf)"), "Hit true");
    ASSERT_NE(ResourceManager::FindRecord("Hit"), nullptr);
    EXPECT_EQ(ResourceManager::FindRecord("Hit")->iRefCount, 2);
    // The two loads counted 2, so the second release is the last and destroys the pool with its
    // spawned copy. The script still holds a reference to the copy, and IsNull has to see that the
    // object behind it is gone.
    EXPECT_EQ(
        Run("local RM = ClientFramework.ResourceManager RM.ReleaseResource('Hit') RM.ReleaseResource('Hit') "
            "return tostring(IsNull(copy))"),
        "true");
    EXPECT_FALSE(PoolModule::Find()->HasPool("Hit"));
    EXPECT_EQ(ResourceManager::FindRecord("Hit"), nullptr);
}

TEST_F(ResourceManagerScriptTest, ScriptsReachTheFacadeByItsNames) {
    // The path 'ui/items' is read from "Config/ui/items.json". A missing file differs by method:
    // LoadConfigBytes returns nil, while LoadFile raises an error, so pcall gives false. The
    // default path puts the variant before the file name, making "ui/cn/items". The last case
    // joins the three root types as numbers, 0, 1 and 2, which fixes the values scripts see.
    struct Case {
        const char* body;
        const char* expected;
    } cases[] = {
        {"return ClientFramework.ResourceManager.LoadFile('ui/items')", "[1]"},
        {"return ClientFramework.ResourceManager.LoadConfig('ui/items')", "[1]"},
        {"return ClientFramework.ResourceManager.LoadConfigBytes('ui/none')", "nil"},
        {"return ClientFramework.ResourceManager.GetDefaultConfigPath('ui/items')", "ui/cn/items"},
        {"return ClientFramework.ResourceManager.GetConfigVariantName()", "cn"},
        {"return select(2, pcall(ClientFramework.ResourceManager.LoadPrefabAsync))",
         "invalid arguments to method: ClientFramework.ResourceManager.LoadPrefabAsync"},
        {"local ok = pcall(ClientFramework.ResourceManager.LoadFile, 'ui/none') return tostring(ok)",
         "false"},
        {"local id = ClientFramework.ResourceManager.LoadPrefabAsync('Hit', function(t) end) "
         "ClientFramework.ResourceManager.CloseCallBack(id) return id",
         "1"},
        {"return PoolRootType.ACTOR .. PoolRootType.SKILL .. PoolRootType.OTHER", "012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(ResourceManagerScriptTest, ReleasingAnUncountedNameLogsTheScriptStack) {
    GameFacade::Instance().RegisterManager<LuaManager>(ManagerNames::LuaManager);
    Run("ClientFramework.ResourceManager.ReleaseResource('Nope') return 0");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[ReleaseResource]not preload this assetbundle:Nope"));
    // The error names only the asset; the traceback, logged as a warning, shows which script made
    // the call. No hold is given back for a name that was never counted.
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "stack traceback"));
    EXPECT_TRUE(bundles->releases.empty());
}

TEST_F(ResourceManagerScriptTest, TheRegisteredManagerIsTheOneFacade) {
    const ManagerFactory* factory = ManagerFactories::Find(ManagerNames::ResourceManager);
    ASSERT_NE(factory, nullptr);
    // Registering through the factory must yield the same object that GetInst and the shell's port
    // return, placed on the application's object; a second instance would keep callbacks and
    // records apart.
    engine::Component* registered =
        GameFacade::Instance().RegisterManager(ManagerNames::ResourceManager, *factory);
    EXPECT_EQ(registered, ResourceManager::GetInst());
    EXPECT_EQ(&registered->Owner(), app);
    EXPECT_EQ(shell::Port<shell::ResourceManagerPort>::Get().GetInst(), registered);
    EXPECT_EQ(Run("return tostring(ClientFramework.LuaHelper.GetResManager() == "
                  "ClientFramework.LuaHelper.GetResManager())"),
              "true");
}

TEST_F(ResourceManagerScriptTest, PoolListsFromScriptTables) {
    bundles->templates["Buff"] = CellTemplate("Buff");
    // The table's keys are the asset names and its values the root types. Lua does not fix the
    // order in which such a table is walked, so the test counts the callbacks and does not rely on
    // which comes first.
    EXPECT_EQ(Run("rm = ClientFramework.LuaHelper.GetResManager() n = 0 "
                  "rm:PreloadPrefabListAsync({Hit = PoolRootType.SKILL, Buff = PoolRootType.ACTOR}, "
                  "  function(pool) n = n + 1 end) "
                  "return tostring(rm == ClientFramework.LuaHelper.GetResManager())"),
              "true");
    bundles->Complete();
    EXPECT_EQ(Run("return n"), "2");
    EXPECT_TRUE(ResourceManager::FindRecord("Buff")->bPreload);
    // Here only the keys matter: true, 1 and 0 are all accepted as values, and None, which has no
    // pool, does no harm.
    EXPECT_EQ(Run("rm:ClearPoolByList({Hit = true, Buff = 1, None = 0}) return 'ok'"), "ok");
    EXPECT_FALSE(PoolModule::Find()->HasPool("Hit"));
    EXPECT_FALSE(PoolModule::Find()->HasPool("Buff"));
    // A value that is no root type raises a script error. The method is taken with a dot, so rm is
    // passed to pcall as the object itself, and the find is told to match plain text.
    EXPECT_EQ(Run("local ok, e = pcall(rm.PreloadPrefabListAsync, rm, {Hit = 'x'}, nil) "
                  "return tostring(e:find('is not a PoolRootType', 1, true) ~= nil)"),
              "true");
}

}  // namespace
