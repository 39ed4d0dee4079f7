// The TopN report page's chosen range on a real X server: an Xvfb of the headless screen's size
// (one for the whole binary) shows the page through the X11 display; its "custom" command opens
// the time dialog the reports area registers, and XTest's hand clicks each of its four pickers
// and types the day or the time of day into it, as an operator would, then clicks OK. The page
// is rebuilt over the range typed, and ranks the rows the same range ranks when it is handed in
// without the dialog. While the dialog shows, the X server's screen is, pixel for pixel, what the
// headless desktop composes; the X server's pictures are kept as
// <build>/artefacts/console/reports/topn-range-x11-{dialog,page}.png. A unit of its own: Xlib's
// macros (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/reports/definitions/report_time_dlg.h"
#include "console/reports/register.h"
#include "console/reports/topn/hq_topn_report_view.h"
#include "platform/gdi_surface.h"
#include "topn_pages_fixture.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace topn_report_x11_test {

constexpr int kScreenWidth = 1280, kScreenHeight = 800;

// While it lives, each time a modal loop of the time dialog goes idle the next step of `steps`
// runs on it; a step answers true when it is done (false: the same step again at the next idle).
// Once the steps have run out the dialog is cancelled, so no test hangs on it. A timer on the
// dialog keeps its loop idling while a step waits for the X server.
class TimeDialogScript {
public:
    using Step = std::function<bool(CReportTimeDlg&)>;
    explicit TimeDialogScript(std::vector<Step> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        hook_ = SetWindowsHookEx(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~TimeDialogScript() {
        UnhookWindowsHookEx(hook_);
        steps_.clear();
    }
    TimeDialogScript(const TimeDialogScript&) = delete;
    TimeDialogScript& operator=(const TimeDialogScript&) = delete;
    static std::size_t StepsRun() { return next_; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_ENTERIDLE && call->wParam == MSGF_DIALOGBOX &&
            !running_) {
            auto* dialog = dynamic_cast<CReportTimeDlg*>(
                CWnd::FromHandlePermanent(reinterpret_cast<HWND>(call->lParam)));
            if (dialog != nullptr) {
                running_ = true;
                // A step that waits for the X server needs the loop to idle again, message or
                // none: a timer keeps it going.
                ::SetTimer(dialog->m_hWnd, kTick, 20, nullptr);
                if (next_ < steps_.size()) {
                    if (steps_[next_](*dialog)) ++next_;
                } else {
                    ::EndDialog(dialog->m_hWnd, IDCANCEL);
                }
                running_ = false;
            }
        }
        return CallNextHookEx(hook_, code, wParam, lParam);
    }
    static constexpr UINT_PTR kTick = 0x7A11;
    static inline HHOOK hook_ = nullptr;
    static inline std::vector<Step> steps_;
    static inline std::size_t next_ = 0;
    static inline bool running_ = false;
};

class TopNReportX11Test : public topn_pages_test::TopNPagesTest {
protected:
    static void SetUpTestSuite() {
        TopNPagesTest::SetUpTestSuite();
        if (!std::filesystem::exists(kXvfb)) return;
        server_ = new Xvfb;
        if (!server_->Start("1280x800x24")) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        TopNPagesTest::TearDownTestSuite();
    }
    void SetUp() override {
        TopNPagesTest::SetUp();
        if (HasFatalFailure()) return;
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(server_, nullptr) << "the X server did not start";
        x_ = XOpenDisplay(server_->name().c_str());
        ASSERT_NE(x_, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        // The X desktop in the headless desktop's colour, so that whole screens compare.
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server_->name().c_str());
        ASSERT_NE(x11_, nullptr);
        RegisterReports();
        // The fixture's parent covers the screen: out of the way, the page alone shows.
        parent.ShowWindow(SW_HIDE);
    }
    void TearDown() override {
        page_.reset();
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        // What the X display left queued for this thread is not the next test's.
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        TopNPagesTest::TearDown();
    }

    CHqTopNReportView& Page() {
        page_ = std::make_unique<CHqTopNReportView>();
        page_->m_progress = [](int, unsigned) {};
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 800),
                                    nullptr, 0));
        display->PumpUntilIdle();
        return *page_;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < page_->List().GetItemCount(); ++row) {
            std::string cells;
            for (int c = 0; c < page_->List().GetColumnCount(); ++c)
                cells += std::string(page_->List().GetItemText(row, c).GetString()) + "|";
            rows.push_back(cells);
        }
        return rows;
    }
    std::pair<std::int64_t, std::int64_t> Range() const {
        return {CHqTopNReportView::Combine(page_->m_tmBeginDay, page_->m_tmBeginTime),
                CHqTopNReportView::Combine(page_->m_tmEndDay, page_->m_tmEndTime)};
    }

    // XTest's hand, each event seen by the window manager before the next: over a place, then
    // the left button down and up.
    bool PointerAt(POINT at) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        return cursor.x == at.x && cursor.y == at.y;
    }
    void Press(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        XSync(x_, False);
    }
    void Key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(x_, sym);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XSync(x_, False);
    }
    // The steps that click a picker's first field and type `digits` into it, field after field.
    void TypeInto(std::vector<TimeDialogScript::Step>& steps, int picker,
                  const std::string& digits) {
        auto place = std::make_shared<POINT>();
        steps.push_back([this, picker, place](CReportTimeDlg& d) {
            CRect r;
            d.GetDlgItem(picker)->GetWindowRect(&r);
            *place = POINT{r.left + 8, r.CenterPoint().y};
            XTestFakeMotionEvent(x_, 0, place->x, place->y, CurrentTime);
            XSync(x_, False);
            return true;
        });
        steps.push_back([this, place](CReportTimeDlg&) { return PointerAt(*place); });
        steps.push_back([this](CReportTimeDlg&) {
            Press(true);
            Press(false);
            return true;
        });
        steps.push_back(
            [picker](CReportTimeDlg& d) { return ::GetFocus() == d.GetDlgItem(picker)->m_hWnd; });
        steps.push_back([this](CReportTimeDlg&) {
            Key(XK_Home);
            return true;
        });
        for (const char c : digits)
            steps.push_back([this, c](CReportTimeDlg&) {
                Key(XK_0 + (c - '0'));
                return true;
            });
    }

    static inline Xvfb* server_ = nullptr;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    std::unique_ptr<CHqTopNReportView> page_;
};

