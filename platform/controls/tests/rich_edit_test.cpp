// The rich edit control on the headless display: read-only multi-line text, its own background
// (never the parent's, not greyed when read-only), notifications by event mask, the extended
// limit and selection, colours of ranges and of the insertion point, scrolling from outside.
#include "platform/rich_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

// Drives a rich edit control through window messages and synthetic typing, then checks what it
// answers, what it tells its parent and which pixels it puts on the display. RichEditTest creates
// a parent window whose procedure records the control's notifications and colour queries in the
// fixture's seen_, reached through g_richSeen. Make puts controls with the id below on that
// parent, and the helpers pump the display after each action so that the checks see a settled
// state. The colour tests share AppendInColour, ColourOf and ColourLetters, which work through the
// control's selection and leave it moved.
constexpr int kRichId = 77;

// Holds no sender, so a test with two controls on the parent has to clear the lists between them
// to know who caused an entry.
struct RichSeen {
    std::vector<WORD> codes;          // notifications from the control, in order
    std::vector<UINT> colourQueries;  // WM_CTLCOLOR... the parent was asked
};
// A window procedure has no access to the fixture, so it reaches the running test's record through
// this pointer. It is null outside SetUp and TearDown, and the parent then behaves like a plain
// window.
RichSeen* g_richSeen = nullptr;

// Records and answers two kinds of message and leaves the rest to DefWindowProc. Notifications
// with another id are not recorded.
LRESULT RichParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (g_richSeen != nullptr) {
        if (msg == WM_COMMAND && LOWORD(wparam) == kRichId) {
            g_richSeen->codes.push_back(HIWORD(wparam));
            return 0;
        }
        // An editable edit control asks with WM_CTLCOLOREDIT, a read-only or disabled one with
        // WM_CTLCOLORSTATIC. Both are caught so that neither state of a control can ask unnoticed.
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
            g_richSeen->colourQueries.push_back(msg);
            // A parent that would paint every control red.
            static HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
            // The brush is a function static, so its handle is still valid when the control paints
            // with it after this return.
            return reinterpret_cast<LRESULT>(red);
        }
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

// The buffer has one byte more than the text because GetWindowText writes a terminating zero; the
// resize drops it again. An empty window gives a one-byte buffer and then an empty string.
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
        // A failed ASSERT here skips the test body, but TearDown still runs, with parent_ null.
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        WNDCLASS wc{};
        wc.lpfnWndProc = RichParentProc;
        wc.lpszClassName = "RichEditTestParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        // This runs before every test, so the same class name is registered repeatedly. The result
        // is not looked at; the check on parent_ below decides whether the fixture is usable.
        RegisterClass(&wc);
        parent_ =
            CreateWindow("RichEditTestParent", "Rich edit test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         40, 40, 520, 320, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        // Set after the parent exists, so messages sent during its creation go to DefWindowProc
        // and are not recorded.
        g_richSeen = &seen_;
        display_.PumpUntilIdle();
    }
    void TearDown() override {
        // IsWindow covers both a parent that was never created and one that is already gone. The
        // children go with the parent, and the messages this causes may still be recorded, so the
        // pointer is cleared last, while seen_ is alive.
        if (IsWindow(parent_)) DestroyWindow(parent_);
        display_.PumpUntilIdle();
        g_richSeen = nullptr;
    }

    // Every control gets the same id, because RichParentProc filters on it. The size is fixed at
    // 200 x 120, so two controls side by side need x values at least 200 apart, such as 10 and
    // 260.
    HWND Make(const char* cls, DWORD style, const char* text, int x = 10) {
        HWND e = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, 10, 200, 120,
                                parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRichId)),
                                nullptr, nullptr);
        display_.PumpUntilIdle();
        return e;
    }
    // The screen's colour near the control's bottom right corner, away from any text.
    COLORREF Background(HWND e) {
        // The repaint is forced and pumped before the pixel is read; otherwise the display could
        // still show the state before the last message.
        InvalidateRect(e, nullptr, TRUE);
        display_.PumpUntilIdle();
        RECT r;
        GetWindowRect(e, &r);
        // GetWindowRect gives screen coordinates with right and bottom exclusive, so this is three
        // pixels in from the last column and row.
        return display_.ReadPixel(r.right - 4, r.bottom - 4);
    }
    void Focus(HWND e) {
        SetFocus(e);
        display_.PumpUntilIdle();
    }
    // Takes no window: the keys go through the display as from a keyboard, so a test calls Focus
    // on its control first.
    void Type(const std::string& s) {
        display_.TypeText(s);
        display_.PumpUntilIdle();
    }

    // Declared first, so it is constructed before the other members and outlives them. SetUp and
    // TearDown both need it.
    tarvex::display::HeadlessDisplay display_;
    HWND parent_ = nullptr;
    RichSeen seen_;
};

