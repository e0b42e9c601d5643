#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testing_support {

// Where the set-up installs the servers that the live tests start (CI=true), a server that cannot
// be started is a fault of the machine, not a reason to skip.
inline bool LiveServersRequired() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace testing_support

// Leaves the test that cannot start the server it needs: skipped, or failed where CI=true. A
// message may be streamed after it, as after GTEST_SKIP().
#define LIVE_SERVER_MISSING()                                                                    \
    return GTEST_MESSAGE_(                                                                       \
        ::testing_support::LiveServersRequired() ? "a live server is required (CI=true): " : "", \
        ::testing_support::LiveServersRequired() ? ::testing::TestPartResult::kFatalFailure      \
                                                 : ::testing::TestPartResult::kSkip)
