// The updater's dialog on the headless screen, against the stand-in web service: the worker's
// status and progress reach the dialog, Finish opens only after a complete install and records
// GGVersion, Cancel shows only without "Force", and the dialog's pictures in English and Chinese
// at 0 % (a package that is not there) and at 100 % (<build>/artefacts/tools/update/).
#include "update_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "update/update_ids.h"
#include "update_servers_fixture.h"

namespace update_dlg_test {

// A step runs whenever the dialog's modal loop is idle; it returns true once it is done and the
// next one may run. A timer keeps the loop waking, and after its bound the dialog is ended with
// IDABORT, so a test never hangs.
using DialogStep = std::function<bool(CUpdateDlg&)>;

// A modal dialog's loop sends WM_ENTERIDLE to the dialog's owner when its queue runs empty, so
// this window must be the dialog's parent before DoModal starts. The steps then run on the
// dialog's own thread, between messages, and may read its controls directly.
class UpdateScriptOwner : public CWnd {
public:
    static constexpr UINT_PTR kTick = 1;
    static constexpr int kMostTicks = 600;  // 30 s at 50 ms
    CUpdateDlg* m_pDialog = nullptr;
    std::vector<DialogStep> m_steps;
    std::size_t m_next = 0;
    bool m_bTimedOut = false;

protected:
    // One idle message runs at most one step. The wParam and lParam tests drop idle messages from
    // menus and from other dialogs, whose state the script does not describe.
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX || m_pDialog == nullptr ||
            reinterpret_cast<HWND>(dialog) != m_pDialog->m_hWnd)
            return 0;
        if (m_next < m_steps.size()) {
            // The index moves on only when the step returns true, so a waiting step is called
            // again at later idles. Such a step must tolerate repetition, and what it captures
            // holds the values of its last call.
            if (m_steps[m_next](*m_pDialog)) ++m_next;
        } else {
            ::EndDialog(m_pDialog->m_hWnd, IDABORT);
        }
        return 0;
    }
    // Handling a tick empties the queue again, which brings the next idle message and so another
    // try of a waiting step. The first 599 ticks return early; the 600th ends the dialog if it
    // still exists.
    void OnTimer(UINT_PTR) {
        if (++m_ticks < kMostTicks || m_pDialog == nullptr || !::IsWindow(m_pDialog->m_hWnd))
            return;
        // Running out of steps also ends the dialog with IDABORT, so the result code cannot tell
        // the two apart; this flag can.
        m_bTimedOut = true;
        ::EndDialog(m_pDialog->m_hWnd, IDABORT);
    }
    DECLARE_MESSAGE_MAP()

private:
    int m_ticks = 0;
};