TEST_F(RichEditTest, ReadOnlyMultiLineTextKeepsItsLinesAndRefusesTyping) {
    HWND e = Make(RICHEDIT_CLASSA, ES_MULTILINE, "");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(SendMessage(e, EM_SETREADONLY, TRUE, 0));
    // Read-only stops the user's typing, not the program: the text set here is accepted after
    // EM_SETREADONLY.
    SetWindowText(e, "first line\r\nsecond\r\nthird");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 2, 0), 20);

    Focus(e);
    Type("xyz");
    EXPECT_EQ(WindowTextOf(e), "first line\r\nsecond\r\nthird");

    // The operator may still select and copy from it.
    CHARRANGE range{12, 18};
    // 12..18 is exactly "second" without its line break, and the message answers the end of the
    // selection it made.
    EXPECT_EQ(SendMessage(e, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)), 18);
    SendMessage(e, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    // CF_TEXT data is zero-terminated, so it can be compared as a C string while the handle is
    // locked.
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

    // Drops the queries made when both controls were first painted, so the list shows what the
    // next repaint causes.
    seen_.colourQueries.clear();
    EXPECT_EQ(Background(rich), GetSysColor(COLOR_WINDOW)) << "read-only stays the window colour";
    // Must come before Background(edit), whose repaint does ask the parent and would fill the
    // list.
    EXPECT_TRUE(seen_.colourQueries.empty()) << "the parent is never asked for a brush";
    EXPECT_EQ(Background(edit), RGB(220, 0, 0)) << "the plain edit takes the parent's brush";
    // The plain edit has to go, and the list be cleared after it, for the check at the end of the
    // test to speak for the rich edit alone.
    DestroyWindow(edit);
    display_.PumpUntilIdle();
    seen_.colourQueries.clear();

    // EM_SETBKGNDCOLOR answers the previous colour; wParam nonzero returns to the window colour.
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(rich, EM_SETBKGNDCOLOR, 0, RGB(10, 120, 30))),
              GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Background(rich), RGB(10, 120, 30));
    // Leaving read-only must not reset a colour that was set, just as read-only did not grey it.
    SendMessage(rich, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(Background(rich), RGB(10, 120, 30));
    // With wParam 1 the zero in lParam is ignored; were it taken as a colour, the next check would
    // find black.
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(rich, EM_SETBKGNDCOLOR, 1, 0)), RGB(10, 120, 30));
    EXPECT_EQ(Background(rich), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(seen_.colourQueries.empty());
}

TEST_F(RichEditTest, ChangeAndScrollNotificationsFollowTheEventMask) {
    // Whether EN_CHANGE and EN_UPDATE are expected under the given mask.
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
    // Each mask gets a fresh control, since the first checks rely on the mask still being zero.
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.mask);
        HWND e = Make(RICHEDIT_CLASSA, ES_AUTOHSCROLL, "");
        EXPECT_EQ(SendMessage(e, EM_GETEVENTMASK, 0, 0), 0) << "a new control asks for nothing";
        // The answer is the previous mask, here the zero of a new control, not the one being set.
        EXPECT_EQ(SendMessage(e, EM_SETEVENTMASK, 0, static_cast<LPARAM>(c.mask)), 0);
        EXPECT_EQ(static_cast<DWORD>(SendMessage(e, EM_GETEVENTMASK, 0, 0)), c.mask);
        // Cleared before the focus moves, so that the one EN_SETFOCUS falls into the counted part.
        seen_.codes.clear();
        Focus(e);
        Type("ab");
        EXPECT_EQ(WindowTextOf(e), "ab");
        auto count = [&](WORD code) {
            return std::count(seen_.codes.begin(), seen_.codes.end(), code);
        };
        EXPECT_EQ(count(EN_SETFOCUS), 1) << "focus notices are not masked";
        // One notification for each typed character, so "ab" gives two when the mask lets them
        // through.
        EXPECT_EQ(count(EN_CHANGE), c.change ? 2 : 0);
        EXPECT_EQ(count(EN_UPDATE), c.update ? 2 : 0);
        // The controls share an id, so an old one left alive would mix its notices, such as losing
        // the focus, with those of the next.
        DestroyWindow(e);
        display_.PumpUntilIdle();
    }
}

