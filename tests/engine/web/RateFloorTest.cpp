#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/web/RateFloor.h"

using engine::RateFloor;
using engine::RateFloorWatch;

namespace {

struct Step {
    uint64_t ms;
    uint64_t bytes;  // moved so far
    bool keeps;
};

}  // namespace

// The windows follow each other from the first byte on, and each must bring the floor's bytes; the
// first short one stalls the transfer for good.
TEST(RateFloor, EachWindowFromTheFirstByteMustBringTheFloorsBytes) {
    const RateFloor floor{100, 10000};  // 1000 bytes a window
    const struct {
        const char* name;
        RateFloor floor;
        std::vector<Step> steps;
        const char* why;  // of the short window; "" when none fell short
    } cases[] = {
        {"no byte yet: the floor waits", floor, {{0, 0, true}, {60000, 0, true}, {600000, 0, true}}, ""},
        {"a byte a second",
         floor,
         {{5000, 1, true}, {14000, 10, true}, {14999, 10, true}, {15000, 11, false}, {16000, 5000, false}},
         "11 bytes in 10 s, less than 100 bytes/s"},
        {"exactly the floor, window after window",
         floor,
         {{0, 1, true}, {10000, 1000, true}, {20000, 2000, true}, {30000, 3000, true}},
         ""},
        {"a fast start does not pay for a later trickle",
         floor,
         {{0, 1, true}, {10000, 1000000, true}, {20000, 1000010, false}},
         "10 bytes in 10 s, less than 100 bytes/s"},
        {"a window closed late asks for one window's bytes", floor, {{0, 1, true}, {95000, 1000, true}}, ""},
        {"one byte short",
         floor,
         {{0, 1, true}, {10000, 999, false}},
         "999 bytes in 10 s, less than 100 bytes/s"},
        {"no window: no floor", RateFloor{100, 0}, {{0, 1, true}, {600000, 2, true}}, ""},
        {"a floor of nothing", RateFloor{0, 10000}, {{0, 1, true}, {600000, 1, true}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RateFloorWatch watch(c.floor);
        for (const Step& s : c.steps)
            EXPECT_EQ(watch.Keeps(s.ms, s.bytes), s.keeps) << s.ms << " ms, " << s.bytes << " bytes";
        EXPECT_EQ(watch.Stalled(), *c.why != '\0');
        if (watch.Stalled()) {
            EXPECT_EQ(watch.Why(), c.why);
        }
    }
}

// The defaults fail a byte a second within one window and pass ten transfers sharing a slow mobile
// link of 2 KB/s.
TEST(RateFloor, TheDefaultsFailATrickleAndPassASlowLinkSharedTenWays) {
    const RateFloor floor;
    RateFloorWatch trickle(floor), shared(floor);
    bool trickleKept = true, sharedKept = true;
    for (uint64_t s = 1; s <= 300; ++s) {
        trickleKept = trickle.Keeps(s * 1000, s) && trickleKept;
        sharedKept = shared.Keeps(s * 1000, s * 2048 / 10) && sharedKept;
        if (s == floor.windowMs / 1000) {
            EXPECT_TRUE(trickleKept) << "not before the window ends";
        }
    }
    EXPECT_FALSE(trickleKept);
    EXPECT_TRUE(sharedKept);
}
