// The task-server panel: the rows of a task server, a DB server and the HqU's overview (values,
// colours by flag, times out of range), a panel without a record, wrapped values pushing the rows
// below them down, scrolling that stops at both ends, and pictures of the panel
// (<build>/artefacts/console/administration/ts_detail_panel_*).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/administration/hq_ts_detail_view.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "hubclient/hubclient.h"
#include "skin/resources/skin_store.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace hq_ts_detail_view_test {

using PanelTextHost = TextPackHost<CDataHost>;

// Holds a 600 x 300 screen with a popup owner and the panel filling it. server_ is the sample
// record; tests change its fields and then pass it to TaskServerRows or to the panel.
class TSDetailViewTest : public SkinDialogFixture<::testing::Test> {
protected:
    TSDetailViewTest() : SkinDialogFixture(600, 300, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        // The global host points at a member of this fixture, so it is installed before the panel
        // exists and taken out again in TearDown, before host_ is destroyed.
        SetDataHost(&host_);
        UseLanguage(1033);
        server_.name = "TS1";
        server_.label = "Main hall";
        server_.address = "10.0.0.31";
        server_.number1 = 120;
        server_.number2 = 14;
        server_.number3 = 3;
        server_.value1 = 500.7;
        server_.value2 = 37.456;
        server_.time = 1718000000;
        server_.flag4 = true;  // running
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(panel_.Create(RECT{0, 0, 600, 300}, &owner_, 77));
    }
    void TearDown() override {
        // The panel is a child of owner_, so it goes first.
        panel_.DestroyWindow();
        owner_.DestroyWindow();
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
    }
    // Switches the thread locale and the text table together: 1033 selects language 1, any other
    // locale language 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }

    PanelTextHost host_;
    TSInfo server_;
    CWnd owner_;
    HqTSDetailView panel_;
};

TEST_F(TSDetailViewTest, TaskServerRowsShowTheFiguresAndColourTheAlarms) {
    struct Case {
        bool flag1, flag2, flag4;
        std::string state;
        std::uint32_t stateColour, overloadColour, lostColour;
    };
    // The first case is a server with no alarm, all black; the second flips the three flags and
    // expects red in the state, overload and lost rows. flag4 works the other way round from the
    // other two: clearing it is the alarm.
    const Case cases[] = {
        {false, false, true, Text(34502), kDetailBlack, kDetailBlack, kDetailBlack},
        {true, true, false, Text(33464), kDetailRed, kDetailRed, kDetailRed},
    };
    for (const Case& c : cases) {
        server_.flag1 = c.flag1;
        server_.flag2 = c.flag2;
        server_.flag4 = c.flag4;
        const std::vector<TSDetailRow> rows = TaskServerRows(server_);
        ASSERT_EQ(rows.size(), 13u);
        EXPECT_EQ(rows[0].value, "TS1");
        // number2 comes before number1 here, so 14 stands above 120.
        EXPECT_EQ(rows[1].value, "14");
        EXPECT_EQ(rows[2].value, "120");
        // The sample values tell the two formats apart: 37.456 is rounded to two decimals, while
        // 500.7 loses its fraction and does not become 501.
        EXPECT_EQ(rows[4].value, "37.46");
        EXPECT_EQ(rows[5].value, "500");
        EXPECT_EQ(rows[6].value, c.state);
        EXPECT_EQ(rows[6].colour, c.stateColour);
        EXPECT_EQ(rows[7].value, Text(c.flag2 ? 33225 : 34126));
        EXPECT_EQ(rows[7].colour, c.overloadColour);
        EXPECT_EQ(rows[8].colour, c.lostColour);
        EXPECT_EQ(rows[10].value, FormatServerTime(1718000000));
        EXPECT_EQ(rows[11].value, "10.0.0.31");
        EXPECT_EQ(rows[12].value, "Main hall");
    }
}

