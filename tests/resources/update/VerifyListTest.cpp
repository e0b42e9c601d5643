/*
 * Exercises a list of bundle records that is held in memory and written to its JSON file in
 * batches. Except for the missing and damaged files, a test seeds the file, loads it, records
 * changes and reads the file back through FileListFormat to compare it with the records in memory.
 * A record stays pending until enough have gathered or until Flush or Load writes it. Failed
 * writes are provoked by a limit on file size, which holds for the whole process and so also for
 * the writer thread.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/VerifyList.h"
#include "support/TempFolder.h"

// The file's test types and helpers, apart from its unit's other files.
namespace verify_list_test {

// Builds n entries with distinct names and sizes from 1000 up. The shared "old-" values let a test
// tell a seeded entry from a recorded one.
ABFileList ListOf(int n) {
    ABFileList list;
    for (int i = 0; i < n; ++i) {
        const std::string name = "bundles/b" + std::to_string(i) + ".bndl";
        list.Set(name, {name, 1000 + i, "old-assets", "old-md5"});
    }
    return list;
}

// No file may grow past this many bytes while it lives (a full disk, for root too).
struct FileSizeLimit {
    // The limits as they were; the destructor puts them back, so the limit ends with the scope.
    rlimit saved{};
    // SIGXFSZ is ignored first, since by default it would end the process when a write passes the
    // limit; ignored, the write fails with an error instead. It stays ignored after the object is
    // gone.
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard one keeps its value, so the old soft limit can
        // be restored without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
};

TEST(VerifyList, RecordsReachTheFileInBatchesAndAFlushWritesTheRest) {
    TempFolder tmp;
    const std::string path = tmp / "FileList_verify.json";
    VerifyList verify(path);
    ASSERT_TRUE(verify.Seed(FileListFormat::WriteIndented(ListOf(15)), false));
    verify.Load();
    ASSERT_EQ(verify.Records().Size(), 15u);

    // One of 15 records is less than an eighth, so this one waits in memory.
    verify.Record("bundles/b3.bndl", 33, "new-md5", "new-assets");
    EXPECT_EQ(verify.Pending(), 1u);
    EXPECT_EQ(FileListFormat::Load(path)->Find("bundles/b3.bndl")->MD5, "old-md5") << "not written yet";
    verify.Record("new/extra.bndl", 5, "x-md5", "x-assets");  // 2 of 16 pending: an eighth
    EXPECT_EQ(verify.Pending(), 0u);
    auto written = FileListFormat::Load(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, verify.Records());
    // Record takes the MD5 before the assets value, while the entry holds them the other way
    // round; mixing up the two strings would show here.
    EXPECT_EQ(*written->Find("bundles/b3.bndl"),
              (AssetBundleMD5{"bundles/b3.bndl", 33, "new-assets", "new-md5"}));
    EXPECT_EQ(written->Keys().back(), "new/extra.bndl");

    // One of 16 is not due, so only the reload can write it. Had Load read the file first, b4
    // would come back with its seeded size of 1004 instead of 44.
    verify.Record("bundles/b4.bndl", 44, "m", "a");
    verify.Load();  // a reload writes what is pending first
    EXPECT_EQ(verify.Records().Find("bundles/b4.bndl")->size, 44);
    EXPECT_EQ(engine::files::ListFiles(tmp.Path()), std::vector<std::string>{"FileList_verify.json"})
        << "no temporary file is left";

    EXPECT_FALSE(verify.Seed("{}", false)) << "an existing list is not replaced without force";
    EXPECT_TRUE(verify.Seed("{}", true));
    verify.Load();
    EXPECT_TRUE(verify.Records().Empty());
}

TEST(VerifyList, WritingAfterEachOfManyBundlesCostsBytesLinearInTheList) {
    TempFolder tmp;
    const int n = 2000;
    VerifyList verify(tmp / "FileList_verify.json");
    ASSERT_TRUE(verify.Seed(FileListFormat::WriteIndented(ListOf(n)), true));
    verify.Load();
    // Taken after seeding, so that what the seed itself wrote is left out of the sum below.
    const uint64_t seedBytes = verify.BytesWritten();
    // The names exist already, so the list stays at 2000 entries and a rewrite falls due after 250
    // records, about eight times in the loop.
    for (int i = 0; i < n; ++i)
        verify.Record("bundles/b" + std::to_string(i) + ".bndl", 2000 + i, "new-md5-new-md5", "new-assets");
    verify.Flush();
    const uint64_t listBytes = FileListFormat::WriteIndented(verify.Records()).size();
    // A rewrite per bundle would write n whole lists; batches write about kFlushShare.
    EXPECT_LE(verify.Writes(), VerifyList::kFlushShare + 2);
    // The final list serves as the upper bound for each rewrite: the new MD5 text is longer than
    // the old one and the sizes keep four digits, so no earlier rewrite was larger.
    EXPECT_LE(verify.BytesWritten() - seedBytes, (VerifyList::kFlushShare + 1) * listBytes);
    EXPECT_EQ(*FileListFormat::Load(verify.Path()), verify.Records());
}

TEST(VerifyList, AFailedWriteKeepsThePreviousFileAndThePendingRecords) {
    TempFolder tmp;
    VerifyList verify(tmp / "FileList_verify.json");
    // With a single entry in the list, one record is already due, so Record tries to write at
    // once.
    ASSERT_TRUE(verify.Seed(FileListFormat::WriteIndented(ListOf(1)), true));
    verify.Load();
    const std::string before = TempFolder::Read(verify.Path());
    {
        // A full disk: no file may grow past the old list's length (for root too).
        FileSizeLimit full(before.size());
        engine::LogCapture log;
        // The 200 characters make the new list longer than the old one, which is what pushes the
        // write over the limit.
        EXPECT_FALSE(verify.Record("bundles/b0.bndl", 1, std::string(200, 'm'), "a"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the verify list cannot be written"));
    }
    EXPECT_EQ(TempFolder::Read(verify.Path()), before) << "the old list is whole";
    EXPECT_EQ(engine::files::ListFiles(tmp.Path()), std::vector<std::string>{"FileList_verify.json"});
    EXPECT_EQ(verify.Pending(), 1u);
    // The limit has ended with its scope, and the record kept as pending is written now without
    // being recorded again.
    EXPECT_TRUE(verify.Flush());
    EXPECT_EQ(FileListFormat::Load(verify.Path())->Find("bundles/b0.bndl")->MD5, std::string(200, 'm'));
}

// In the background a due rewrite is handed to the writer thread; Flush waits for it. A write that
// fails there (a full disk) keeps the previous file whole, and the next Flush writes the records.
TEST(VerifyList, BackgroundRewritesReachTheFileAndAFailedOneIsWrittenAgainByFlush) {
    TempFolder tmp;
    VerifyList verify(tmp / "FileList_verify.json");
    ASSERT_TRUE(verify.Seed(FileListFormat::WriteIndented(ListOf(8)), true));
    verify.Load();
    verify.WriteInBackground(true);
    verify.Record("bundles/b1.bndl", 11, "md5-1", "a");  // 1 of 8 pending: due
    EXPECT_EQ(verify.Pending(), 0u) << "handed to the writer";
    // Without this wait the file could still hold the seeded list when it is read on the next
    // line.
    EXPECT_TRUE(verify.Flush());
    EXPECT_EQ(*FileListFormat::Load(verify.Path()), verify.Records());

    const std::string before = TempFolder::Read(verify.Path());
    {
        FileSizeLimit full(before.size());
        engine::LogCapture log;
        // True although the write is going to fail: the rewrite is only handed over here, and the
        // failure happens later on the writer thread.
        EXPECT_TRUE(verify.Record("bundles/b2.bndl", 22, std::string(200, 'm'), "a"));
        // Must come before the scope ends; otherwise the writer could run after the limit is
        // lifted and succeed.
        verify.WriteInBackground(false);  // waits for the writer
        // The error is logged on the writer thread, so the log is pumped before the capture is
        // searched.
        engine::Log::Pump();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the verify list cannot be written"));
    }
    EXPECT_EQ(TempFolder::Read(verify.Path()), before) << "the old list is whole";
    EXPECT_EQ(engine::files::ListFiles(tmp.Path()), std::vector<std::string>{"FileList_verify.json"});
    EXPECT_TRUE(verify.Flush());
    EXPECT_EQ(FileListFormat::Load(verify.Path())->Find("bundles/b2.bndl")->MD5, std::string(200, 'm'));
}

TEST(VerifyList, AMissingOrDamagedFileLoadsAsAnEmptyList) {
    TempFolder tmp;
    engine::LogCapture log;
    VerifyList missing(tmp / "none.json");
    missing.Load();
    EXPECT_TRUE(missing.Records().Empty());
    // Counted before the damaged list is loaded, because both share this capture: a file that does
    // not exist yet is no error, a broken one is.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // JSON cut off in the middle of an entry, as a half-written file would be.
    VerifyList damaged(tmp.Write("FileList_verify.json", "{\"a\": {\"size\": "));
    damaged.Load();
    EXPECT_TRUE(damaged.Records().Empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace verify_list_test
