// The main frame's float window, made through the maker the shared controls register: a test
// strip records when the frame makes it, creates its window and lets it go. Without a maker the
// frame is made as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/view_codes.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/frame_float_window.h"
#include "main_frame_fixture.h"
#include "platform/notify_icon.h"
#include "platform/window.h"

namespace main_frame_test {
namespace {

// What the test strip saw, kept beyond the strip's end.
struct StripRecord {
    // Stays 0 when no strip is constructed, so it tells a maker that gives none from a strip whose
    // window fails.
    int made = 0;
    int creates = 0;
    // Counts strip objects ended, not windows; the fate of the window is checked separately
    // through `window`.
    int destroyed = 0;
    HWND owner = nullptr;
    // The handle stays here after the strip is gone, so a test can still ask IsWindow about it. It
    // remains null when CreatePopup fails.
    HWND window = nullptr;
    // The frame's state when CreatePopup was called.
    std::vector<std::string> linesAtCreate;
    bool barsAtCreate = false;
    bool trayAtCreate = false;
    bool onBusAtCreate = false;
};

// A strip with a plain popup window; `failCreate` makes CreatePopup fail without a window.
class TestStrip : public CFrameFloatWindow {
public:
    // `atCreate` runs inside CreatePopup, not here, so the frame's state is sampled at the
    // creation step rather than when the maker is called.
    TestStrip(std::shared_ptr<StripRecord> record, bool failCreate, std::function<void()> atCreate)
        : record_(std::move(record)), failCreate_(failCreate), atCreate_(std::move(atCreate)) {
        ++record_->made;
    }
    ~TestStrip() override {
        ++record_->destroyed;
        // The window system destroys owned popups along with their owner, so the window may
        // already be gone here. The check also covers a strip whose CreatePopup failed and which
        // has no handle at all.
        if (::IsWindow(window_.m_hWnd)) window_.DestroyWindow();
    }
    BOOL CreatePopup(CWnd* owner) override {
        // Counted before anything can fail, so a failed attempt still reads as 1.
        ++record_->creates;
        // Must be set before atCreate_ runs: the callback takes the frame's handle from the
        // record.
        record_->owner = owner != nullptr ? owner->m_hWnd : nullptr;
        if (atCreate_) atCreate_();
        if (failCreate_) return FALSE;
        // Without WS_VISIBLE the popup starts hidden, and only AnimateShow shows it. With WS_POPUP
        // the CWnd passed here becomes the owner, not a parent, which makes the strip a top-level
        // window that GW_OWNER and OwnedWindows can find. It is 640 wide (320 to 960), centred on
        // the 1280 pixel desktop.
        if (!window_.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "Static", "", WS_POPUP,
                              CRect(320, 0, 960, 26), owner, 0))
            return FALSE;
        record_->window = window_.m_hWnd;
        return TRUE;
    }
    HWND GetSafeHwnd() const override { return window_.GetSafeHwnd(); }
    void AnimateShow() override { window_.ShowWindow(SW_SHOWNOACTIVATE); }
    void AnimateHide() override { window_.ShowWindow(SW_HIDE); }
    bool IsCursorInside() const override { return false; }
    void SetCaption(const char* text) override { window_.SetWindowText(text); }

private:
    // Shared with the test, because the frame may destroy the strip before the test reads the
    // counts.
    std::shared_ptr<StripRecord> record_;
    bool failCreate_;
    std::function<void()> atCreate_;
    CWnd window_;
};

// Windows owned by `owner`, in the window manager's order.
std::vector<HWND> OwnedWindows(HWND owner) {
    // Carries the owner and the results through EnumWindows' single LPARAM, since a lambda used as
    // a C callback can't capture. A local is enough, as EnumWindows returns only after the last
    // callback.
    struct Walk {
        HWND owner;
        std::vector<HWND> found;
    } walk{owner, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(data);
            // Matches direct owners only: a window owned by one of the frame's popups is not
            // counted.
            if (::GetWindow(window, GW_OWNER) == w->owner) w->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

class FloatWindowTest : public MainFrameTest {
protected:
    void TearDown() override {
        // The registered maker is global and captures this fixture, so it is cleared before the
        // fixture ends; otherwise a later frame could call into a dead test.
        SetFrameFloatWindowMaker(nullptr);
        MainFrameTest::TearDown();
    }
    // Registers a maker of test strips (or of none) reporting to `record`.
    void RegisterStrip(const std::shared_ptr<StripRecord>& record, bool failCreate = false,
                       bool giveNone = false) {
        SetFrameFloatWindowMaker(
            [this, record, failCreate, giveNone]() -> std::unique_ptr<CFrameFloatWindow> {
                // Returns before a TestStrip exists, which leaves `made` and `destroyed` at 0.
                if (giveNone) return nullptr;
                return std::make_unique<TestStrip>(record, failCreate, [this, record] {
                    // Read while the frame is still being created, so the last line names the step
                    // finished just before the strip's.
                    record->linesAtCreate = CreationLines();
                    record->barsAtCreate = FindCommandBar("TOOL_NETCFG_GROUPMENU") != nullptr;
                    tarvex::user::NotifyIcon icon;
                    const HWND frame = record->owner;
                    record->trayAtCreate =
                        tarvex::user::FindNotifyIcon(frame, CHqMainFrame::kTrayIconId, &icon);
                    record->onBusAtCreate = GetViewWindow(kViewCodeMainFrame) == frame;
                });
            });
    }
};

TEST_F(FloatWindowTest, MadeAfterTheMenuHolderHiddenAndOwnedByTheFrame) {
    ToolWindowStandIns standIns;
    auto record = std::make_shared<StripRecord>();
    RegisterStrip(record);
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    EXPECT_EQ(record->made, 1);
    EXPECT_EQ(record->creates, 1);
    EXPECT_EQ(record->destroyed, 0);
    EXPECT_EQ(record->owner, frame->m_hWnd);
    // Its step: after the frame is on the bus, the tray icon and the network-configuration bars,
    // before the creation's last log line.
    EXPECT_TRUE(record->onBusAtCreate);
    EXPECT_TRUE(record->trayAtCreate);
    EXPECT_TRUE(record->barsAtCreate);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(record->linesAtCreate.empty());
    // Together with the next check this brackets the strip's step: after this log line and before
    // "end mainfram create".
    EXPECT_EQ(record->linesAtCreate.back(), "end create HqWND_RIGHTVIEW");
    EXPECT_EQ(CreationLines().back(), "end mainfram create");
    // Kept by the frame with its window, which stays hidden once the frame is shown.
    ASSERT_NE(frame->GetFloatWindow(), nullptr);
    EXPECT_EQ(frame->GetFloatWindow()->GetSafeHwnd(), record->window);
    ASSERT_TRUE(::IsWindow(record->window));
    EXPECT_EQ(::GetWindow(record->window, GW_OWNER), frame->m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
    // Start also runs the restore, so the frame is visible by now; showing an owner must not bring
    // up its hidden strip.
    EXPECT_FALSE(::IsWindowVisible(record->window));
}

TEST_F(FloatWindowTest, GoesWithTheFrameAndOnlyWithIt) {
    enum class Close { kQuiet, kExit, kStay };
    const struct {
        const char* name;
        Close close;
        bool frameGoes;
    } cases[] = {{"quiet close", Close::kQuiet, true},
                 {"exit from the dialog", Close::kExit, true},
                 {"the dialog's second button", Close::kStay, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record and maker each pass, so the counts start from 0 for each way of closing.
        auto record = std::make_shared<StripRecord>();
        RegisterStrip(record);
        ScriptedMainFrame* frame = StartScripted();
        ASSERT_NE(frame, nullptr) << stderr_;
        ASSERT_EQ(record->creates, 1);
        // Taken before the close, since `frame` may be a dead pointer afterwards; the handle can
        // still be given to IsWindow.
        const HWND hwnd = frame->m_hWnd;
        switch (c.close) {
            case Close::kQuiet:
                frame->SetQuietClose(TRUE);
                break;
            case Close::kExit:
                frame->steps = {Check(false), Click(IDOK)};
                break;
            case Close::kStay:
                frame->steps = {Click(IDCANCEL)};
                break;
        }
        // SendMessage returns only after the close is handled, including the exit dialog's modal
        // loop, so the steps must be set before it.
        frame->SendMessage(WM_CLOSE);
        display_->PumpUntilIdle();
        EXPECT_EQ(::IsWindow(hwnd) == FALSE, c.frameGoes);
        EXPECT_EQ(::IsWindow(record->window) == FALSE, c.frameGoes);
        EXPECT_EQ(record->destroyed, c.frameGoes ? 1 : 0);
        // Only here is `frame` still valid to dereference.
        if (!c.frameGoes) {
            EXPECT_EQ(frame->GetFloatWindow()->GetSafeHwnd(), record->window);
            EXPECT_FALSE(::IsWindowVisible(record->window));
        }
        // Ends the frame that the second button kept alive. After it `destroyed` is 1 in all three
        // cases: it rises from 0 for that one and must not rise again for the other two.
        StopConsole();
        EXPECT_EQ(record->made, 1);
        EXPECT_EQ(record->destroyed, 1) << "once, with the frame";
        EXPECT_FALSE(::IsWindow(record->window));
        // The next pass starts another console in the same process, so the host, the command bars
        // and the view bus are reset first.
        SetFrameHost(nullptr);
        ReleaseCommandBars();
        InitViewEventBus();
    }
}

TEST_F(FloatWindowTest, WithoutAStripTheFrameIsMadeAsBefore) {
    enum class Maker { kNone, kGivesNone, kWindowFails, kWorks };
    const struct {
        const char* name;
        Maker maker;
        // The order matters: the first row supplies the log lines and window count that the later
        // rows are compared with.
        int made, creates;
    } cases[] = {{"no maker registered", Maker::kNone, 0, 0},
                 {"a maker that gives none", Maker::kGivesNone, 0, 0},
                 {"a strip whose window cannot be made", Maker::kWindowFails, 1, 1},
                 {"a working strip", Maker::kWorks, 1, 1}};
    std::vector<std::string> linesWithout;
    std::size_t ownedWithout = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<StripRecord>();
        if (c.maker == Maker::kNone)
            SetFrameFloatWindowMaker(nullptr);
        else
            RegisterStrip(record, c.maker == Maker::kWindowFails, c.maker == Maker::kGivesNone);
        // The log keeps growing across starts, so each pass looks only at what it added. With 12
        // lines before and 24 after, the first 12 are erased and the last 12 compared.
        const std::size_t linesBefore = CreationLines().size();
        CHqMainFrame* frame = Start();
        ASSERT_NE(frame, nullptr) << stderr_;
        EXPECT_EQ(record->made, c.made);
        EXPECT_EQ(record->creates, c.creates);
        // Creation goes on to its end either way, with the same steps logged.
        std::vector<std::string> lines = CreationLines();
        // Also guards the erase and the back() below, and ensures that the baseline is filled in
        // the first pass only.
        ASSERT_GT(lines.size(), linesBefore);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(linesBefore));
        EXPECT_EQ(lines.back(), "end mainfram create");
        if (linesWithout.empty())
            linesWithout = lines;
        else
            EXPECT_EQ(lines, linesWithout);
        EXPECT_EQ(GetViewWindow(kViewCodeMainFrame), frame->m_hWnd);
        const std::vector<HWND> owned = OwnedWindows(frame->m_hWnd);
        if (c.maker == Maker::kNone) ownedWithout = owned.size();
        if (c.maker == Maker::kWorks) {
            ASSERT_NE(frame->GetFloatWindow(), nullptr);
            // Exactly one more window than without a maker, and the next check shows that it is
            // the strip's.
            EXPECT_EQ(owned.size(), ownedWithout + 1);
            EXPECT_NE(std::find(owned.begin(), owned.end(), record->window), owned.end());
        } else {
            // Null even for a strip that was constructed: when CreatePopup fails, the frame
            // doesn't keep it.
            EXPECT_EQ(frame->GetFloatWindow(), nullptr);
            EXPECT_EQ(owned.size(), ownedWithout) << "no window left behind";
            // A strip the frame did not keep is gone at once.
            EXPECT_EQ(record->destroyed, c.made);
        }
        StopConsole();
        // For the working strip the count goes from 0 to 1 only now; for the failed one it was 1
        // already and must stay so.
        EXPECT_EQ(record->destroyed, c.made);
        SetFrameHost(nullptr);
        ReleaseCommandBars();
        InitViewEventBus();
    }
}

}  // namespace
}  // namespace main_frame_test
