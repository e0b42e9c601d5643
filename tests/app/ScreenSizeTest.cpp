/*
 * Checks the two screen size helpers with tables of cases: parsing a size from text, and shrinking
 * a wanted size into given bounds.
 */
#include "app/ScreenSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using client::ScreenSize;

TEST(ScreenSizeTest, ParsesWidthByHeightAndRefusesTheRest) {
    struct Case {
        std::string_view text;
        std::optional<ScreenSize> size;
    };
    // Both sides run from 1 to 8192 inclusive. Leading zeros are plain decimal, so 0800 is 800 and
    // not an octal number, and the last width is too large for 32 bits, so it must be refused
    // rather than wrapped into range.
    const Case cases[] = {
        {"800x450", ScreenSize{800, 450}},
        {"1x1", ScreenSize{1, 1}},
        {"8192x8192", ScreenSize{8192, 8192}},
        {"0800x0450", ScreenSize{800, 450}},
        {"8193x100", std::nullopt},
        {"100x8193", std::nullopt},
        {"0x450", std::nullopt},
        {"800x0", std::nullopt},
        {"-800x450", std::nullopt},
        {"+800x450", std::nullopt},
        {"800X450", std::nullopt},
        {"800*450", std::nullopt},
        {"800x", std::nullopt},
        {"x450", std::nullopt},
        {"800", std::nullopt},
        {"", std::nullopt},
        {"800x450x2", std::nullopt},
        {"800 x 450", std::nullopt},
        {"800x450 ", std::nullopt},
        {"80.5x450", std::nullopt},
        {"99999999999x450", std::nullopt},
    };
    // The quotes in the message make the empty text and the trailing space visible when a case
    // fails.
    for (const Case& c : cases)
        EXPECT_EQ(client::ParseScreenSize(c.text), c.size) << '"' << c.text << '"';
}

TEST(ScreenSizeTest, FitsInsideTheBoundsWithItsShape) {
    struct Case {
        ScreenSize want, bounds, fitted;
    };
    // The smaller of the two ratios scales both sides. For 1920x1080 in 1280x800 they are 0.667
    // and 0.741, so the result is 1280x720. In 1x1 the height would be 0.56, which is raised to 1.
    const Case cases[] = {
        {{1920, 1080}, {1280, 800}, {1280, 720}},    // a laptop's display: the width limits
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},  // exactly the display
        {{1920, 1080}, {2560, 1440}, {1920, 1080}},  // a larger display: never enlarged
        {{1920, 1080}, {1366, 768}, {1365, 768}},    // the height limits; 1365.33 rounded down
        {{1920, 1080}, {1920, 1050}, {1866, 1050}},  // a panel takes 30 rows: 1866.67 rounded down
        {{1080, 1920}, {1280, 800}, {450, 800}},     // a portrait screen on a landscape display
        {{1920, 1080}, {1, 1}, {1, 1}},              // never below a pixel
        {{1920, 1080}, {0, 0}, {1920, 1080}},        // a display that reports no area
        {{800, 450}, {1280, 800}, {800, 450}},
    };
    for (const Case& c : cases) {
        const ScreenSize got = client::FitInside(c.want, c.bounds);
        EXPECT_EQ(got, c.fitted) << c.want.width << "x" << c.want.height << " in " << c.bounds.width << "x"
                                 << c.bounds.height << " gave " << got.width << "x" << got.height;
    }
}

}  // namespace
