#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/LiveServer.h"

namespace {

void WithoutTheServer() {
    LIVE_SERVER_MISSING() << "no server here";
}

// What a test that cannot start its server reports, with CI set to the value (or unset).
::testing::TestPartResult::Type Outcome(const char* ci) {
    const char* before = std::getenv("CI");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    if (ci)
        ::setenv("CI", ci, 1);
    else
        ::unsetenv("CI");
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        WithoutTheServer();
    }
    if (kept)
        ::setenv("CI", kept->c_str(), 1);
    else
        ::unsetenv("CI");
    EXPECT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("no server here"), std::string::npos);
    return results.GetTestPartResult(0).type();
}

}  // namespace

// A live-server test skips where its server cannot be started, and fails in CI (CI=true), whose
// set-up installs every server those tests start.
TEST(LiveServerRequirement, AMissingServerSkipsButFailsInCi) {
    using Type = ::testing::TestPartResult::Type;
    const struct {
        const char* ci;
        Type outcome;
    } cases[] = {
        {nullptr, Type::kSkip}, {"", Type::kSkip}, {"false", Type::kSkip}, {"true", Type::kFatalFailure}};
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.ci), c.outcome) << "CI=" << (c.ci ? c.ci : "(unset)");
}