TEST_F(RichEditTest, ExtendedLimitAndSelection) {
    HWND e = Make(RICHEDIT_CLASSA, ES_AUTOHSCROLL, "");
    // The starting limit differs from the one that a zero in EM_EXLIMITTEXT brings back further
    // down.
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 32767);
    SendMessage(e, EM_EXLIMITTEXT, 0, 5);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 5);
    Focus(e);
    // Typing stops at the limit: the first five characters go in and "fgh" is dropped.
    Type("abcdefgh");
    EXPECT_EQ(WindowTextOf(e), "abcde");
    // Zero does not mean an empty control or no limit; it selects the default of 65536. The text
    // stays "abcde", which the selection cases below count on.
    SendMessage(e, EM_EXLIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 65536);

    struct SelCase {
        CHARRANGE set;
        CHARRANGE got;
    };
    // The rows run in order on the five bytes "abcde". The last depends on the one before: with
    // 2..5 selected and the caret at 5, a start of -1 collapses the selection to 5..5.
    const SelCase cases[] = {
        {{1, 3}, {1, 3}},
        {{0, -1}, {0, 5}},  // -1: to the end
        {{2, 99}, {2, 5}},  // clipped to the text
        {{-1, 0}, {5, 5}},  // -1 start: no selection, at the caret
    };
    for (const SelCase& c : cases) {
        SCOPED_TRACE(c.set.cpMin);
        // The message takes a pointer to non-const data, so the row of the const table is copied.
        CHARRANGE set = c.set;
        SendMessage(e, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&set));
        // Values no selection can have, so a control that leaves the record unwritten fails the
        // checks.
        CHARRANGE got{-9, -9};
        SendMessage(e, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&got));
        EXPECT_EQ(got.cpMin, c.got.cpMin);
        EXPECT_EQ(got.cpMax, c.got.cpMax);
    }
}

// Appends `text` in `colour` the way a coloured log pane does: the insertion point at the end
// takes the colour, the text goes in, the format before comes back.
void AppendInColour(HWND e, const char* text, COLORREF colour) {
    const LRESULT end = GetWindowTextLength(e);
    // An empty selection at the end makes the format calls act on the insertion point and
    // EM_REPLACESEL insert without replacing anything.
    SendMessage(e, EM_SETSEL, static_cast<WPARAM>(end), end);
    CHARFORMAT before{};
    before.cbSize = sizeof before;
    SendMessage(e, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&before));
    CHARFORMAT tint = before;
    // With CFM_COLOR alone in the mask, the other fields copied from `before` are not applied.
    tint.dwMask = CFM_COLOR;
    // While CFE_AUTOCOLOR is set it takes precedence over crTextColor, so the tint would have no
    // effect on automatic text.
    tint.dwEffects &= ~CFE_AUTOCOLOR;
    tint.crTextColor = colour;
    EXPECT_NE(SendMessage(e, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&tint)), 0);
    SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    // After the insertion the caret stands behind the new text with nothing selected, so this
    // resets the insertion point and leaves the inserted bytes in their colour.
    SendMessage(e, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&before));
}

