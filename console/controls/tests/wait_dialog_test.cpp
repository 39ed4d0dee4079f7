// The wait box on a headless screen: the worker's WM_COMMAND 1 closes it with IDOK, also when
// posted before the modal loop runs and when posted from another thread; a click on its cancel
// button closes it with IDCANCEL; the owner's message shows in the static; and screenshots in
// English and Chinese.
#include "console/controls/wait_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "controls_fixture.h"

namespace wait_dialog_test {

using Step = std::function<void(CWaitDialog&)>;

// The box's hidden owner: runs the next step whenever the modal loop is idle; a script that
// runs out ends the box with IDABORT, so no test hangs.
class WaitScriptOwner : public CWnd {
public:
    CWaitDialog* m_pDialog = nullptr;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX || m_pDialog == nullptr ||
            reinterpret_cast<HWND>(dialog) != m_pDialog->m_hWnd)
            return 0;
        if (m_next < m_steps.size())
            m_steps[m_next++](*m_pDialog);
        else
            ::EndDialog(m_pDialog->m_hWnd, IDABORT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WaitScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// A box whose "worker" posts its command while the window is being set up.
class EarlyDoneWaitDialog : public CWaitDialog {
public:
    using CWaitDialog::CWaitDialog;
    BOOL OnInitDialog() override {
        const BOOL result = CWaitDialog::OnInitDialog();
        PostMessage(WM_COMMAND, IDOK, 0);
        return result;
    }
};

// A box that publishes its window for a worker thread.
class PublishingWaitDialog : public CWaitDialog {
public:
    std::atomic<HWND> window{nullptr};
    std::promise<void> published;
    BOOL OnInitDialog() override {
        const BOOL result = CWaitDialog::OnInitDialog();
        window.store(m_hWnd);
        published.set_value();
        return result;
    }
};

class WaitDialogTest : public controls_test::ControlsTest {
protected:
    INT_PTR Run(CWaitDialog& dialog, std::vector<Step> steps) {
        WaitScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_pDialog = &dialog;
        owner.m_steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        const INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    Step Click(int id) {
        return [this, id](CWaitDialog& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
};

TEST_F(WaitDialogTest, CommandPostedBeforeTheLoopClosesItWithOk) {
    EarlyDoneWaitDialog dialog;
    EXPECT_EQ(Run(dialog, {}), IDOK);
}

TEST_F(WaitDialogTest, WorkerThreadClosesItWithOk) {
    PublishingWaitDialog dialog;
    std::future<void> shown = dialog.published.get_future();
    std::promise<void> posted;
    std::future<void> done = posted.get_future();
    std::thread worker([&] {
        // Waits (bounded) for the window, then reports as a worker does.
        if (shown.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
            ::PostMessage(dialog.window.load(), WM_COMMAND, IDOK, 0);
        posted.set_value();
    });
    // The loop's first idle step waits (bounded) until the worker has posted: its command is then
    // in the box's queue, however slowly the worker ran.
    const INT_PTR result = Run(dialog, {[&done](CWaitDialog& d) {
                                   done.wait_for(std::chrono::seconds(30));
                                   d.PostMessage(WM_NULL, 0, 0);
                               }});
    worker.join();
    EXPECT_EQ(result, IDOK);
}

TEST_F(WaitDialogTest, CancelButtonClosesItWithCancel) {
    CWaitDialog dialog;
    EXPECT_EQ(Run(dialog, {Click(CWaitDialog::kCancelButton)}), IDCANCEL);
}

TEST_F(WaitDialogTest, ShowsTheOwnersMessageAndScreenshots) {
    for (const LCID language : {1033, 2052}) {
        UseLanguage(language);
        CWaitDialog dialog;
        dialog.m_strMessage = host_.LoadText(CWaitDialog::kTextWorking);
        ASSERT_FALSE(dialog.m_strMessage.empty());
        std::string shown;
        Run(dialog, {[&](CWaitDialog& d) {
                         CString text;
                         d.GetDlgItemText(CWaitDialog::kMessageStatic, text);
                         shown = std::string(text);
                         Shot(language == 1033 ? "wait_dialog_en" : "wait_dialog_zh");
                         d.PostMessage(WM_NULL, 0, 0);
                     },
                     Click(CWaitDialog::kCancelButton)});
        EXPECT_EQ(shown, dialog.m_strMessage);
    }
}

}  // namespace wait_dialog_test
