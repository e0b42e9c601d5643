/*
 * Runs short Lua snippets against FileCacheManager and FriendChatTools under the names scripts
 * use, and compares the text of each result. SetUp points the application at a temporary folder
 * before the scripts start. The snippets share that folder and run in table order, so later ones
 * depend on what earlier ones created or deleted.
 */
#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "support/ScriptFixture.h"

namespace {

// A bound state with the folders in a temporary folder.
class FileCachesScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        saved_ = engine::Application::Get();
        // A fatal failure here keeps the test body from running, so the snippets do not run
        // against other folders.
        ASSERT_TRUE(engine::Application::Get().UseFolders(data / "root", data / "pkg"));
        root = engine::Application::Get().persistentDataPath;
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // The script side goes down first, while the temporary folders are still set; only then do the
    // saved settings return.
    void TearDown() override {
        ScriptFixture::TearDown();
        engine::Application::Get() = saved_;
    }
    // Wrapping the body in a function that is called on the spot lets several statements and a
    // return serve as one expression for Eval.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }

    TempFolder data;
    engine::Application saved_;
    std::string root;
};

}  // namespace

TEST_F(FileCachesScriptTest, ScriptsReachTheCachesByTheirNames) {
    // Order matters: folder 't' has "0" child folders rather than "nil" because the first snippet
    // created it, and owner 'o' exists because of the GetChatFileName call before.
    struct Case {
        const char* body;
        std::string expected;
    } cases[] = {
        {"local c = FileCacheManager.Instance local p = c:GetFilePath('t', 'e') c:WriteContent(p, 'a\\nb') "
         "return c:GetContent(p)",
         "ab"},
        {"return tostring(FileCacheManager.Instance)", "FileCacheManager"},
        {"return FileCacheManager.Instance:GetChildFolders('none')", "nil"},
        {"return #FileCacheManager.Instance:GetChildFolders('t')", "0"},
        {"local c = FileCacheManager.New() return c:GetFilePath('t', 'e')", root + "/t/e.txt"},
        {"return pcall(function() FileCacheManager.Instance = nil end)", "false"},
        {"return select(2, pcall(function() FileCacheManager.Instance:DeleteFolder('') end))",
         "FileCacheManager.DeleteFolder: the folder name must be one non-empty path component: \"\""},
        {"return pcall(FriendChatTools.GetChatFileName, 'f', '..', 'o')", "false"},
        {"return FriendChatTools.GetChatFileName('f', 's', 'o')", root + "/chatcache/o/s/f"},
        {"FriendChatTools.GetListFileName('All') FriendChatTools.DeleteFolderByName('All') "
         "return FriendChatTools.GetAllChatFolder()[1]",
         "o"},
        {"FriendChatTools.DeleteFolderByName('all') return FriendChatTools.GetAllChatFolder()", "nil"},
        {"return FriendChatTools.IsEditor", "false"},
        {"return pcall(function() FriendChatTools.IsEditor = true end)", "false"},
        {"local o = ZarvoEngine.SceneObject.New('p') FriendChatTools.DeleteAllChilds(o) return 'ok'", "ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    EXPECT_TRUE(engine::files::FolderExists(root));
}