// The colour of [from, to) as EM_GETCHARFORMAT tells it: a colour, kMixed, or kAuto.
constexpr COLORREF kMixed = 0xFE000000;
// RGB() leaves the top byte zero, so neither marker can equal a real colour.
constexpr COLORREF kAuto = 0xFD000000;
// Selects the range and asks for its format, so the caller's selection is lost. With from equal to
// to it tells the colour of the insertion point.
COLORREF ColourOf(HWND e, int from, int to) {
    SendMessage(e, EM_SETSEL, static_cast<WPARAM>(from), to);
    CHARFORMAT f{};
    f.cbSize = sizeof f;
    SendMessage(e, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    // The control clears CFM_COLOR in the answer when the selection holds more than one colour;
    // crTextColor then says nothing about the range.
    if (!(f.dwMask & CFM_COLOR)) return kMixed;
    return (f.dwEffects & CFE_AUTOCOLOR) ? kAuto : f.crTextColor;
}

TEST_F(RichEditTest, TextTakesTheColourOfItsInsertionPointAndKeepsItThroughChanges) {
    HWND e = Make(RICHEDIT_CLASSA, ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, "");
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 100, 0);
    AppendInColour(e, "alpha\r\n", red);
    AppendInColour(e, "beta\r\n", green);
    AppendInColour(e, "gamma", red);
    ASSERT_EQ(WindowTextOf(e), "alpha\r\nbeta\r\ngamma");
    // After each piece the insertion point went back to the automatic colour.
    EXPECT_EQ(ColourOf(e, 18, 18), kAuto);

    // A named change and the colours expected after it. Each step works on the text the previous
    // one left, so neither their order nor their offsets can be altered alone.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::tuple<int, int, COLORREF>> ranges;
    };
    // The pieces start as red 0..7, green 7..13 and red 13..18, line breaks included; 0..13 spans
    // two of them and so reads as mixed.
    const Step steps[] = {
        {"as appended",
         [] {},
         {{0, 7, red}, {7, 13, green}, {13, 18, red}, {0, 13, kMixed}, {2, 4, red}}},
        {"typed inside a run takes its colour",
         [&] {
             // Position 9 lies inside the green run, which grows from 7..13 to 7..15 and pushes
             // the last red run to 15..20.
             SendMessage(e, EM_SETSEL, 9, 9);
             SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY"));
         },
         {{7, 15, green}, {15, 20, red}, {0, 7, red}}},
        {"a replaced stretch across runs takes its first byte's colour",
         [&] {
             // Bytes 3..10 become one "-". The first of them was red, so red is now 0..4; the five
             // green bytes left from 10..15 move to 4..9, and the last run to 9..14.
             SendMessage(e, EM_SETSEL, 3, 10);
             // TRUE makes the replacement undoable, which the next step needs. The colour checks
             // in between just move the selection.
             SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("-"));
         },
         {{0, 4, red}, {4, 9, green}, {9, 14, red}}},
        {"undo gives the colours back with the text",
         [&] { SendMessage(e, EM_UNDO, 0, 0); },
         {{0, 7, red}, {7, 15, green}, {15, 20, red}}},
        {"a selection coloured",
         [&] {
             // Colours the middle of the green run 7..15, which leaves green on both sides of it.
             SendMessage(e, EM_SETSEL, 8, 10);
             CHARFORMAT blue{};
             blue.cbSize = sizeof blue;
             blue.dwMask = CFM_COLOR;
             blue.crTextColor = RGB(0, 0, 255);
             SendMessage(e, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&blue));
         },
         {{7, 8, green}, {8, 10, RGB(0, 0, 255)}, {10, 15, green}}},
        {"all of it",
         [&] {
             CHARFORMAT automatic{};
             automatic.cbSize = sizeof automatic;
             automatic.dwMask = CFM_COLOR;
             automatic.dwEffects = CFE_AUTOCOLOR;
             // SCF_ALL ignores the selection, which at this point is whatever the last ColourOf
             // left.
             SendMessage(e, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&automatic));
         },
         {{0, 20, kAuto}}},
        {"new text forgets the colours", [&] { SetWindowText(e, "fresh"); }, {{0, 5, kAuto}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (const auto& [from, to, colour] : step.ranges)
            EXPECT_EQ(ColourOf(e, from, to), colour) << from << ".." << to;
    }

    // A record too small is refused.
    CHARFORMAT small{};
    // The control tells the kind of record by cbSize, so a size one byte short matches none. Both
    // setting and getting must answer 0.
    small.cbSize = sizeof small - 1;
    small.dwMask = CFM_COLOR;
    EXPECT_EQ(SendMessage(e, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&small)), 0);
    EXPECT_EQ(SendMessage(e, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&small)), 0);
}

