/*
 * Exercises the engine::files helpers on real files and folders, mostly inside a fresh TempFolder
 * for each test. A typical test puts files in place, calls one helper, then looks at the result on
 * disk through TempFolder::Read or ListFiles as well as at the returned value. Where a failure is
 * expected, a LogCapture opened just before the call shows whether an error was logged. Two tests
 * fork: one to confine a process-wide limit to a child, the other to get the id of a process that
 * has ended.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/FileWriter.h"
#include "engine/io/Files.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

// Names are cleaned up before they are joined: "./a/./b.bin" loses its dots and becomes
// /r/a/b.bin, and "a//b" becomes /r/a/b. A name that comes out as the root itself, such as "./" or
// "a/..", is refused just like one that climbs above it. Backslashes and drive prefixes are
// refused too, though a POSIX file system would take them as ordinary characters.
TEST(Files, JoinInsideRefusesEscapingNamesAndJoinsGoodOnes) {
    struct Case {
        const char* relative;
        const char* joined;  // nullptr: refused
    } cases[] = {
        {"a.txt", "/r/a.txt"},
        {"lua/main.lua", "/r/lua/main.lua"},
        {"./a/./b.bin", "/r/a/b.bin"},
        {"a//b", "/r/a/b"},
        {"dots..in..name", "/r/dots..in..name"},
        {"", nullptr},
        {".", nullptr},
        {"./", nullptr},
        {"/etc/passwd", nullptr},
        {"..", nullptr},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"a/..", nullptr},
        {"a\\b", nullptr},
        {"..\\x", nullptr},
        {"c:", nullptr},
        {"C:/x", nullptr},
        {"c:x", nullptr},
    };
    for (auto& c : cases) {
        // Opened inside the loop so that the count belongs to one case; a capture shared by all
        // the cases would add up the refusals and break the check for exactly one.
        LogCapture log;
        auto joined = files::JoinInside("/r", c.relative);
        if (c.joined) {
            EXPECT_EQ(joined, std::optional<std::string>(c.joined)) << c.relative;
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        } else {
            EXPECT_EQ(joined, std::nullopt) << c.relative;
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.relative;
        }
    }
    EXPECT_EQ(files::JoinInside("/r/", "a"), "/r/a");
    // The length 7 keeps the bytes after the NUL. Built from the bare literal, the string would
    // end at the NUL and be "a", a name that joins well.
    EXPECT_EQ(files::JoinInside("/r", std::string("a\0/../b", 7)), std::nullopt);
}

// The strict join repairs nothing: "./a" and "a//b", which JoinInside cleans up, are refused here,
// so a file inside the root has just one accepted spelling. A colon counts in later components as
// well, as "a/c:x" shows.
TEST(Files, StrictJoinsAndSingleComponentsRefuseEveryAmbiguousName) {
    struct Case {
        const char* name;
        bool joins;   // JoinInsideStrict accepts it
        // Narrower than joins: "ui/login.bndl" joins but is two components, while no row is single
        // without also joining.
        bool single;  // IsSinglePathComponent
    } cases[] = {
        {"a.txt", true, true},    {"ui/login.bndl", true, false}, {"", false, false},
        {".", false, false},      {"..", false, false},           {"./a", false, false},
        {"a//b", false, false},   {"a/", false, false},           {"a/./b", false, false},
        {"a/../b", false, false}, {"/a", false, false},           {"a\\b", false, false},
        {"c:", false, false},     {"a/c:x", false, false},        {"dots..ok", true, true},
    };
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(files::JoinInsideStrict("/r", c.name).has_value(), c.joins) << c.name;
        EXPECT_EQ(files::IsSinglePathComponent(c.name), c.single) << c.name;
    }
    EXPECT_EQ(files::JoinInsideStrict("/r/", "ui/login.bndl"), "/r/ui/login.bndl");
    EXPECT_FALSE(files::IsSinglePathComponent(std::string("a\0b", 3)));
    EXPECT_EQ(files::JoinInsideStrict("/r", std::string("a\0b", 3)), std::nullopt);
}

// The second write meets an existing target, so this covers replacing as well as creating.
// ListFiles also gives names with a leading dot, so a temporary left beside the target would make
// the list longer than one.
TEST(Files, WriteAtomicReplacesContentAndLeavesNoTemporary) {
    TempFolder tmp;
    std::string path = tmp / "a.json";
    ASSERT_TRUE(files::WriteAtomic(path, "first"));
    ASSERT_TRUE(files::WriteAtomic(path, "second"));
    EXPECT_EQ(files::ReadBytes(path), "second");
    EXPECT_EQ(files::ListFiles(tmp.Path()), std::vector<std::string>{"a.json"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A rename carries over the mode of the temporary file, so this is really the mode that one
    // was created with. The expected value depends on the umask of the test process: under 077 a
    // file asked for with 0666 would get 0600.
    EXPECT_EQ(st.st_mode & 0777, 0644u);  // 0666 less the usual umask 022
}

TEST(Files, WriteAtomicFailureLeavesOldContentAndNoTemporary) {
    TempFolder tmp;
    // The target is a folder: the rename fails after the temporary file was written.
    fs::create_directories(tmp / "target");
    {
        LogCapture log;
        EXPECT_FALSE(files::WriteAtomic(tmp / "target", "x"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "target"));
        EXPECT_TRUE(files::FolderExists(tmp / "target"));
        // ListFiles leaves folders out, so the target itself does not appear and an empty list
        // means that the temporary file is gone.
        EXPECT_TRUE(files::ListFiles(tmp.Path()).empty());
    }
    // The folder does not exist.
    {
        LogCapture log;
        EXPECT_FALSE(files::WriteAtomic(tmp / "missing/a.txt", "x"));
        // The missing parent folder is not created, and the failure is logged once, not once for
        // each step that could not go on.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    // A read-only folder (only meaningful when not running as root, who may write anyway).
    std::string kept = tmp.Write("ro/a.txt", "old");
    // The folder can be listed and entered, but nothing can be created or renamed in it. The file
    // a.txt itself stays writable, so a plain overwrite would succeed; the write fails because it
    // needs a new file in the folder.
    fs::permissions(tmp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        LogCapture log;
        EXPECT_FALSE(files::WriteAtomic(kept, "new"));
        EXPECT_EQ(TempFolder::Read(kept), "old");
        EXPECT_EQ(files::ListFiles(tmp / "ro"), std::vector<std::string>{"a.txt"});
    }
}

// Files committed in a batch: each target becomes its whole new file (sub-folders too), one whose
// rename fails keeps its old content, one never finished is left out, and nothing temporary stays.
TEST(Files, FinishedWritersAreCommittedTogetherAndEachKeepsItsOldFileOnFailure) {
    TempFolder tmp;
    tmp.Write("a.bin", "old a");
    fs::create_directories(tmp / "folder-target");  // a rename over a folder fails
    // This vector has the same name as the namespace. A name before :: is looked up only among
    // namespaces, types and templates whose specializations are types, so files::AtomicFileWriter
    // below still means the namespace.
    const std::vector<std::pair<std::string, std::string>> files = {{tmp / "a.bin", "new a"},
                                                                    {tmp / "sub/b.bin", "new b"},
                                                                    {tmp / "folder-target", "x"},
                                                                    {tmp / "c.bin", "c"}};
    fs::create_directories(tmp / "sub");
    // The writers are owned here, and batch holds plain pointers in the same order. Growing this
    // vector moves the unique_ptrs but not the writers, so the pointers already in batch stay
    // valid.
    std::vector<std::unique_ptr<files::AtomicFileWriter>> writers;
    std::vector<files::AtomicFileWriter*> batch;
    for (const auto& [path, bytes] : files) {
        writers.push_back(std::make_unique<files::AtomicFileWriter>());
        ASSERT_TRUE(writers.back()->Open(path) && writers.back()->Write(bytes));
        batch.push_back(writers.back().get());
    }
    // Finishes the first three of the four writers; the one for c.bin is left open on purpose.
    for (size_t i = 0; i + 1 < writers.size(); ++i)
        ASSERT_TRUE(writers[i]->Finish());
    EXPECT_EQ(files::ReadBytes(tmp / "a.bin"), "old a") << "nothing is renamed before the commit";
    LogCapture log;
    // The results stand in the order of the batch: two renames that worked, one refused by the
    // folder in its way, and one writer that was never finished.
    EXPECT_EQ(files::AtomicFileWriter::CommitFinished(batch), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(files::ReadBytes(tmp / "a.bin"), "new a");
    EXPECT_EQ(files::ReadBytes(tmp / "sub/b.bin"), "new b");
    EXPECT_TRUE(files::FolderExists(tmp / "folder-target"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder-target"));
    EXPECT_FALSE(files::Exists(tmp / "c.bin")) << "a writer not finished is not committed";
    // Has to come before the listings below, since destroying the unfinished writer is what drops
    // its temporary file. The pointers in batch dangle from here on.
    writers.clear();  // the unfinished one is abandoned
    EXPECT_EQ(files::ListFiles(tmp.Path()), (std::vector<std::string>{"a.bin"}));
    EXPECT_EQ(files::ListFiles(tmp / "sub"), (std::vector<std::string>{"b.bin"}));
}

// Under a file-size limit (ulimit -f) a write that passes it fails like a full disk, with a line
// naming the file and the reason, and leaves the old file and no temporary one; without the
// signal set aside the process would be killed by SIGXFSZ in the middle of the write.
TEST(Files, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
    TempFolder tmp;
    const std::string kept = tmp.Write("a.bin", "old");
    // The limit goes on a child because it holds for a whole process, and without privileges a
    // lowered hard limit cannot be raised again; set here, it would hit the tests that run later.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Must come before the write: the default action of SIGXFSZ ends the process, and with the
        // signal out of the way write() fails with EFBIG instead.
        files::ReportFileSizeLimitAsError();
        struct rlimit limit {
            4096, 4096
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The capture and any gtest failure would exist only in the child's memory, so its checks
        // are folded into the exit code. Leaving through _exit also skips the destructors, so the
        // child does not remove the folder that the parent still reads.
        LogCapture log;
        // 10000 bytes against a limit of 4096: the file can take the first 4096, and the rest is
        // refused.
        const bool written = files::WriteAtomic(kept, std::string(10000, 'x'));
        const bool logged = log.Contains(LogLevel::Error, "a.bin: File too large");
        ::_exit(!written && logged && files::ListFiles(tmp.Path()).size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit, so a death by signal is ruled out
    // first and the signal is named.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempFolder::Read(kept), "old");
}

// Temporary files that a dead writer left (in the folder and below) are removed; those of a
// process that still runs, and every other file, stay.
TEST(Files, StaleTemporariesOfDeadWritersAreRemoved) {
    TempFolder tmp;
    // A child that ends at once gives an id known to belong to no running writer. It has to be
    // reaped before the id is used, because a zombie still holds its id.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // A temporary is named dot, target, ".tmp.", process id, dot, counter; the target a.bndl gives
    // ".a.bndl.tmp.<id>.0". The last two files below each miss one part of that form and must stay
    // even though they carry the dead id.
    const std::string d = std::to_string(dead), me = std::to_string(::getpid());
    tmp.Write("assets/.a.bndl.tmp." + d + ".0", "half");
    tmp.Write("assets/ui/deep/.b.bndl.tmp." + d + ".17", "half");
    tmp.Write("assets/.c.bndl.tmp." + me + ".3", "being written");
    tmp.Write("assets/a.bndl", "whole");
    tmp.Write("assets/.hidden", "kept");
    tmp.Write("assets/x.tmp." + d + ".0", "not ours: no leading dot");
    tmp.Write("assets/.y.tmp." + d, "not ours: no counter");
    LogCapture log;
    // The two are .a.bndl in the folder and .b.bndl two levels below it.
    EXPECT_EQ(files::RemoveStaleTemporaries(tmp / "assets"), 2u);
    EXPECT_EQ(files::ListFiles(tmp / "assets"),
              (std::vector<std::string>{".c.bndl.tmp." + me + ".3", ".hidden", ".y.tmp." + d, "a.bndl",
                                        "x.tmp." + d + ".0"}));
    EXPECT_TRUE(files::ListFiles(tmp / "assets/ui/deep").empty());
    EXPECT_EQ(files::RemoveStaleTemporaries(tmp / "missing"), 0u);
}

// "\n", "\r" and "\r\n" each count as one break, and a break ends a line instead of separating
// two. So "a\n" is one line and "\n" is one empty line, while "a\r\n\r\n" gives "a" and an empty
// line.
TEST(Files, ReadsLinesWithEveryBreakAndTextWithMarks) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\nc\n", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"\r\r", {"", ""}},
    };
    for (auto& c : cases)
        EXPECT_EQ(files::SplitLines(c.text), c.lines) << c.text;

    TempFolder tmp;
    EXPECT_EQ(files::ReadLines(tmp.Write("bom.txt", "\xEF\xBB\xBFx\r\ny")),
              (std::vector<std::string>{"x", "y"}));
    // UTF-16 text is recognised by its mark, in either byte order, and comes back as UTF-8 without
    // it. The length 6 is needed because the text holds NUL bytes: two for the mark and two for
    // each letter.
    EXPECT_EQ(files::ReadText(tmp.Write("le.txt", std::string("\xFF\xFEh\0i\0", 6))), "hi");
    EXPECT_EQ(files::ReadText(tmp.Write("be.txt", std::string("\xFE\xFF\0h\0i", 6))), "hi");
    EXPECT_EQ(files::ReadBytes(tmp.Write("raw.bin", "\xEF\xBB\xBFx")), "\xEF\xBB\xBFx");
    LogCapture log;
    EXPECT_EQ(files::ReadText(tmp / "none.txt"), std::nullopt);
    EXPECT_EQ(files::ReadBytes(tmp.Path()), std::nullopt);
    // One error from each of the two failed reads: the missing file and the folder given as a
    // file.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(Files, DeleteFolderInsideRefusesFoldersNotStrictlyInside) {
    TempFolder tmp;
    std::string root = tmp / "root";
    tmp.Write("root/sub/deep/a.txt", "a");
    tmp.Write("outside/b.txt", "b");
    // The link lies inside the root by its path but leads outside it, so comparing path strings
    // alone would let it through.
    fs::create_directory_symlink(tmp / "outside", root + "/link");
    // The paths are judged by where they lead: "/sub/../.." ends at the parent of the root, and
    // "/." at the root itself, which must not be deleted either.
    for (std::string bad : {root, root + "/", root + "/.", root + "/sub/../..", tmp / "outside",
                            root + "/../outside", root + "/link", std::string("/"), std::string("")}) {
        LogCapture log;
        EXPECT_FALSE(files::DeleteFolderInside(root, bad)) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << bad;
    }
    EXPECT_EQ(TempFolder::Read(tmp / "outside/b.txt"), "b");
    EXPECT_TRUE(files::FolderExists(root + "/sub"));

    // A ".." is no reason to refuse by itself: this path comes back to root/sub, strictly inside,
    // and the folder goes with all that is in it.
    EXPECT_TRUE(files::DeleteFolderInside(root, root + "/sub/../sub"));
    EXPECT_FALSE(files::FolderExists(root + "/sub"));
    // A folder that is not there counts as deleted, and a slash at the end of the root makes no
    // difference.
    EXPECT_TRUE(files::DeleteFolderInside(root + "/", root + "/never-made"));
}

TEST(Files, FolderAndFileHelpers) {
    TempFolder tmp;
    tmp.Write("d/b.txt", "bb");
    tmp.Write("d/a.txt", "a");
    tmp.Write("d/sub/c.txt", "c");
    std::string d = tmp / "d";
    // The files were written b first, so this also checks that the list is sorted; it holds bare
    // names, and sub is not among them.
    EXPECT_EQ(files::ListFiles(d), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(files::ListFolders(d), std::vector<std::string>{"sub"});
    EXPECT_EQ(files::Size(d + "/b.txt"), 2);
    EXPECT_TRUE(files::Exists(d + "/a.txt"));
    EXPECT_FALSE(files::Exists(d));
    EXPECT_TRUE(files::FolderExists(d));

    EXPECT_TRUE(files::Copy(d + "/b.txt", d + "/sub/b2.txt"));
    EXPECT_EQ(TempFolder::Read(d + "/sub/b2.txt"), "bb");
    {
        LogCapture log;
        // The last argument forbids overwriting: the call fails and the target keeps its "bb".
        EXPECT_FALSE(files::Copy(d + "/a.txt", d + "/sub/b2.txt", false));
        EXPECT_EQ(TempFolder::Read(d + "/sub/b2.txt"), "bb");
    }
    auto aside = files::MoveAside(d + "/a.txt", ".old");
    EXPECT_EQ(aside, d + "/a.txt.old");
    tmp.Write("d/a.txt", "again");
    // The name a.txt.old is already taken by the first move, so a number is added and the earlier
    // copy is not overwritten.
    EXPECT_EQ(files::MoveAside(d + "/a.txt", ".old"), d + "/a.txt.old.1");

    // Removes b.txt and both moved copies, but does not go down into sub.
    EXPECT_TRUE(files::DeleteFilesIn(d));
    EXPECT_TRUE(files::ListFiles(d).empty());
    EXPECT_EQ(files::ListFiles(d + "/sub"), (std::vector<std::string>{"b2.txt", "c.txt"}));
    EXPECT_TRUE(files::DeleteFilesIn(tmp / "never-made"));
    // Deleting what is already gone is a success, while a folder given as a file is refused and
    // stays.
    EXPECT_TRUE(files::DeleteFile(d + "/gone.txt"));
    LogCapture log;
    EXPECT_FALSE(files::DeleteFile(d + "/sub"));
    EXPECT_TRUE(files::FolderExists(d + "/sub"));
}

TEST(Files, LastWriteTimeIsUnixMilliseconds) {
    TempFolder tmp;
    std::string path = tmp.Write("t.txt", "t");
    // 1709802303 s is 1709802303000 ms, and 42,000,000 ns adds 42 ms, giving 1709802303042. A
    // helper that dropped the fraction of a second would return a value ending in 000.
    struct timespec times[2] = {{1709802303, 42'000'000}, {1709802303, 42'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(files::LastWriteTimeMs(path), 1709802303042);
}

TEST(Files, FileWriterTruncatesOrAppends) {
    TempFolder tmp;
    std::string path = tmp.Write("log.txt", "old\n");
    files::FileWriter writer;
    ASSERT_TRUE(writer.Open(path, files::FileWriter::Mode::Append));
    EXPECT_TRUE(writer.Write("more\n"));
    EXPECT_EQ(TempFolder::Read(path), "old\nmore\n");  // visible without a close
    // Opens the writer again without a Close in between; the earlier file is let go and the new
    // mode applies.
    ASSERT_TRUE(writer.Open(path, files::FileWriter::Mode::Truncate));
    EXPECT_TRUE(writer.Write("new\n"));
    writer.Close();
    // A closed writer refuses the write, and the file read below shows that nothing reached it.
    EXPECT_FALSE(writer.Write("dropped"));
    EXPECT_EQ(TempFolder::Read(path), "new\n");

    // /dev/full accepts the open and refuses every write with "no space".
    LogCapture log;
    ASSERT_TRUE(writer.Open("/dev/full", files::FileWriter::Mode::Append));
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/dev/full"));
}
