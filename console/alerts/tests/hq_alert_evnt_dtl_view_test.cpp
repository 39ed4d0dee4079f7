// The alert-event detail pane on the headless screen: how much room each value takes when it
// wraps, the scroll bar and offset over a content taller or shorter than the pane, and the lines
// of a confirmer without a user table or a monitor the document does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/hq_alert_evnt_dtl_view.h"
#include "console/frame/frame_skin_drawing.h"
#include "skin/render/ds_back_buffer.h"
#include "skin/render/ds_buffer_dc.h"

namespace hq_alert_evnt_dtl_view_test {

using alerts::AlertEventRow;
using alerts::HqAlertEvntDtlView;

// The index the wrapping test hands to GetValueHeight to read back the height of the text it put
// in m_strRemark.
constexpr int kRemarkLine = 3;
// The value column is the pane's width less 158 pixels.
constexpr int kValueMargin = 158;

// One pane lives at a time and shows the fixture's own row_, so a test edits row_ first and then
// calls Show or LineValues.
class AlertEventDetailTest : public alerts_test::AlertDialogTest {
protected:
    AlertEventDetailTest() : AlertDialogTest(800, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        row_.m_strMonitorId = "1.SD.1.SubMonitor.Cpu_1";
        row_.m_strEventType = "Cpu";
        row_.m_nConfirmMan = 2;
        row_.m_strConfirmTime = "2026-12-20 01:00:00";
        row_.m_strConfirmContent = "on it";
        // The key matches m_nConfirmMan = 2 above, which is how the confirmer's line comes to read
        // "Operator"; an id without an entry here gives an empty line.
        users_[2] = "Operator";
    }
    void TearDown() override {
        // The pane holds a pointer to users_, which is declared after it and would be destroyed
        // before it, so the pane goes first. The document goes last, after the base fixture has
        // torn down.
        pane_.reset();
        AlertDialogTest::TearDown();
        document_.reset();
    }
    // Creates a pane of the given size and replaces the previous one. A reference returned by an
    // earlier call dangles from then on.
    HqAlertEvntDtlView& Pane(int width, int height) {
        pane_ = std::make_unique<HqAlertEvntDtlView>();
        EXPECT_TRUE(pane_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE,
                                    CRect(20, 20, 20 + width, 20 + height), nullptr, 0));
        pane_->m_pUserNames = &users_;
        return *pane_;
    }
    void Show(HqAlertEvntDtlView& pane) {
        // The row travels by address in a synchronous send; the pump afterwards lets pending
        // window work finish before a test reads sizes or takes a picture.
        pane.SendMessage(HqAlertEvntDtlView::kShowRowMessage, 0, reinterpret_cast<LPARAM>(&row_));
        display_->PumpUntilIdle();
    }
    // The single-line width of `text` in the pane's font.
    static int TextWidth(const std::string& text) {
        // Text can be measured only with a device context that has the font selected, so a small
        // buffer is composed just to get one. Nothing is drawn, so its 8 by 8 size does not limit
        // the result.
        CDSBackBuffer buffer;
        int width = 0;
        buffer.Compose(8, 8, [&](CDSBufferDC& dc, int, int) {
            // The previous font is kept and selected back before the callback ends, so the context
            // is returned as it came.
            HFONT old = dc.SelectFont(frame_skin::Font("FONT_SMALL"));
            width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
            dc.SelectFont(old);
        });
        return width;
    }
    // The scroll code is the whole wParam, so its position half is zero; this serves the line and
    // page codes, which carry no position.
    void Scroll(HqAlertEvntDtlView& pane, int code, int times = 1) {
        for (int i = 0; i < times; ++i) pane.SendMessage(WM_VSCROLL, code, 0);
    }

    std::unique_ptr<alerts_test::AlertDocument> document_;
    std::unique_ptr<HqAlertEvntDtlView> pane_;
    AlertEventRow row_;
    alerts::AlertUserNames users_;
};