// The colour of every byte, one letter each: 'r', 'g', 'b' for the three colours below, '.' for
// the automatic colour, '?' for anything else.
std::string ColourLetters(HWND e) {
    std::string letters;
    const int n = GetWindowTextLength(e);
    for (int i = 0; i < n; ++i) {
        // One byte has one colour, so kMixed is not expected here and would show as '?'. The loop
        // leaves the last byte selected, so it runs after a case's steps, not between them.
        const COLORREF c = ColourOf(e, i, i + 1);
        letters += c == RGB(255, 0, 0)   ? 'r'
                   : c == RGB(0, 128, 0) ? 'g'
                   : c == RGB(0, 0, 255) ? 'b'
                   : c == kAuto          ? '.'
                                         : '?';
    }
    return letters;
}

TEST_F(RichEditTest, ColouredRangesKeepEveryByteInTheLastColourGivenIt) {
    const COLORREF r = RGB(255, 0, 0), g = RGB(0, 128, 0), b = RGB(0, 0, 255);
    // A colour over [from, to) (kAuto: the automatic colour), or with `text` the range replaced.
    struct Step {
        int from, to;
        COLORREF colour;
        // Null marks a colouring step. When it is set, `colour` is not read, and the rows put 0
        // there.
        const char* text = nullptr;
    };
    // Steps applied in order to the ten bytes "0123456789", and the letters expected at the end,
    // one for each byte of the final text.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* letters;
    };
    // As an example, the case over several ranges: red 1..3, green 3..5 and blue 6..8, then red
    // over 2..7 swallows the green, joins the first red and cuts blue down to byte 7, giving
    // ".rrrrrrb..". In the replacement case 2..6 becomes "XY" in the red of byte 2, so four red
    // bytes stand before four green ones.
    const Case cases[] = {
        {"adjacent ranges, one colour", {{2, 4, r}, {4, 6, r}}, "..rrrr...."},
        {"adjacent ranges, two colours", {{2, 4, r}, {4, 6, g}}, "..rrgg...."},
        {"a range over the tail of another", {{1, 5, r}, {3, 8, g}}, ".rrggggg.."},
        {"a range over the head of another", {{3, 8, g}, {1, 5, r}}, ".rrrrggg.."},
        {"a range inside another splits it", {{1, 9, r}, {4, 6, b}}, ".rrrbbrrr."},
        {"a range over several, whole and cut",
         {{1, 3, r}, {3, 5, g}, {6, 8, b}, {2, 7, r}},
         ".rrrrrrb.."},
        {"ranges given back to front", {{8, 10, b}, {5, 7, g}, {0, 2, r}}, "rr...gg.bb"},
        {"an empty range changes no byte", {{2, 5, g}, {3, 3, r}, {0, 0, b}}, "..ggg....."},
        {"at both ends", {{0, 1, r}, {9, 10, b}}, "r........b"},
        {"the whole text, then a middle back to automatic",
         {{0, 10, g}, {4, 6, kAuto}},
         "gggg..gggg"},
        {"a replacement across two runs takes the first one's colour",
         {{0, 4, r}, {4, 10, g}, {2, 6, 0, "XY"}},
         "rrrrgggg"},
        {"text put at the start and at the end",
         {{0, 10, b}, {0, 0, 0, "<"}, {11, 11, 0, ">"}},
         "bbbbbbbbbbbb"},
    };
    HWND e = Make(RICHEDIT_CLASSA, ES_MULTILINE | WS_VSCROLL, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One control serves all the cases: setting the text also drops the colours, so each case
        // starts in the automatic colour.
        SetWindowText(e, "0123456789");
        for (const Step& step : c.steps) {
            SendMessage(e, EM_SETSEL, static_cast<WPARAM>(step.from), step.to);
            if (step.text != nullptr) {
                SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(step.text));
                continue;
            }
            CHARFORMAT f{};
            f.cbSize = sizeof f;
            f.dwMask = CFM_COLOR;
            if (step.colour == kAuto)
                f.dwEffects = CFE_AUTOCOLOR;
            else
                f.crTextColor = step.colour;
            SendMessage(e, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
        }
        EXPECT_EQ(ColourLetters(e), c.letters);
    }
}

