// The height of a wrapped value line: explicit line counts, the width estimate and its edges.
#include "console/common/wrapped_text_rect.h"

#include <gtest/gtest.h>

namespace {

TEST(WrappedTextRectTest, HeightFromLineCountOrWidthEstimate) {
    struct Case {
        int textWidth;
        int availWidth;
        int explicitLines;
        int height;
    };
    const Case cases[] = {
        {0, 200, 0, 22},    // nothing to wrap
        {200, 200, 0, 22},  // exactly one line
        {201, 200, 0, 34},  // one pixel more: a second line
        {400, 200, 0, 34},  // twice as wide: two lines
        {401, 200, 0, 46},  // three lines
        {500, 0, 0, 22},    // no room: no estimate
        {500, -5, 0, 22},
        {10, 200, 2, 46},   // two explicit breaks: three lines, whatever the width
        {900, 200, 1, 34},  // an explicit count wins over the estimate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.textWidth << "/" << c.availWidth << "/" << c.explicitLines);
        RECT r{5, 40, 205, 60};
        CalcWrappedTextRect(&r, c.textWidth, c.availWidth, c.explicitLines);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 40);
        EXPECT_EQ(r.right, 205);
        EXPECT_EQ(r.bottom - r.top, c.height);
        if (c.explicitLines == 0) {
            RECT alt{5, 40, 205, 60};
            CalcWrappedTextRectAlt(&alt, c.textWidth, c.availWidth);
            EXPECT_EQ(alt.bottom, r.bottom);
        }
    }
    CalcWrappedTextRect(nullptr, 10, 10, 0);  // a null rectangle is ignored
}

}  // namespace
