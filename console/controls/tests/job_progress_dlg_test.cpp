// The progress boxes of the network-configuration jobs, driven as their workers drive them (sent
// messages) and by a click on Stop: the counters by code, the kept total, the OK button's state,
// the progress bar and what reaches the owner; their pictures in English and Chinese
// (<build>/artefacts/console/controls/job-progress-<language>.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/controls/batch_import_dlg.h"
#include "console/controls/batch_job_owner.h"
#include "console/controls/excute_progress_dlg.h"
#include "controls_fixture.h"

namespace job_progress_dlg_test {

// Counts the calls instead of acting on them, so a test can tell a stop request from a clear
// request and see that neither came twice.
class RecordingJobOwner : public CBatchJobOwner {
public:
    int stops = 0;
    int clears = 0;
    void SetStopFlags() override { ++stops; }
    void ClearJobRecord() override { ++clears; }
};

class JobProgressDlgTest : public controls_test::ControlsTest {
protected:
    // The windows go before the base fixture is torn down, since they were created under its
    // parent window. The handle checks are needed because no test creates both member boxes, and
    // the picture test uses neither.
    void TearDown() override {
        if (batch_.m_hWnd != nullptr) batch_.DestroyWindow();
        if (excute_.m_hWnd != nullptr) excute_.DestroyWindow();
        ControlsTest::TearDown();
    }
    // The owner is attached right after creation, before a test sends a message or clicks, because
    // Stop and the clear message report through m_pOwner.
    void MakeBatch() {
        ASSERT_TRUE(batch_.Create(CBatchImportDlg::kTemplate, &parent));
        batch_.m_pOwner = &owner_;
        batch_.ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
    }
    std::string Text(int id) {
        CString text;
        batch_.GetDlgItemText(id, text);
        return text.GetString();
    }
    // Reads the five texts back from the controls, in the order of the codes 40 to 44, so a test
    // compares what is on screen and not what the dialog has stored.
    std::vector<std::string> Counters() {
        std::vector<std::string> out;
        for (int id : {CBatchImportDlg::kTotalStatic, CBatchImportDlg::kSecondStatic,
                       CBatchImportDlg::kThirdStatic, CBatchImportDlg::kFourthStatic,
                       CBatchImportDlg::kStatusStatic})
            out.push_back(Text(id));
        return out;
    }
    // The message carries the address of a local variable. That holds only because SendMessage
    // returns after the handler has run; a posted message would find the counter gone.
    void SendCounter(std::int32_t code, const char* text) {
        BatchImportCounter counter{code, text};
        batch_.SendMessage(CBatchImportDlg::kCounterMessage, 0, reinterpret_cast<LPARAM>(&counter));
    }
    // Clicks the middle of the button in screen coordinates, so the dialog must be visible and
    // uncovered there. The pump lets the click become a button command before the caller checks
    // its effect.
    void ClickButton(CWnd& dialog, int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        display->Click(r.CenterPoint().x, r.CenterPoint().y);
        display->PumpUntilIdle();
    }