TEST_F(RichEditTest, ColouredLinesAreDrawnInTheirColours) {
    HWND e = Make(RICHEDIT_CLASSA, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL, "");
    SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    AppendInColour(e, "MMMMMMMM\r\n", RGB(255, 0, 0));
    AppendInColour(e, "MMMMMMMM\r\n", RGB(0, 0, 255));
    // The insertion point is already at the end and back to the automatic colour after the last
    // AppendInColour, so this third line goes in uncoloured.
    SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("MMMMMMMM"));
    InvalidateRect(e, nullptr, TRUE);
    display_.PumpUntilIdle();
    RECT r;
    GetWindowRect(e, &r);
    // ComposedPixel reads the composed picture, so the composing has to follow the repaint and
    // precede the counting.
    display_.Compose();
    // Counts the pixels of each kind on one text line (the line's top through its height).
    auto count = [&](int line, auto&& is) {
        const LRESULT pos = SendMessage(
            e, EM_POSFROMCHAR, static_cast<WPARAM>(SendMessage(e, EM_LINEINDEX, line, 0)), 0);
        // The answer packs x in the low word and y in the high word, relative to the control. The
        // cast to SHORT keeps a negative y negative for a line scrolled off the top.
        const int top = r.top + static_cast<SHORT>(HIWORD(pos));
        int n = 0;
        for (int y = top; y < top + 12; ++y)
            for (int x = r.left + 2; x < r.left + 120; ++x)
                if (is(display_.ComposedPixel(x, y))) ++n;
        return n;
    };
    // Both limits matter: the white background has a high red value too, but its green and blue
    // are as high, so it does not count.
    auto reddish = [](COLORREF c) {
        return GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
    };
    auto bluish = [](COLORREF c) {
        return GetBValue(c) > 180 && GetRValue(c) < 90 && GetGValue(c) < 90;
    };
    auto dark = [](COLORREF c) {
        return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
    };
    // A lower bound rather than an exact count, as the number of pixels depends on the font and
    // its smoothing. The zero counts beside it show that no colour leaks into another line.
    EXPECT_GT(count(0, reddish), 20);
    EXPECT_EQ(count(0, bluish), 0);
    EXPECT_GT(count(1, bluish), 20);
    EXPECT_EQ(count(1, reddish), 0);
    EXPECT_GT(count(2, dark), 20) << "the last line keeps the window text colour";
    EXPECT_EQ(count(2, reddish) + count(2, bluish), 0);
}

TEST_F(RichEditTest, ScrollBarsAreDrivenByMessagesFromOutside) {
    HWND e = Make(RICHEDIT_CLASSA,
                  ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_HSCROLL, "");
    std::string text;
    // Each line ends with a break, so the text has a 41st, empty line after the 40 written.
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
    // Appended without the focus: the view stays at the top.
    SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 41);

    // `first` is both the first visible line and the bar's position: the bar counts in lines. The
    // rows build on each other, from 0 through 1, 2, 12 and 11 back to 0.
    struct ScrollCase {
        WPARAM code;
        int first;
    };
    const ScrollCase cases[] = {
        {SB_LINEDOWN, 1}, {SB_LINEDOWN, 2}, {MAKEWPARAM(SB_THUMBPOSITION, 12), 12},
        {SB_LINEUP, 11},  {SB_TOP, 0},
    };
    for (const ScrollCase& c : cases) {
        // A thumb message carries its position in the high word of wParam, hence MAKEWPARAM in the
        // table.
        SendMessage(e, WM_VSCROLL, c.code, 0);
        EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), c.first) << LOWORD(c.code);
        EXPECT_EQ(GetScrollPos(e, SB_VERT), c.first);
    }
    // Setting the bar alone moves the bar, not the text.
    SetScrollPos(e, SB_VERT, 7, TRUE);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 7);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    // With the focus, a replacement scrolls the caret into view.
    Focus(e);
    SendMessage(e, EM_SETSEL, 0, 0);
    SendMessage(e, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
    SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("end"));
    // How many lines fit depends on the font, so the check asks for a view well down the text and
    // not for an exact line.
    EXPECT_GT(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 20);
}

}  // namespace
