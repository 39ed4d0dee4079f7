// The rich edit control on the headless display: read-only multi-line text, its own background
// (never the parent's, not greyed when read-only), notifications by event mask, the extended
// limit and selection.
#include "platform/rich_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

constexpr int kRichId = 77;

struct RichSeen {
    std::vector<WORD> codes;          // notifications from the control, in order
    std::vector<UINT> colourQueries;  // WM_CTLCOLOR... the parent was asked
};
RichSeen* g_richSeen = nullptr;

LRESULT RichParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (g_richSeen != nullptr) {
        if (msg == WM_COMMAND && LOWORD(wparam) == kRichId) {
            g_richSeen->codes.push_back(HIWORD(wparam));
            return 0;
        }
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
            g_richSeen->colourQueries.push_back(msg);
            // A parent that would paint every control red.
            static HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
            return reinterpret_cast<LRESULT>(red);
        }
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

std::string WindowTextOf(HWND hwnd) {
    const int n = GetWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

class RichEditTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        WNDCLASS wc{};
        wc.lpfnWndProc = RichParentProc;
        wc.lpszClassName = "RichEditTestParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        RegisterClass(&wc);
        parent_ =
            CreateWindow("RichEditTestParent", "Rich edit test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         40, 40, 520, 320, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        g_richSeen = &seen_;
        display_.PumpUntilIdle();
    }
    void TearDown() override {
        if (IsWindow(parent_)) DestroyWindow(parent_);
        display_.PumpUntilIdle();
        g_richSeen = nullptr;
    }

    HWND Make(const char* cls, DWORD style, const char* text, int x = 10) {
        HWND e = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, 10, 200, 120,
                                parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRichId)),
                                nullptr, nullptr);
        display_.PumpUntilIdle();
        return e;
    }
    // The screen's colour near the control's bottom right corner, away from any text.
    COLORREF Background(HWND e) {
        InvalidateRect(e, nullptr, TRUE);
        display_.PumpUntilIdle();
        RECT r;
        GetWindowRect(e, &r);
        return display_.ReadPixel(r.right - 4, r.bottom - 4);
    }
    void Focus(HWND e) {
        SetFocus(e);
        display_.PumpUntilIdle();
    }
    void Type(const std::string& s) {
        display_.TypeText(s);
        display_.PumpUntilIdle();
    }

    tarvex::display::HeadlessDisplay display_;
    HWND parent_ = nullptr;
    RichSeen seen_;
};

TEST_F(RichEditTest, ReadOnlyMultiLineTextKeepsItsLinesAndRefusesTyping) {
    HWND e = Make(RICHEDIT_CLASSA, ES_MULTILINE, "");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(SendMessage(e, EM_SETREADONLY, TRUE, 0));
    SetWindowText(e, "first line\r\nsecond\r\nthird");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 2, 0), 20);

    Focus(e);
    Type("xyz");
    EXPECT_EQ(WindowTextOf(e), "first line\r\nsecond\r\nthird");

    // The operator may still select and copy from it.
    CHARRANGE range{12, 18};
    EXPECT_EQ(SendMessage(e, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)), 18);
    SendMessage(e, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "second");
    GlobalUnlock(h);
    CloseClipboard();

    // Clearing it leaves one empty line.
    SetWindowText(e, "");
    EXPECT_EQ(GetWindowTextLength(e), 0);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(RichEditTest, BackgroundIsItsOwnColourNeverTheParentsBrush) {
    HWND rich = Make(RICHEDIT_CLASSA, ES_MULTILINE | ES_READONLY, "text", 10);
    HWND edit = Make(WC_EDIT, ES_MULTILINE | ES_READONLY, "text", 260);

    seen_.colourQueries.clear();
    EXPECT_EQ(Background(rich), GetSysColor(COLOR_WINDOW)) << "read-only stays the window colour";
    EXPECT_TRUE(seen_.colourQueries.empty()) << "the parent is never asked for a brush";
    EXPECT_EQ(Background(edit), RGB(220, 0, 0)) << "the plain edit takes the parent's brush";
    DestroyWindow(edit);
    display_.PumpUntilIdle();
    seen_.colourQueries.clear();

    // EM_SETBKGNDCOLOR answers the previous colour; wParam nonzero returns to the window colour.
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(rich, EM_SETBKGNDCOLOR, 0, RGB(10, 120, 30))),
              GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Background(rich), RGB(10, 120, 30));
    SendMessage(rich, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(Background(rich), RGB(10, 120, 30));
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(rich, EM_SETBKGNDCOLOR, 1, 0)), RGB(10, 120, 30));
    EXPECT_EQ(Background(rich), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(seen_.colourQueries.empty());
}

TEST_F(RichEditTest, ChangeAndScrollNotificationsFollowTheEventMask) {
    struct MaskCase {
        DWORD mask;
        bool change;
        bool update;
    };
    const MaskCase cases[] = {
        {ENM_NONE, false, false},
        {ENM_CHANGE, true, false},
        {ENM_UPDATE, false, true},
        {ENM_CHANGE | ENM_UPDATE | ENM_SCROLL, true, true},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.mask);
        HWND e = Make(RICHEDIT_CLASSA, ES_AUTOHSCROLL, "");
        EXPECT_EQ(SendMessage(e, EM_GETEVENTMASK, 0, 0), 0) << "a new control asks for nothing";
        EXPECT_EQ(SendMessage(e, EM_SETEVENTMASK, 0, static_cast<LPARAM>(c.mask)), 0);
        EXPECT_EQ(static_cast<DWORD>(SendMessage(e, EM_GETEVENTMASK, 0, 0)), c.mask);
        seen_.codes.clear();
        Focus(e);
        Type("ab");
        EXPECT_EQ(WindowTextOf(e), "ab");
        auto count = [&](WORD code) {
            return std::count(seen_.codes.begin(), seen_.codes.end(), code);
        };
        EXPECT_EQ(count(EN_SETFOCUS), 1) << "focus notices are not masked";
        EXPECT_EQ(count(EN_CHANGE), c.change ? 2 : 0);
        EXPECT_EQ(count(EN_UPDATE), c.update ? 2 : 0);
        DestroyWindow(e);
        display_.PumpUntilIdle();
    }
}

TEST_F(RichEditTest, ExtendedLimitAndSelection) {
    HWND e = Make(RICHEDIT_CLASSA, ES_AUTOHSCROLL, "");
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 32767);
    SendMessage(e, EM_EXLIMITTEXT, 0, 5);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 5);
    Focus(e);
    Type("abcdefgh");
    EXPECT_EQ(WindowTextOf(e), "abcde");
    SendMessage(e, EM_EXLIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 65536);

    struct SelCase {
        CHARRANGE set;
        CHARRANGE got;
    };
    const SelCase cases[] = {
        {{1, 3}, {1, 3}},
        {{0, -1}, {0, 5}},  // -1: to the end
        {{2, 99}, {2, 5}},  // clipped to the text
        {{-1, 0}, {5, 5}},  // -1 start: no selection, at the caret
    };
    for (const SelCase& c : cases) {
        SCOPED_TRACE(c.set.cpMin);
        CHARRANGE set = c.set;
        SendMessage(e, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&set));
        CHARRANGE got{-9, -9};
        SendMessage(e, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&got));
        EXPECT_EQ(got.cpMin, c.got.cpMin);
        EXPECT_EQ(got.cpMax, c.got.cpMax);
    }
}

}  // namespace