TEST_F(AlertEventDetailTest, AWrappedRemarkTakesTwelvePixelsPerFurtherLine) {
    const std::string oneLine = "CPU load above 80 percent on the database host";
    const int width = TextWidth(oneLine);
    // The column widths below derive from this measurement; a failed one of 0 would turn the
    // wrapping cases into nonsense.
    ASSERT_GT(width, 40);
    struct Case {
        const char* name;
        std::string remark;
        // The width of the value column alone; kValueMargin is added to it to get the pane's
        // width.
        int valueWidth;
        int height;
    };
    // A first line takes 22 pixels and a further one 12, so three lines give 22 + 2 x 12 = 46 and
    // two give 34. Half the width is rounded up: a text of 101 pixels gets a column of 51, while
    // 50 would leave two lines one pixel short. A text exactly as wide as the column does not
    // wrap, and an empty one keeps its 22 pixels.
    const Case cases[] = {
        {"two line breaks", "first\r\nsecond\r\nthird", 400, 46},
        {"twice the column", oneLine, (width + 1) / 2, 34},
        {"exactly the column", oneLine, width, 22},
        {"narrower than the column", oneLine, width + 50, 22},
        {"empty", "", 400, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row_.m_strRemark = c.remark;
        HqAlertEvntDtlView& pane = Pane(c.valueWidth + kValueMargin, 400);
        Show(pane);
        EXPECT_EQ(pane.GetValueHeight(kRemarkLine), c.height);
    }
}

TEST_F(AlertEventDetailTest, ATallContentScrollsByLinesAndStopsAtItsEnd) {
    // Six lines of one row and a remark of 13: 1 + 6 x 22 + 22 + 12 x 12 = 299 pixels.
    row_.m_strRemark = "line";
    for (int i = 0; i < 12; ++i) row_.m_strRemark += "\r\nline";
    // A pane of 199 pixels over 299 of content leaves 100 to scroll, which is the limit checked
    // below.
    HqAlertEvntDtlView& pane = Pane(500, 199);
    Show(pane);
    ASSERT_EQ(pane.GetContentRect().Height(), 299);
    EXPECT_TRUE(pane.ScrollBar().IsWindowVisible());
    EXPECT_EQ(pane.GetScrollOffset(), 0);
    // A line step is 20 pixels, so three make 60. The offset is negative because the content moves
    // up, while the bar's position counts the same distance as a positive number.
    Scroll(pane, SB_LINEDOWN, 3);
    EXPECT_EQ(pane.GetScrollOffset(), -60);
    EXPECT_EQ(pane.ScrollBar().m_nPos, 60);
    Shot("alert-event-detail-scrolled-en");
    // Five pages would run far past the end; the offset stops at 199 - 299 = -100, where the
    // content's bottom edge meets the pane's.
    Scroll(pane, SB_PAGEDOWN, 5);
    EXPECT_EQ(pane.GetScrollOffset(), -100);
    // Ten steps back would cover 200 pixels, twice the distance left, and the offset stops at 0.
    Scroll(pane, SB_LINEUP, 10);
    EXPECT_EQ(pane.GetScrollOffset(), 0);

    // This destroys the first pane, so `pane` must not be used below. At 400 pixels the content of
    // 299 fits, the bar is hidden and scroll messages move nothing.
    HqAlertEvntDtlView& tall = Pane(500, 400);
    Show(tall);
    EXPECT_FALSE(tall.ScrollBar().IsWindowVisible());
    Scroll(tall, SB_LINEDOWN, 2);
    EXPECT_EQ(tall.GetScrollOffset(), 0);
}

TEST_F(AlertEventDetailTest, TheLinesNameThePathTheConfirmerAndWhatTheDocumentDoesNotKnow) {
    HqAlertEvntDtlView& pane = Pane(500, 300);
    // LineValues works from the row it is given, so no Show is needed. The path and the monitor's
    // name are looked up in the document by m_strMonitorId.
    auto values = pane.LineValues(row_);
    EXPECT_EQ(values[0], "Headquarters\\Windows server\\CPU");
    EXPECT_EQ(values[1], "CPU");
    EXPECT_EQ(values[4], "Operator");
    EXPECT_EQ(values[5], "2026-12-20 01:00:00");
    EXPECT_EQ(values[6], "on it");

    // Two different gaps: a table without user 9 gives an empty line, while no table at all gives
    // the resource text 33405.
    row_.m_nConfirmMan = 9;
    EXPECT_EQ(pane.LineValues(row_)[4], "");
    pane.m_pUserNames = nullptr;
    EXPECT_EQ(pane.LineValues(row_)[4], host_.LoadText(33405));

    row_.m_strMonitorId = "9.SD.9.SubMonitor.Ping_1";
    values = pane.LineValues(row_);
    EXPECT_EQ(values[0], "");
    EXPECT_EQ(values[1], "");
}

TEST_F(AlertEventDetailTest, ThePaneInBothLanguages) {
    row_.m_strRemark = "CPU load above 80%\r\nfor ten minutes";
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // The pane is built anew after the language switch, so it cannot carry texts over from the
        // previous pass.
        HqAlertEvntDtlView& pane = Pane(520, 260);
        Show(pane);
        Shot(std::string("alert-event-detail-") + (locale == 1033 ? "en" : "zh"));
    }
}

}  // namespace hq_alert_evnt_dtl_view_test
