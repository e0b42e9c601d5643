/*
 * Exercises the file cache and the chat file helpers on real files below a temporary data folder.
 * Asking either of them for a file path also creates the folders and an empty file, so the tests
 * use such calls to set up what they then list, read or delete. Names are checked before the disk
 * is touched, which is shown by comparing the folder tree before and after. The last test concerns
 * scene objects instead and brings its own runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/files/FileCacheManager.h"
#include "resources/files/FriendChatTools.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace files = engine::files;

namespace {

// The folders in a temporary folder; the application's settings put back afterwards.
class FileCachesTest : public ::testing::Test {
  protected:
    // The settings are copied before UseFolders changes them, since TearDown writes the copy back.
    // Console logging is shared by the whole process too and has to be switched on again there.
    void SetUp() override {
        saved_ = engine::Application::Get();
        engine::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(engine::Application::Get().UseFolders(tmp / "data", tmp / "pkg"));
        root = engine::Application::Get().persistentDataPath;
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        engine::Application::Get() = saved_;
    }
    // Every file and folder below the data folder, as relative paths (to show nothing changed).
    std::vector<std::string> Tree() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(root))
            out.push_back(std::filesystem::relative(e.path(), root).string());
        // Directory iteration has no fixed order, so two snapshots can be compared only after
        // sorting.
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder tmp;
    engine::Application saved_;
    std::string root;
    FileCacheManager cache;
};

// Names that are no single path component.
const std::vector<std::string>& UnsafeComponents() {
    // Covers the empty name, the dot names, both kinds of slash, absolute and drive forms, and a
    // zero byte. The last needs its explicit length, or it would shrink to "a", which is a valid
    // name.
    static const std::vector<std::string> names = {"",     ".",    "..", "a/b", "../x",
                                                   "a\\b", "/abs", "c:", "c:x", std::string("a\0b", 3)};
    return names;
}

}  // namespace

// GetFilePath adds ".txt" and creates the entry on first use; later calls return the same path and
// leave the content alone. Line breaks are dropped on reading, not on writing.
TEST_F(FileCachesTest, EntriesAreTextFilesReadBackWithoutLineBreaks) {
    const std::string path = cache.GetFilePath("mail", "inbox");
    EXPECT_EQ(path, root + "/mail/inbox.txt");
    EXPECT_TRUE(files::Exists(path));
    EXPECT_EQ(cache.GetContent(path), "") << "a new entry is an empty file";

    // All three kinds of break are used: \n, \r\n and a lone \r. Nothing is put in their place, so
    // "line one\nline two" comes back as "line oneline two".
    cache.WriteContent(path, "line one\nline two\r\nthree\rfour 中文");
    EXPECT_EQ(cache.GetContent(path), "line oneline twothreefour 中文");
    EXPECT_EQ(TempFolder::Read(path), "line one\nline two\r\nthree\rfour 中文") << "stored as written";
    EXPECT_EQ(cache.GetFilePath("mail", "inbox"), path);
    EXPECT_EQ(cache.GetContent(path), "line oneline twothreefour 中文") << "an existing entry is kept";
    // A UTF-8 byte order mark at the start of a file is dropped on reading. The hex escape ends
    // before "text" only because t is no hex digit; a text starting with a to f would be drawn
    // into it.
    tmp.Write("data/persistent/mail/bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(cache.GetContent(root + "/mail/bom.txt"), "text");
    EXPECT_EQ(files::ListFiles(root + "/mail"), (std::vector<std::string>{"bom.txt", "inbox.txt"}))
        << "no temporary file is left";

    EXPECT_THROW(cache.GetContent(root + "/mail/none.txt"), engine::Error);
    // WriteContent does not create missing folders, unlike GetFilePath, and the failed call must
    // not leave one behind.
    EXPECT_THROW(cache.WriteContent(root + "/nofolder/x.txt", "x"), engine::Error);
    EXPECT_FALSE(files::FolderExists(root + "/nofolder"));

    cache.DeleteFile("mail", "never-written");  // nothing to do, no error
    cache.DeleteFile("mail", "inbox");
    EXPECT_FALSE(files::Exists(path));
}

// Callers can tell a missing folder (nullopt) from one without subfolders (an empty list).
TEST_F(FileCachesTest, ChildFoldersListOnlyFoldersAndAMissingFolderIsNil) {
    EXPECT_EQ(cache.GetChildFolders("topic"), std::nullopt);
    // This creates the folder with the file entry.txt in it. The file is not listed, so the result
    // below is empty.
    cache.GetFilePath("topic", "entry");
    EXPECT_EQ(cache.GetChildFolders("topic"), std::vector<std::string>{}) << "an empty array, not nil";
    std::filesystem::create_directories(root + "/topic/sub1/deeper");
    std::filesystem::create_directories(root + "/topic/sub2");
    // Only the level directly below is listed, so "deeper" shows up only when "topic/sub1" is
    // asked for. A path of several parts is fine here, whereas DeleteFolder takes a single
    // component.
    EXPECT_EQ(cache.GetChildFolders("topic"), (std::vector<std::string>{"sub1", "sub2"}));
    EXPECT_EQ(cache.GetChildFolders("topic/sub1"), std::vector<std::string>{"deeper"});

    cache.DeleteFolder("topic");
    EXPECT_FALSE(files::FolderExists(root + "/topic"));
    cache.DeleteFolder("topic");  // a missing folder is nothing to do
    EXPECT_TRUE(files::FolderExists(root));
}

TEST_F(FileCachesTest, UnsafeNamesAreRefusedAndTouchNothing) {
    cache.GetFilePath("keep", "me");
    tmp.Write("outside.txt", "x");
    // Taken after the valid entry exists, so a refused call that created, renamed or deleted
    // anything below the root would show up as a difference.
    const auto before = Tree();
    for (const std::string& bad : UnsafeComponents()) {
        // Adds the name under test to a failure message, since the checks below look the same in
        // each round.
        SCOPED_TRACE(bad);
        EXPECT_THROW(cache.GetFilePath(bad, "e"), engine::Error);
        EXPECT_THROW(cache.GetFilePath("keep", bad), engine::Error);
        EXPECT_THROW(cache.DeleteFolder(bad), engine::Error);
        EXPECT_THROW(FriendChatTools::GetChatFileName(bad, "sub", "owner"), engine::Error);
        EXPECT_THROW(FriendChatTools::GetChatFileName("f", bad, "owner"), engine::Error);
        EXPECT_THROW(FriendChatTools::GetChatFileName("f", "sub", bad), engine::Error);
        EXPECT_THROW(FriendChatTools::DeleteFolderByName(bad), engine::Error);
        EXPECT_THROW(FriendChatTools::GetGmFilePath(bad), engine::Error);
    }
    // Relative paths are allowed where a path is asked for, but never out of the root.
    for (const char* bad : {"", "..", "../pkg", "keep/../..", "a//b", "./keep", "/tmp"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        EXPECT_THROW(cache.DeleteFile(bad, "me"), engine::Error);
        EXPECT_THROW(cache.GetChildFolders(bad), engine::Error);
        EXPECT_THROW(FriendChatTools::GetListFileName(bad), engine::Error);
    }
    // Here the folder is valid and the entry name does the climbing, so both arguments have to be
    // checked.
    EXPECT_THROW(cache.DeleteFile("keep", "../../outside"), engine::Error);
    EXPECT_EQ(Tree(), before);
    // The snapshot covers only what lies below the root, so the file outside it needs a check of
    // its own.
    EXPECT_TRUE(files::Exists(tmp / "outside.txt"));

    // EXPECT_THROW would check only the type; the text is caught and compared because it must name
    // the method and quote the refused value.
    try {
        cache.DeleteFolder("");
        FAIL() << "refused";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(
            e.what(),
            "FileCacheManager.DeleteFolder: the folder name must be one non-empty path component: \"\"");
    }
}

// Case decides: "all" clears the whole cache, while "All" is treated as an owner's folder like any
// other.
TEST_F(FileCachesTest, TheWordAllDeletesTheWholeChatCacheButAllIsAnOwner) {
    const std::string list = FriendChatTools::GetListFileName("All");
    EXPECT_EQ(list, root + "/chatcache/All/listcache.txt");
    EXPECT_EQ(FriendChatTools::ReadChatHistory(list), "") << "a new list file is empty";
    const std::string chat = FriendChatTools::GetChatFileName("0001.txt", "friend42", "bob");
    EXPECT_EQ(chat, root + "/chatcache/bob/friend42/0001.txt") << "owner first, whatever the argument order";
    FriendChatTools::WriteChatHistory(chat, "hello\nworld");
    EXPECT_EQ(FriendChatTools::ReadChatHistory(chat), "helloworld");
    // A file directly in chatcache is no owner, because the listing takes folders only.
    tmp.Write("data/persistent/chatcache/stray.txt", "not an owner");
    EXPECT_EQ(FriendChatTools::GetAllChatFolder(), (std::vector<std::string>{"All", "bob"}));

    FriendChatTools::DeleteFolderByName("All");  // an owner named "All"
    EXPECT_EQ(FriendChatTools::GetAllChatFolder(), std::vector<std::string>{"bob"});
    FriendChatTools::DeleteFolderByName("nobody");
    FriendChatTools::DeleteFolderByName("all");
    // The chatcache folder itself is gone, not just emptied, hence nullopt instead of an empty
    // list.
    EXPECT_EQ(FriendChatTools::GetAllChatFolder(), std::nullopt);
    EXPECT_TRUE(files::FolderExists(root));
    FriendChatTools::DeleteFolderByName("all");  // nothing left: nothing to do
}

TEST_F(FileCachesTest, GameMasterFilesLiveInTheDataFolderOrTheEditorProject) {
    EXPECT_FALSE(FriendChatTools::IsEditor());
    const std::string device = FriendChatTools::GetGmFilePath("gm.txt");
    EXPECT_EQ(device, root + "/gm/Config/gm.txt");
    EXPECT_TRUE(files::Exists(device));

    // Changes the global application object, so the same call now takes the editor path; TearDown
    // restores the platform with the other settings.
    engine::Application::Get().platform = engine::RuntimePlatform::OSXEditor;
    EXPECT_TRUE(FriendChatTools::IsEditor());
    const std::string editor = FriendChatTools::GetGmFilePath("gm.txt");
    EXPECT_EQ(editor, engine::Application::Get().dataPath + "/ClientFramework/Config/client/gm.txt");
    EXPECT_TRUE(files::Exists(editor));
    // An editor platform by name, yet IsEditor answers false for it.
    engine::Application::Get().platform = engine::RuntimePlatform::LinuxEditor;
    EXPECT_FALSE(FriendChatTools::IsEditor());
}

TEST_F(FileCachesTest, DeleteAllChildsDestroysTheChildrenAtTheEndOfTheFrame) {
    testing_support::TestRuntime rt;
    auto* parent = engine::SceneObject::Create("parent");
    auto* lonely = engine::SceneObject::Create("lonely");
    for (const char* name : {"a", "b"})
        engine::SceneObject::Create(name)->GetTransform().SetParent(&parent->GetTransform(), false);
    // Hung below "a", the first child. It is not a direct child of parent and has to vanish
    // together with "a".
    engine::SceneObject::Create("grandchild")
        ->GetTransform()
        .SetParent(parent->GetTransform().Children()[0], false);

    // Three inputs: an object with children, one without, and null, which is accepted and does
    // nothing.
    FriendChatTools::DeleteAllChilds(parent);
    FriendChatTools::DeleteAllChilds(lonely);
    FriendChatTools::DeleteAllChilds(nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2) << "still there for the rest of the frame";
    // Destruction is deferred, so the child count falls from 2 to 0 only when the frame has run.
    rt.Frame();
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
    EXPECT_EQ(rt.FindActive("grandchild"), nullptr);
    EXPECT_NE(rt.FindActive("lonely"), nullptr);
}