    RecordingJobOwner owner_;
    CBatchImportDlg batch_;
    CExcuteProgressDlg excute_;
};

TEST_F(JobProgressDlgTest, CountersShowByTheirCodeAndTheTotalIsKeptAsANumber) {
    MakeBatch();
    using V = std::vector<std::string>;
    EXPECT_EQ(Counters(), (V{"0", "0", "0", "0", "0"}));
    // The rows build on each other: each expects the texts left by the rows before it, so a
    // counter that overwrote a neighbour would show. Reordering them changes the expected values.
    const struct {
        std::int32_t code;
        const char* text;
        V counters;
        int total;
    } cases[] = {
        {40, "12", {"12", "0", "0", "0", "0"}, 12},
        {41, "3", {"12", "3", "0", "0", "0"}, 12},
        {42, "2", {"12", "3", "2", "0", "0"}, 12},
        {43, "1", {"12", "3", "2", "1", "0"}, 12},
        {44, "core-sw01", {"12", "3", "2", "1", "core-sw01"}, 12},
        // Codes outside 40 to 44 change nothing.
        {39, "9", {"12", "3", "2", "1", "core-sw01"}, 12},
        {45, "9", {"12", "3", "2", "1", "core-sw01"}, 12},
        // A total that is no number is shown and kept as 0.
        {40, "x", {"x", "3", "2", "1", "core-sw01"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.text);
        SendCounter(c.code, c.text);
        EXPECT_EQ(Counters(), c.counters);
        // Only code 40 touches the kept number: "12" makes it 12, it stays 12 through codes 41 to
        // 45, and "x" turns it to 0 although the control shows "x".
        EXPECT_EQ(batch_.m_nTotal, c.total);
    }
    // The reset puts "0" into the status text too, which held a device name until now.
    batch_.ResetCounters();
    EXPECT_EQ(Counters(), (V{"0", "0", "0", "0", "0"}));
}

TEST_F(JobProgressDlgTest, TheButtonCodesSwitchOkAndStopAndClearReachTheOwner) {
    MakeBatch();
    CWnd* ok = batch_.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    // '-' and 'x' disable OK and '.' enables it. Code 40 comes after '.', so it has to leave the
    // button enabled. The sequence must end with '.', because the click on IDOK below needs an
    // enabled button.
    const struct {
        std::int32_t code;
        BOOL enabled;
    } cases[] = {{'-', FALSE}, {'x', FALSE}, {'.', TRUE}, {40, TRUE}, {'-', FALSE}, {'.', TRUE}};
    for (const auto& c : cases) {
        std::int32_t code = c.code;
        batch_.SendMessage(CBatchImportDlg::kButtonMessage, 0, reinterpret_cast<LPARAM>(&code));
        EXPECT_EQ(ok->IsWindowEnabled(), c.enabled) << c.code;
    }
    // Stop and clear are separate requests: the click raises stops alone, and clears stays 0 until
    // the clear message is sent.
    ClickButton(batch_, CBatchImportDlg::kStopButton);
    EXPECT_EQ(owner_.stops, 1);
    EXPECT_EQ(owner_.clears, 0);
    batch_.SendMessage(CBatchImportDlg::kClearJobMessage, 0, 0);
    EXPECT_EQ(owner_.clears, 1);
    // Close only hides the box: the owner shows it again for the next job.
    ClickButton(batch_, IDOK);
    EXPECT_NE(batch_.m_hWnd, nullptr);
    EXPECT_FALSE(batch_.IsWindowVisible());
}

TEST_F(JobProgressDlgTest, ProgressMessagesMoveTheBarAndAnEmptyTextChangesNothing) {
    ASSERT_TRUE(excute_.Create(CExcuteProgressDlg::kTemplate, &parent));
    excute_.m_pOwner = &owner_;
    excute_.ShowWindow(SW_SHOW);
    display->PumpUntilIdle();
    CDSStatusBar& bar = excute_.m_wndStatusBar;
    ASSERT_NE(bar.m_hWnd, nullptr);
    // The bar lies along the bottom of the client area, 25 pixels high.
    CRect client, barRect;
    excute_.GetClientRect(&client);
    bar.GetWindowRect(&barRect);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted before it is
    // compared with the client area.
    excute_.ScreenToClient(&barRect);
    EXPECT_EQ(barRect, CRect(0, client.bottom - 25, client.right, client.bottom));

    // Each row starts from the percentage the last one left. "Uploading" with 40 moves the bar to
    // 40; an empty or null text with 70 leaves it there, so the value counts only along with a
    // text. The value message needs no text and gives 55. Start and end ignore the 0 they carry
    // and set 1 and 100.
    const struct {
        UINT message;
        WPARAM text;
        LPARAM value;
        int percent;
    } cases[] = {
        {CJobProgressDlg::kProgressTextMessage, reinterpret_cast<WPARAM>("Uploading"), 40, 40},
        {CJobProgressDlg::kProgressTextMessage, reinterpret_cast<WPARAM>(""), 70, 40},
        {CJobProgressDlg::kProgressTextMessage, 0, 70, 40},
        {CJobProgressDlg::kProgressValueMessage, 0, 55, 55},
        {CJobProgressDlg::kProgressStartMessage, 0, 0, 1},
        {CJobProgressDlg::kProgressEndMessage, 0, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        excute_.SendMessage(c.message, c.text, c.value);
        EXPECT_EQ(bar.GetProgressPercent(), c.percent);
    }
    ClickButton(excute_, CExcuteProgressDlg::kStopButton);
    EXPECT_EQ(owner_.stops, 1);
}

TEST_F(JobProgressDlgTest, PicturesOfBothBoxes) {
    // 1033 is US English and 2052 Simplified Chinese. The language is switched before the boxes
    // are created, so both are built under it.
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        // A box object makes its window once, as its owner does.
        CBatchImportDlg batch;
        CExcuteProgressDlg excute;
        ASSERT_TRUE(batch.Create(CBatchImportDlg::kTemplate, &parent));
        batch.ShowWindow(SW_SHOW);
        const std::pair<std::int32_t, const char*> counters[] = {
            {40, "12"}, {41, "5"}, {42, "4"}, {43, "1"}, {44, "core-sw01"}};
        for (const auto& [code, text] : counters) {
            BatchImportCounter counter{code, text};
            batch.SendMessage(CBatchImportDlg::kCounterMessage, 0,
                              reinterpret_cast<LPARAM>(&counter));
        }
        // The import box takes the same progress messages as the other box. The different values,
        // 42 and 75, tell the two bars apart in the picture.
        batch.SendMessage(CJobProgressDlg::kProgressValueMessage, 0, 42);
        ASSERT_TRUE(excute.Create(CExcuteProgressDlg::kTemplate, &parent));
        // Moves the second box aside so that both fit into one picture. The flags make the call
        // ignore the zero size and the null window order.
        excute.SetWindowPos(nullptr, 420, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        excute.ShowWindow(SW_SHOW);
        excute.SendMessage(CJobProgressDlg::kProgressValueMessage, 0, 75);
        display->PumpUntilIdle();
        Shot(std::string("job-progress-") + tag);
        // Both windows are closed within the round, so the next language's picture starts without
        // them.
        batch.DestroyWindow();
        excute.DestroyWindow();
        display->PumpUntilIdle();
    }
}

}  // namespace job_progress_dlg_test
