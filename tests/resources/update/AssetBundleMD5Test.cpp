/*
 * Checks that a digest over a range of fingerprints equals the MD5 of their joined text, and that
 * file sizes are read with 0 for a missing file.
 */
#include <gtest/gtest.h>

#include <map>

#include "resources/update/AssetBundleMD5.h"
#include "support/TempFolder.h"

TEST(AssetBundleMD5, SourceDigestsAndFileSizes) {
    const std::vector<std::string> digests = {"aa", "bb", "cc"};
    struct Case {
        int32_t index, number;
        const char* joined;
    };
    // A number of zero or less selects nothing, and a range past the end is cut: index 2 with
    // number 5 leaves just "cc".
    const Case cases[] = {{0, 0, ""}, {0, -1, ""}, {0, 3, "aabbcc"}, {1, 2, "bbcc"}, {2, 5, "cc"}};
    // The MD5 of the empty text, as 32 lower-case digits.
    const std::map<std::string, std::string> md5 = {{"", "d41d8cd98f00b204e9800998ecf8427e"}};
    for (const auto& c : cases) {
        std::string digest = AssetBundleMD5::GenerateSrcAssetsMD5(digests, c.index, c.number);
        EXPECT_EQ(digest, AssetBundleMD5::GenerateSrcAssetsMD5({c.joined}, 0, 1))
            << c.index << "," << c.number;
        EXPECT_EQ(digest.size(), 32u);
    }
    EXPECT_EQ(AssetBundleMD5::GenerateSrcAssetsMD5(digests, 0, 0), md5.at(""));

    TempFolder dir;
    EXPECT_EQ(AssetBundleMD5::GetFileSize(dir / "missing"), 0);
    EXPECT_EQ(AssetBundleMD5::GetFileSize(dir.Write("f", std::string(1234, 'x'))), 1234);
}