TEST_F(TSDetailViewTest, DBServerAndOverviewRows) {
    DBSInfo db;
    db.name = "DB1";
    db.number1 = 7;
    db.number3 = 1718000000;  // the time's low word; the high word 0
    db.flag1 = true;
    db.flag4 = true;  // connection lost (bit 2)
    const std::vector<TSDetailRow> rows = DBServerRows(db);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value, "DB1");
    EXPECT_EQ(rows[2].value, Text(34502));
    EXPECT_EQ(rows[4].colour, kDetailRed);
    EXPECT_EQ(rows[6].value, FormatServerTime(1718000000));
    HqUOverall overall;
    // Each field gets a different value, so an expected text names its source: "6" is number[5],
    // "11" is number[10], "0.50" is value[0] and "4.50" is value[4].
    for (int i = 0; i < 13; ++i) overall.number[i] = i + 1;
    for (int i = 0; i < 8; ++i) overall.value[i] = i + 0.5;
    const std::vector<TSDetailRow> hqu = OverallRows(overall);
    ASSERT_EQ(hqu.size(), 12u);
    EXPECT_EQ(hqu[0].value, "6");
    EXPECT_EQ(hqu[4].value, "0.50");
    EXPECT_EQ(hqu[7].value, "4.50");
    EXPECT_EQ(hqu[11].value, "11");
    // Times that cannot be shown give an empty text: both extremes, a second before the epoch, and
    // a value that as seconds since 1970 falls after the year 14000.
    EXPECT_EQ(FormatServerTime(INT64_MAX), "");
    EXPECT_EQ(FormatServerTime(-99999999999999LL), "");
    EXPECT_EQ(FormatServerTime(-1), "");
    EXPECT_EQ(FormatServerTime(400000000000LL), "");
}

TEST_F(TSDetailViewTest, APanelWithoutARecordIsWhite) {
    // A null record is a valid argument and means an empty panel.
    panel_.ShowDBServer(nullptr);
    display_->PumpUntilIdle();
    EXPECT_TRUE(panel_.CurrentRows().empty());
    HDC dc = ::GetDC(panel_.m_hWnd);
    // One point lies left of the value column, which starts at x 208, and two lie inside it; the
    // first two are at the height of the first row.
    for (const POINT& p : {POINT{30, 20}, POINT{250, 25}, POINT{300, 150}})
        EXPECT_EQ(::GetPixel(dc, p.x, p.y) & 0xFFFFFF, 0xFFFFFFu) << p.x << "," << p.y;
    ::ReleaseDC(panel_.m_hWnd, dc);
}

