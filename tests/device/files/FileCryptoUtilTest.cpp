#include <gtest/gtest.h>

#include "device/files/FileCryptoUtil.h"
#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"

// Entries are found by their base name in any folder ("\" read as "/"), case-sensitively, first
// in archive order with data.
TEST(FileCryptoUtilTest, EntriesByBaseNameFirstWithData) {
    const std::string archive = bundle_test::Zip({{"a/empty.json", ""},
                                                  {"b\\empty.json", "late"},
                                                  {"x/group.json", "first"},
                                                  {"y/group.json", "second"}});
    EXPECT_EQ(FileCryptoUtil::ReadEntryFromZip(archive, "group.json"), "first");
    EXPECT_EQ(FileCryptoUtil::ReadEntryFromZip(archive, "empty.json"), "late");
    EXPECT_EQ(FileCryptoUtil::ReadEntryFromZip(archive, "Group.json"), std::nullopt);
    EXPECT_EQ(FileCryptoUtil::ReadEntryFromZip(archive, "none.json"), std::nullopt);
    EXPECT_THROW(FileCryptoUtil::ReadEntryFromZip("not a zip", "group.json"), engine::Error);
}

// The built-in archive is read from the package's data folder afresh at each call; a missing one
// is logged with its path.
TEST(FileCryptoUtilTest, TheBuiltInArchive) {
    TempFolder dir;
    engine::LogCapture logs;
    engine::Application::Get().streamingAssetsPath = dir.Path();
    EXPECT_EQ(FileCryptoUtil::UnZipToBufferFromStreamingAssets("cfg/group.json"), std::nullopt);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "读取配置group.json失败"));
    dir.Write("serverjson.zip", bundle_test::Zip({{"Launcher/group.json", "{}"}}));
    EXPECT_EQ(FileCryptoUtil::UnZipToBufferFromStreamingAssets("cfg/group.json"), "{}");
    EXPECT_TRUE(logs.Contains("读取配置group.json成功"));
    engine::Application::Get().Reset();
}