BEGIN_MESSAGE_MAP(UpdateScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
ON_WM_TIMER()
END_MESSAGE_MAP()

class UpdateDlgTest : public update_test::UpdateServersTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered()); }
    // The tests switch the thread's locale to 2052, so it is put back to 1033 before a later test
    // loads texts. The temporary window objects handed out by GetDlgItem are dropped here too, and
    // the servers stop last.
    void TearDown() override {
        SetThreadLocale(1033);
        AfxDeleteTempMap();
        UpdateServersTest::TearDown();
    }
    // Plays the steps against the dialog and returns what DoModal returned. The steps may capture
    // the caller's locals by reference, because the modal loop that runs them has ended by the
    // time this returns.
    INT_PTR Run(CUpdateDlg& dialog, std::vector<DialogStep> steps) {
        UpdateScriptOwner owner;
        // -2 keeps a missing owner window apart from the -1 with which DoModal reports a dialog
        // that could not be created.
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_pDialog = &dialog;
        owner.m_steps = std::move(steps);
        owner.SetTimer(UpdateScriptOwner::kTick, 50, nullptr);
        dialog.m_pParentWnd = &owner;
        // Messages are recorded and answered with IDOK at once. A real box would wait for a click
        // that no step makes.
        dialog.m_showMessage = [this](const std::string& text, unsigned) {
            messages_.push_back(text);
            return IDOK;
        };
        const INT_PTR result = dialog.DoModal();
        // The join comes before the caller reads members such as m_outcome, and while the owner
        // window still exists.
        dialog.JoinWorker();
        EXPECT_FALSE(owner.m_bTimedOut) << "the script did not finish in time";
        owner.KillTimer(UpdateScriptOwner::kTick);
        owner.DestroyWindow();
        return result;
    }
    static std::string Text(CUpdateDlg& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.GetString();
    }
    static bool Enabled(CUpdateDlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Reads the control's own style bit, because IsWindowVisible would also depend on the dialog
    // around it being shown.
    static bool Visible(CUpdateDlg& d, int id) {
        return (d.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0;
    }
    // The expected text is loaded at each call, so it follows the thread's locale. A status
    // replaced between two idles can be missed, so wait for one that stays, such as the final one.
    static DialogStep StatusIs(int textId) {
        return [textId](CUpdateDlg& d) {
            return Text(d, IDC_UPDATE_STATUS) == LoadUpdateText(textId);
        };
    }
    // The name is captured by value since the step runs long after this call returns. A failed
    // capture is reported, yet the script goes on.
    DialogStep Shot(const std::string& name) {
        return [this, name](CUpdateDlg&) {
            EXPECT_TRUE(display_.Capture(tarvex_test::BuildPath("artefacts/tools/update/") + name));
            return true;
        };
    }
    // The click goes through the screen at the button's centre, taken when the step runs. A
    // disabled button therefore ignores it, whereas a WM_COMMAND sent directly would still reach
    // the handler.
    DialogStep Click(int id) {
        return [this, id](CUpdateDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_.Click(r.CenterPoint().x, r.CenterPoint().y);
            return true;
        };
    }
    tarvex::display::HeadlessDisplay display_{640, 400, RGB(0, 96, 128)};
    std::vector<std::string> messages_;
};

TEST_F(UpdateDlgTest, FinishOpensAfterTheInstallAndRecordsTheVersionForTheRestart) {
    const std::string package = update_test::ZipOf({{"TarvexEx", "console 2.1"}});
    Publish("2.1.0", "client.zip", package);
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(language);
        SetThreadLocale(language);
        // Without this the second language would find the 2.1.0 recorded by the first, and the
        // version checks would pass even if nothing was written.
        std::filesystem::remove(Ini());
        CUpdateDlg dialog(Arguments("2.1.0", "client.zip", package.size()), program_, limits_);
        // The starting values are the opposite of what is expected, so a step that did not run
        // fails the test.
        bool finishAtStart = true, cancelShown = true;
        int position = -1;
        const INT_PTR result =
            Run(dialog,
                {[&](CUpdateDlg& d) {
                     finishAtStart = Enabled(d, IDOK);
                     cancelShown = Visible(d, IDCANCEL);
                     return true;
                 },
                 StatusIs(IDS_UPDATE_DONE),
                 [&](CUpdateDlg& d) {
                     // The final status may show before Finish is enabled, so this step repeats
                     // until it is; the position kept is the one read together with the enabled
                     // button.
                     position = static_cast<int>(::SendMessage(
                         ::GetDlgItem(d.m_hWnd, IDC_UPDATE_PROGRESS), PBM_GETPOS, 0, 0));
                     return Enabled(d, IDOK);
                 },
                 Shot(language == 1033 ? "update_100_en.png" : "update_100_zh.png"), Click(IDOK)});
        EXPECT_EQ(result, IDOK);
        EXPECT_FALSE(finishAtStart);
        EXPECT_FALSE(cancelShown) << "no Cancel with Force";
        EXPECT_EQ(position, 100);
        EXPECT_TRUE(dialog.m_bRestartConsole);
        EXPECT_EQ(dialog.m_outcome, UpdateOutcome::kInstalled);
        // The two keys have different writers: the job records clientverion after the install, and
        // GGVersion follows when Finish is pressed.
        EXPECT_EQ(update_test::IniValue(Ini(), "Client", "GGVersion"), "2.1.0");
        EXPECT_EQ(update_test::IniValue(Ini(), "Servers", "clientverion"), "2.1.0");
        EXPECT_TRUE(messages_.empty());
    }
}

TEST_F(UpdateDlgTest, AMissingPackageLeavesFinishClosedAndNothingRecorded) {
    // The offer's size is the length of these bytes, 12, which matches the size passed to
    // Arguments below. The missing file is thus the one thing wrong.
    Publish("2.1.0", "client.zip", "never stored", nullptr, false);
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(language);
        SetThreadLocale(language);
        CUpdateDlg dialog(Arguments("2.1.0", "client.zip", 12, false), program_, limits_);
        bool finish = true, cancelShown = false;
        std::string line;
        const INT_PTR result =
            Run(dialog, {StatusIs(IDS_UPDATE_NOT_FOUND),
                         [&](CUpdateDlg& d) {
                             finish = Enabled(d, IDOK);
                             cancelShown = Visible(d, IDCANCEL);
                             // LB_GETTEXT takes no buffer size. The expected line, "TarvexEx
                             // 2.1.0", needs 14 characters and a terminator, and the zeroed buffer
                             // leaves an empty string if the list has no entry.
                             char text[64] = {};
                             ::SendMessage(::GetDlgItem(d.m_hWnd, IDC_UPDATE_LIST), LB_GETTEXT, 0,
                                           reinterpret_cast<LPARAM>(text));
                             line = text;
                             return true;
                         },
                         Shot(language == 1033 ? "update_0_en.png" : "update_0_zh.png"),
                         Click(IDOK), Click(IDCANCEL)});
        EXPECT_EQ(result, IDCANCEL) << "Finish does nothing; Cancel ends";
        EXPECT_FALSE(finish);
        EXPECT_TRUE(cancelShown) << "Cancel shows without Force";
        EXPECT_EQ(line, "TarvexEx 2.1.0");
        EXPECT_FALSE(dialog.m_bRestartConsole);
        EXPECT_EQ(update_test::IniValue(Ini(), "Client", "GGVersion"), "<none>");
    }
}

}  // namespace update_dlg_test