// Each value is drawn as the platform draws the same text in the row's colour on white: black
// values keep every glyph pixel (the stems of "n" and "h" included), red ones too.
TEST_F(TSDetailViewTest, ValuesKeepEveryPixelOfTheirGlyphs) {
    // The same size as the panel, so a pixel has the same coordinates in the reference bitmap and
    // on the panel.
    constexpr int kWidth = 600, kHeight = 300;
    server_.flag2 = true;  // one red value among the black ones
    panel_.ShowTaskServer(&server_);
    display_->PumpUntilIdle();
    const std::vector<TSDetailRow> rows = panel_.CurrentRows();
    ASSERT_EQ(rows.size(), 13u);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the bitmap top-down, so reference[y * kWidth + x] is the pixel at
    // (x, y).
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    auto* reference = static_cast<std::uint32_t*>(bits);
    std::fill(reference, reference + kWidth * kHeight, 0xFFFFFFFFu);
    // The comparison is exact, so this must be the font the panel draws its values with.
    HGDIOBJ oldFont = SelectObject(memory, skin::GetSkinFontHandle("FONT_SMALL"));
    // Without this the text would also paint its background box in the DC's background colour.
    SetBkMode(memory, TRANSPARENT);
    HDC panel = ::GetDC(panel_.m_hWnd);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].value);
        // One line each: 22 pixels from 11 down, from x 208 to 20 pixels short of the edge.
        RECT box{208, 11 + 22 * static_cast<int>(i), kWidth - 20, 33 + 22 * static_cast<int>(i)};
        const std::uint32_t colour = rows[i].colour;
        // Row colours hold red in the high byte and a COLORREF holds it in the low one, so the
        // bytes are taken apart: 0xFF0000 becomes RGB(255, 0, 0). The loop below turns the panel's
        // pixels back the same way before comparing.
        SetTextColor(memory, RGB((colour >> 16) & 255, (colour >> 8) & 255, colour & 255));
        ASSERT_GT(::DrawText(memory, rows[i].value.c_str(), -1, &box,
                             DT_WORDBREAK | DT_EDITCONTROL | DT_VCENTER | DT_LEFT),
                  0);
        int ink = 0, wrong = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const std::uint32_t want = reference[y * kWidth + x] & 0xFFFFFF;
                const COLORREF got = ::GetPixel(panel, x, y);
                const std::uint32_t shown =
                    (GetRValue(got) << 16) | (GetGValue(got) << 8) | GetBValue(got);
                ink += want != 0xFFFFFF;
                wrong += want != shown;
            }
        // Two blank areas would match as well, so some glyph pixels must be present for the
        // comparison to count.
        EXPECT_GT(ink, 10);
        EXPECT_EQ(wrong, 0);
    }
    ::ReleaseDC(panel_.m_hWnd, panel);
    // The old objects go back first, because a bitmap must not be deleted while it is selected
    // into a DC.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(TSDetailViewTest, WrappedValuesPushTheRowsDownAndScrollingStopsAtTheEnds) {
    panel_.MoveWindow(0, 0, 600, 150);
    panel_.ShowTaskServer(&server_);
    display_->PumpUntilIdle();
    // Measured with the one-line label, as the base for the growth checked below.
    const RECT plain = panel_.ContentExtent();
    server_.label = "first\r\nsecond\r\nthird";
    panel_.ShowTaskServer(&server_);
    display_->PumpUntilIdle();
    const RECT wrapped = panel_.ContentExtent();
    EXPECT_EQ(wrapped.bottom - plain.bottom, 24);  // 22 + 12 x 2 instead of 22

    // 13 rows do not fit in 150 pixels: the bar shows and the offset stays in range.
    EXPECT_TRUE(panel_.ScrollBar().IsWindowVisible());
    panel_.ScrollBy(SB_LINEUP, 0);
    EXPECT_EQ(panel_.ScrollOffset(), 0);
    // More steps than the content needs, so the last ones run against the lower limit.
    for (int i = 0; i < 40; ++i) panel_.ScrollBy(SB_LINEDOWN, 0);
    const int content = wrapped.bottom - wrapped.top;
    // Offsets are zero or negative, as the content moves up: content 320 pixels high in the
    // 150-pixel panel would stop at -170.
    EXPECT_EQ(panel_.ScrollOffset(), 150 - content);
    panel_.Wheel(240);
    // 240 is two wheel notches of 120, and each moves the content back by 20 pixels.
    EXPECT_EQ(panel_.ScrollOffset(), 150 - content + 40);
    panel_.ScrollBy(SB_THUMBPOSITION, 5);
    // A thumb position counts down from the top, so position 5 becomes offset -5.
    EXPECT_EQ(panel_.ScrollOffset(), -5);

    // The overview's rows fit a tall panel: no bar, offset 0.
    HqUOverall overall;
    panel_.MoveWindow(0, 0, 600, 600);
    panel_.ShowOverall(&overall);
    display_->PumpUntilIdle();
    // With nothing to scroll, even a whole page down must leave the offset alone.
    panel_.ScrollBy(SB_PAGEDOWN, 0);
    EXPECT_EQ(panel_.ScrollOffset(), 0);
    EXPECT_FALSE(panel_.ScrollBar().IsWindowVisible());
}

TEST_F(TSDetailViewTest, ScreenshotsOfThePanel) {
    // Puts one red value into the pictures.
    server_.flag2 = true;
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        // Shown again after each language switch, so that the rows are built with the new texts.
        panel_.ShowTaskServer(&server_);
        Shot(std::string("ts_detail_panel_") + (locale == 1033 ? "en" : "zh"));
    }
}

}  // namespace hq_ts_detail_view_test
