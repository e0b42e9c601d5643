/*
 * Checks the small helpers for components, files and pooled strings. Component lookups need a live
 * test runtime, file lookups a temporary folder.
 */
#include <gtest/gtest.h>

#include "device/files/FileCryptoUtil.h"
#include "device/files/InternStringBuilder.h"
#include "device/profiler/DMProfiler.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

TEST(CommonUtilTest, GetOrAddComponentAndFileExists) {
    testing_support::TestRuntime runtime;
    auto* o = engine::SceneObject::Create("Holder");
    DMProfiler* first = CommonUtil::GetOrAddComponent<DMProfiler>(o);
    ASSERT_NE(first, nullptr);
    // The second call must find the first component instead of adding another, and a null object
    // gives null.
    EXPECT_EQ(CommonUtil::GetOrAddComponent<DMProfiler>(o), first);
    EXPECT_EQ(o->GetAll<DMProfiler>().size(), 1u);
    EXPECT_EQ(CommonUtil::GetOrAddComponent<DMProfiler>(nullptr), nullptr);

    TempFolder dir;
    const std::string file = dir.Write("sub/a.txt", "x");
    EXPECT_TRUE(CommonUtil::FileExists(file));
    // The folder exists, since writing sub/a.txt made it, but a folder does not count as a file.
    EXPECT_FALSE(CommonUtil::FileExists(dir.Path() + "/sub"));
    EXPECT_FALSE(CommonUtil::FileExists(""));
    EXPECT_FALSE(CommonUtil::FileExists(dir.Path() + "/none"));
}

// Appends change the builder on the left in place; equal contents give one pooled string.
TEST(CommonUtilTest, InternStringBuilderAppendsInPlaceAndPools) {
    InternStringBuilder builder(u"a/b");
    InternStringBuilder& same = builder + u"/c";
    EXPECT_EQ(&same, &builder);
    EXPECT_EQ(builder.Replace(u'/', u'_').ToString(), u"a_b_c");
    InternStringBuilder other(u"a_b_c");
    // Addresses are compared, not text: both builders must return the same pooled string.
    EXPECT_EQ(&other.ToString(), &builder.ToString());
}
