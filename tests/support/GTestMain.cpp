// The test programs' main: GoogleTest's, except that a run in which every case passed or was
// skipped, and some were skipped, ends with status 77, which cmake/GTestSuitesList.cmake registers
// as the tests' SKIP_RETURN_CODE: CTest shows the run as skipped, not as passed. A failure or a
// leak still ends the run with its own status.
#include <gtest/gtest.h>

namespace {
constexpr int kSkipped = 77;
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && testing::UnitTest::GetInstance()->skipped_test_count() > 0) return kSkipped;
    return status;
}