TEST_F(TopNReportX11Test, ARangeTypedIntoTheTimeDialogsPickersRebuildsThePage) {
    const tarvex_test::TzGuard zone("Europe/Berlin");
    CHqTopNReportView& page = Page();
    auto load = Definition("PageProbe", "load", 0, 10);
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(load.get()));
    ASSERT_TRUE(x11_->WaitShown(page.m_hWnd, 10000));

    // What the range ranks when it is handed in: the fixture's records lie within three days
    // before now, so the range runs from three days before to today's end.
    const CTime now = CTime::GetCurrentTime();
    const CTime from = CTime(now.GetTime() - 3 * 86400);
    const CTime begin(from.GetYear(), from.GetMonth(), from.GetDay(), 6, 30, 0);
    const CTime end(now.GetYear(), now.GetMonth(), now.GetDay(), 23, 59, 0);
    auto chosen = page.m_chooseRange;
    page.m_chooseRange = [&](std::int64_t times[4]) -> INT_PTR {
        times[0] = times[1] = begin.GetTime();
        times[2] = times[3] = end.GetTime();
        return IDOK;
    };
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdCustom, 0);
    const std::vector<std::string> handedIn = Rows();
    ASSERT_FALSE(handedIn.empty()) << "the fixture's monitors ranked";
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdToday, 0);
    page.m_chooseRange = chosen;

    // The same range typed into the dialog on the X server.
    auto day = [](const CTime& t) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", t.GetYear(), t.GetMonth(), t.GetDay());
        return std::string(text);
    };
    std::vector<TimeDialogScript::Step> steps;
    steps.push_back([this](CReportTimeDlg& d) { return x11_->WaitShown(d.m_hWnd, 100); });
    TypeInto(steps, CReportTimeDlg::kBeginDay, day(begin));
    TypeInto(steps, CReportTimeDlg::kBeginTime, "063000");
    TypeInto(steps, CReportTimeDlg::kEndDay, day(end));
    TypeInto(steps, CReportTimeDlg::kEndTime, "235900");
    int differing = -2;
    steps.push_back([&](CReportTimeDlg&) {
        differing = CompareXScreen(
            x_, *x11_, *display, kScreenWidth, kScreenHeight,
            tarvex_test::BuildPath("artefacts/console/reports") + "/topn-range-x11-dialog.png");
        return true;
    });
    auto ok = std::make_shared<POINT>();
    steps.push_back([this, ok](CReportTimeDlg& d) {
        CRect r;
        d.GetDlgItem(IDOK)->GetWindowRect(&r);
        *ok = r.CenterPoint();
        XTestFakeMotionEvent(x_, 0, ok->x, ok->y, CurrentTime);
        XSync(x_, False);
        return true;
    });
    steps.push_back([this, ok](CReportTimeDlg&) { return PointerAt(*ok); });
    steps.push_back([this](CReportTimeDlg&) {
        Press(true);
        Press(false);
        return true;
    });
    // The click is on its way: the dialog ends by itself once it arrives (20 s at most).
    auto since = std::make_shared<std::chrono::steady_clock::time_point>();
    steps.push_back([since](CReportTimeDlg&) {
        if (*since == std::chrono::steady_clock::time_point())
            *since = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - *since < std::chrono::seconds(20)) return false;
        ADD_FAILURE() << "OK clicked on the X server, yet the dialog stayed open";
        return true;
    });
    const std::size_t scripted = steps.size() - 1;
    {
        TimeDialogScript script(std::move(steps));
        page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdCustom, 0);
        EXPECT_GE(TimeDialogScript::StepsRun(), scripted) << "the dialog ended before its script";
    }
    EXPECT_EQ(differing, 0) << "pixels where the X server differs from the headless screen";
    EXPECT_EQ(Range().first, begin.GetTime());
    EXPECT_EQ(Range().second, end.GetTime());
    EXPECT_EQ(Rows(), handedIn) << "the page rebuilt over the typed range";
    EXPECT_GE(CompareXScreen(
                  x_, *x11_, *display, kScreenWidth, kScreenHeight,
                  tarvex_test::BuildPath("artefacts/console/reports") + "/topn-range-x11-page.png"),
              0);
}

}  // namespace topn_report_x11_test
