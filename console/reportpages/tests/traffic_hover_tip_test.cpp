// The traffic chart's tip over a chart of the test's own: pixels drawn into a grid, a zero line
// in the middle, two interfaces' received bars above it and sent bars below.
#include "console/reportpages/traffic/traffic_hover_tip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"
#include "platform/ole_date.h"

namespace traffic_hover_tip_test {

// The background must differ from both series colours, as the tip finds a series by the colour of
// the pixel under the cursor.
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kFirst = RGB(0x41, 0x6E, 0xA0);
constexpr COLORREF kSecond = RGB(0xA5, 0x43, 0x40);
constexpr int kWidth = 40, kHeight = 100, kZeroRow = 50;

class GridChart : public TrafficChartProbe {
public:
    GridChart() : pixels(kWidth * kHeight, kBackground) {}
    // The column range leaves out x1 while the row range includes y1: Fill(10, 20, 26, 50, ...)
    // paints columns 10 to 19 and rows 26 to 50.
    void Fill(int x0, int x1, int y0, int y1, COLORREF colour) {
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y <= y1; ++y) pixels[y * kWidth + x] = colour;
    }
    bool HasSeries() override { return hasSeries; }
    bool IsShown() override { return shown; }
    int Width() override { return kWidth; }
    int Height() override { return kHeight; }
    // A read outside the grid fails the test, so a search along a bar has to stop at the chart's
    // edge by itself.
    COLORREF PixelAt(int x, int y) override {
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << "," << y;
        return pixels[y * kWidth + x];
    }
    // Two units a row, positive above row 50: row 25 is 50, row 71 is -42.
    double ValueAtY(int, int y) override { return (kZeroRow - y) * 2.0; }
    double DateAtX(int, int x) override { return date + x / 1440.0; }  // a minute a column
    // Ten columns belong to each point, 0 to 2, and from column 30 on there is none. The series
    // asked for is kept so that a test can tell received from sent, which share a colour.
    int PointAt(int series, int x, int) override {
        asked.push_back(series);
        return x < 30 ? x / 10 : -1;
    }

    std::vector<COLORREF> pixels;
    bool hasSeries = true, shown = true;
    double date = 0;
    std::vector<int> asked;
};

class TrafficHoverTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        // Column 0 stands for 10:00:00 local time, so the zone has to be set before this
        // conversion.
        ASSERT_TRUE(
            tarvex::OleDateFromTime(vorn::TimeFace(2026, 12, 3, 10, 0, 0).GetTime(), &chart.date));
        chart.Fill(0, 5, 0, kZeroRow, kFirst);          // a received bar up to the top edge
        chart.Fill(10, 20, 26, kZeroRow, kFirst);       // received: rows 26-50
        chart.Fill(10, 20, kZeroRow + 1, 70, kFirst);   // sent: rows 51-70
        chart.Fill(20, 30, 40, kZeroRow, kSecond);      // the second interface's received
        chart.Fill(20, 30, kZeroRow + 1, 55, kSecond);  // and its sent
        chart.Fill(30, 40, 45, kZeroRow, kFirst);       // drawn, but no point there
    }
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }
    GridChart chart;
    // Two entries per interface, received at the even index and sent at the odd one after it.
    std::vector<COLORREF> colours = {kFirst, kFirst, kSecond, kSecond};
};

std::string Tip(const char* value, const char* time) {
    return std::string("当前数据:") + value + "\n时间：" + time;
}

TEST_F(TrafficHoverTipTest, ReadsTheValueWhereTheBarEnds) {
    struct TipCase {
        const char* name;
        int x, y;
        const char* value;
        const char* time;
        int series;
    };
    // The value is read one row beyond the bar's end: the received bar ends at row 26, and row 25
    // gives (50 - 25) * 2 = 50.00; the sent bar ends at row 70, and row 71 gives -42.00. The bar
    // reaching row 0 is read at row -1, giving 102.00. Both bars of an interface touch in one
    // colour, so the cursor's side of the zero line picks the direction, and the zero row itself
    // counts as received.
    const TipCase cases[] = {
        {"inside a received bar", 15, 30, "50.00", "2026-12-03 10:15:00", 0},
        {"on the zero line: received", 12, kZeroRow, "50.00", "2026-12-03 10:12:00", 0},
        {"just below the zero line: sent, negative", 15, kZeroRow + 1, "-42.00",
         "2026-12-03 10:15:00", 1},
        {"the second interface's sent bar", 25, 53, "-12.00", "2026-12-03 10:25:00", 3},
        {"the second interface's received bar", 21, 45, "22.00", "2026-12-03 10:21:00", 2},
        {"a bar up to the chart's edge stops there", 2, 10, "102.00", "2026-12-03 10:02:00", 0},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one chart, so the series asked for by the case before must go first.
        chart.asked.clear();
        const auto tip = TrafficHoverTipText(chart, colours, c.x, c.y, "%Y-%M-%D %H:%m:%S");
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(*tip, Tip(c.value, c.time));
        // One request for a point is expected, for the series of the cursor's half: at (25, 53)
        // the second interface's colour gives 2, and below the zero line that becomes 3.
        EXPECT_EQ(chart.asked, std::vector<int>{c.series});
    }
}

TEST_F(TrafficHoverTipTest, EqualColoursReportTheFirstInterface) {
    colours = {kFirst, kFirst, kSecond, kSecond, kFirst, kFirst};  // the 19th colour again
    EXPECT_EQ(FindSeriesByColour(colours, kFirst), 0);
    EXPECT_EQ(FindSeriesByColour(colours, kSecond), 2);
    EXPECT_EQ(FindSeriesByColour(colours, kBackground), -1);
    EXPECT_EQ(FindSeriesByColour({}, kFirst), -1);
    // Row 60 lies in the first interface's sent bar: the first match, 0, plus one for sent, and
    // not series 5 of the interface with the same colour.
    EXPECT_TRUE(TrafficHoverTipText(chart, colours, 15, 60, "%H:%m").has_value());
    EXPECT_EQ(chart.asked, std::vector<int>{1});
}

TEST_F(TrafficHoverTipTest, LeavesTheTipWhenNothingIsUnderTheCursor) {
    struct QuietCase {
        const char* name;
        bool hasSeries, shown;
        int x, y;
    };
    // The first two cases use a position that gives a tip otherwise, so the flag alone must stop
    // it. The two positions outside the grid must be refused before a pixel is read, or PixelAt
    // fails the test. At (35, 48) the colour matches a series, but PointAt answers -1.
    const QuietCase cases[] = {
        {"no series", false, true, 15, 30},
        {"chart hidden", true, false, 15, 30},
        {"left of the chart", true, true, -1, 30},
        {"below the chart", true, true, 15, kHeight},
        {"a colour of no series", true, true, 15, 10},
        {"no point under the cursor", true, true, 35, 48},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.name);
        chart.hasSeries = c.hasSeries;
        chart.shown = c.shown;
        EXPECT_FALSE(TrafficHoverTipText(chart, colours, c.x, c.y, "%H:%m").has_value());
    }
}

}  // namespace traffic_hover_tip_test
