// The Edit control driven through the headless display: key and mouse sequences with the text,
// caret and selection they leave; clipboard, undo, limits, styles, line messages,
// notifications, scroll bars and a GBK double-byte case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/edit.h"
#include "platform/window.h"
#include "testing/window_clock.h"

namespace {

// Drives Edit controls inside a parent window on a headless display, then reads text, selection
// and line positions back through the control's messages. Input is followed by a pump, because its
// effects and repaints arrive as messages. The parent's window procedure records notifications and
// colour requests through a global pointer that is set while a test runs, and tests clear the
// record just before the action they measure. Key and mouse behaviour is a table of steps run on a
// fresh control each; the other tests take one topic each.
constexpr int kEditId = 42;

// Filled by ParentProc. The lists grow from the moment the parent exists, so they also hold what
// creating and focusing an edit caused.
struct Recorded {
    std::vector<WORD> codes;  // notification codes from the edit, in order
    std::vector<UINT> colourMessages;
    // When set, it is the parent's answer to colour requests, and so the edit's background; null
    // leaves the answer to the default procedure.
    HBRUSH brush = nullptr;
};
// Points into the running fixture and owns nothing; a window procedure has no other way to reach
// the test.
Recorded* g_recorded = nullptr;

// WM_COMMAND packs the control id in the low word and the notification code in the high word.
// Codes from other ids fall through to the default procedure.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND && LOWORD(wparam) == kEditId && g_recorded) {
        g_recorded->codes.push_back(HIWORD(wparam));
        return 0;
    }
    if ((msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) && g_recorded) {
        // Recorded before the brush is looked at, so the message is noted whichever side answers
        // it.
        g_recorded->colourMessages.push_back(msg);
        if (g_recorded->brush) return reinterpret_cast<LRESULT>(g_recorded->brush);
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Sized from the window's own length, so long texts are not cut. The extra byte is for the
// terminator and is dropped again at the end.
std::string Text(HWND edit) {
    int n = GetWindowTextLength(edit);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(edit, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

// The first number is the smaller one whichever way the selection was made: extending left from 6
// to 3 reads as 3 and 6. It does not show on which side the caret is.
std::pair<DWORD, DWORD> Sel(HWND edit) {
    DWORD a = 0, b = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
}

// An empty result means no text or a clipboard that would not open. The memory still belongs to
// the clipboard, so it is copied and unlocked but not freed.
std::string ClipboardText() {
    std::string s;
    if (!OpenClipboard(nullptr)) return s;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        s = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
}

void SetClipboardText(const std::string& s) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    std::memcpy(GlobalLock(h), s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    // Hands the memory over to the clipboard, so there is no GlobalFree here.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

// Puts the process code page back when a test that switched it ends, also on failure.
struct CodePageGuard {
    // Read when the guard is made, so the guard has to be declared before the code page is
    // switched.
    UINT saved = tarvex::ansi_code_page();
    ~CodePageGuard() { tarvex::set_ansi_code_page(saved); }
};

// The members are public because the table's steps reach them through an EditTest reference, which
// a class derived from it could not do with protected members.
class EditTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "EditTestParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        // Repeated by each test; once the class exists the call fails and the class registered
        // earlier, with the same procedure, is used.
        RegisterClass(&wc);
        parent_ = CreateWindow("EditTestParent", "Edit test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                               50, 500, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        // Recording begins once the parent is there, so each edit made by a test is recorded from
        // its creation on.
        g_recorded = &recorded_;
        display_.PumpUntilIdle();
    }
    // The window goes first and the pointer last, so notifications sent while the edits are
    // destroyed still find a live record.
    void TearDown() override {
        if (IsWindow(parent_)) DestroyWindow(parent_);
        display_.PumpUntilIdle();
        g_recorded = nullptr;
    }

    // Every edit gets the same id, place and parent. ParentProc therefore cannot tell two edits of
    // one test apart, and their codes end up in one list.
    HWND Make(DWORD style, const char* text, int width = 300, int height = 24) {
        HWND e = CreateWindowEx(
            0, "Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        display_.PumpUntilIdle();
        return e;
    }

    // Screen point of the character boundary `pos` (middle of the line).
    POINT At(HWND edit, size_t pos) {
        LRESULT r = SendMessage(edit, EM_POSFROMCHAR, pos, 0);
        // The message answers in client coordinates, x in the low word and y in the high word.
        // SHORT keeps the sign of a position scrolled out to the left, and 5 pixels down from the
        // top of the line puts the point on the text.
        POINT p{static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r)) + 5};
        ClientToScreen(edit, &p);
        return p;
    }

    void Focus(HWND edit) {
        SetFocus(edit);
        display_.PumpUntilIdle();
    }
    void Key(int vk) {
        display_.PressKey(vk);
        display_.PumpUntilIdle();
    }
    // The modifier is down for this one key and released before returning, so it cannot colour the
    // keys that follow.
    void Chord(int modifier, int vk) {
        display_.KeyDown(modifier);
        display_.PressKey(vk);
        display_.KeyUp(modifier);
        display_.PumpUntilIdle();
    }
    void Type(const std::string& s) {
        display_.TypeText(s);
        display_.PumpUntilIdle();
    }
    void ClickAt(POINT p, bool shift = false) {
        // Puts a second between clicks, longer than the usual double-click time of half a second,
        // so two calls at one place stay two single clicks.
        clock_.Advance(1000);
        if (shift) display_.KeyDown(VK_SHIFT);
        display_.Click(p.x, p.y);
        if (shift) display_.KeyUp(VK_SHIFT);
        display_.PumpUntilIdle();
    }

    tarvex::display::HeadlessDisplay display_;
    tarvex_test::WindowClock clock_;
    HWND parent_ = nullptr;
    Recorded recorded_;
};

// The steps are plain functions that get the fixture and the edit. The expected selection is in
// ascending order, and equal numbers mean a caret without a selection.
struct Case {
    const char* name;
    DWORD style;
    const char* initial;
    std::function<void(EditTest&, HWND)> steps;
    const char* text;
    DWORD selStart;
    DWORD selEnd;
};

TEST_F(EditTest, KeyAndMouseSequences) {
    // Each step runs with the edit focused and the caret at the end of the initial text.
    const std::vector<Case> cases = {
        {"typing", ES_AUTOHSCROLL, "", [](EditTest& t, HWND) { t.Type("Hello world"); },
         "Hello world", 11, 11},
        {"left arrows", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Key(VK_LEFT);
             s.Key(VK_LEFT);
             s.Type("X");
         },
         "abcdXef", 5, 5},
        {"home and end", ES_AUTOHSCROLL, "middle",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Key(VK_HOME);
             s.Type("<");
             s.Key(VK_END);
             s.Type(">");
         },
         "<middle>", 8, 8},
        {"ctrl+left by words", ES_AUTOHSCROLL, "one two three",
         [](EditTest& t, HWND) {
             auto& s = t;
             // From the end at 13 the first jump lands at 8, the start of three, and the second at
             // 4, the start of two.
             s.Chord(VK_CONTROL, VK_LEFT);
             s.Chord(VK_CONTROL, VK_LEFT);
         },
         "one two three", 4, 4},
        {"ctrl+right by words", ES_AUTOHSCROLL, "one two three",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Key(VK_HOME);
             // From 0 the caret goes to the start of the next word, 4, and not to the end of the
             // first, 3.
             s.Chord(VK_CONTROL, VK_RIGHT);
         },
         "one two three", 4, 4},
        {"shift+left extends", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Chord(VK_SHIFT, VK_LEFT);
             s.Chord(VK_SHIFT, VK_LEFT);
             s.Chord(VK_SHIFT, VK_LEFT);
         },
         "abcdef", 3, 6},
        {"shift+home selects to the start", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND) {
             auto& s = t;
             // Moves the caret off the end first, so the selection has to stop at 5, where the
             // caret was, and not at the end of the text.
             s.Key(VK_LEFT);
             s.Chord(VK_SHIFT, VK_HOME);
         },
         "abcdef", 0, 5},
        {"ctrl+shift+left selects a word", ES_AUTOHSCROLL, "one two",
         [](EditTest& t, HWND) {
             auto& s = t;
             // Written out because Chord holds one modifier only. The caret goes from 7 to 4 and
             // the word between is selected.
             s.display_.KeyDown(VK_CONTROL);
             s.display_.KeyDown(VK_SHIFT);
             s.display_.PressKey(VK_LEFT);
             s.display_.KeyUp(VK_SHIFT);
             s.display_.KeyUp(VK_CONTROL);
             s.display_.PumpUntilIdle();
         },
         "one two", 4, 7},
        {"backspace", ES_AUTOHSCROLL, "abc", [](EditTest& t, HWND) { t.Key(VK_BACK); }, "ab", 2, 2},
        {"delete", ES_AUTOHSCROLL, "abc",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Key(VK_HOME);
             s.Key(VK_DELETE);
         },
         "bc", 0, 0},
        {"backspace over a selection", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Chord(VK_SHIFT, VK_LEFT);
             s.Chord(VK_SHIFT, VK_LEFT);
             // One Backspace removes the two selected characters and nothing more: abcd is left,
             // not abc.
             s.Key(VK_BACK);
         },
         "abcd", 4, 4},
        {"typing over a selection", ES_AUTOHSCROLL, "hello world",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Chord(VK_CONTROL, 'A');
             s.Type("bye");
         },
         "bye", 3, 3},
        {"ctrl+a selects all", ES_AUTOHSCROLL, "all of it",
         [](EditTest& t, HWND) { t.Chord(VK_CONTROL, 'A'); }, "all of it", 0, 9},
        {"number refuses letters", ES_AUTOHSCROLL | ES_NUMBER, "",
         [](EditTest& t, HWND) { t.Type("1a2-b3"); }, "123", 3, 3},
        {"uppercase", ES_AUTOHSCROLL | ES_UPPERCASE, "", [](EditTest& t, HWND) { t.Type("abC"); },
         "ABC", 3, 3},
        {"lowercase", ES_AUTOHSCROLL | ES_LOWERCASE, "", [](EditTest& t, HWND) { t.Type("AbC"); },
         "abc", 3, 3},
        {"read-only refuses typing", ES_AUTOHSCROLL | ES_READONLY, "fixed",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Type("xyz");
             s.Key(VK_BACK);
             // Refusing changes does not stop the caret, which still moves from 5 to 4.
             s.Key(VK_LEFT);
         },
         "fixed", 4, 4},
        {"undo typing", ES_AUTOHSCROLL, "base",
         [](EditTest& t, HWND) {
             auto& s = t;
             s.Type(" more");
             // The five typed characters form one undo step, so a single Ctrl+Z takes them all
             // back.
             s.Chord(VK_CONTROL, 'Z');
         },
         "base", 4, 4},
        {"click places the caret", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND e) {
             auto& s = t;
             s.ClickAt(s.At(e, 2));
         },
         "abcdef", 2, 2},
        {"shift+click extends", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND e) {
             auto& s = t;
             // The plain click sets the fixed end at 1; the click with Shift then moves only the
             // other end, to 4.
             s.ClickAt(s.At(e, 1));
             s.ClickAt(s.At(e, 4), true);
         },
         "abcdef", 1, 4},
        {"drag selects", ES_AUTOHSCROLL, "abcdef",
         [](EditTest& t, HWND e) {
             auto& s = t;
             // Drags from right to left, so the ends, reported as 2 and 5, must come out in order.
             POINT a = s.At(e, 5), b = s.At(e, 2);
             s.display_.MoveMouse(a.x, a.y);
             s.display_.Press();
             s.display_.MoveMouse(b.x, b.y);
             s.display_.Release();
             s.display_.PumpUntilIdle();
         },
         "abcdef", 2, 5},
        {"double-click selects a word", ES_AUTOHSCROLL, "one two three",
         [](EditTest& t, HWND e) {
             auto& s = t;
             POINT p = s.At(e, 5);
             // The clock is moved on once, before both clicks, so that they fall together as a
             // double click; ClickAt would keep them apart. Position 5 lies within the word from 4
             // to 7.
             s.clock_.Advance(1000);
             s.display_.Click(p.x, p.y);
             s.display_.Click(p.x, p.y);
             s.display_.PumpUntilIdle();
         },
         "one two three", 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = Make(c.style, c.initial);
        ASSERT_NE(e, nullptr);
        Focus(e);
        // Puts the caret at the end of the initial text, the starting point that the steps count
        // from.
        SendMessage(e, EM_SETSEL, std::strlen(c.initial), std::strlen(c.initial));
        c.steps(*this, e);
        EXPECT_EQ(Text(e), c.text);
        auto sel = Sel(e);
        EXPECT_EQ(sel.first, c.selStart);
        EXPECT_EQ(sel.second, c.selEnd);
        // The next edit is made in the same place, so the mouse steps need this one gone.
        DestroyWindow(e);
        display_.PumpUntilIdle();
    }
}

TEST_F(EditTest, ClipboardRoundTrip) {
    HWND e = Make(ES_AUTOHSCROLL, "copy this text");
    Focus(e);
    SendMessage(e, EM_SETSEL, 5, 9);
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), "this");
    // The selection 0 to 5 takes the space along, which leaves the 9 characters of this text.
    // Pasting 5 characters at 9 puts the caret at 14.
    SendMessage(e, EM_SETSEL, 0, 5);
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(ClipboardText(), "copy ");
    EXPECT_EQ(Text(e), "this text");
    SendMessage(e, EM_SETSEL, 9, 9);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(e), "this textcopy ");
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{14}, DWORD{14}));

    SetClipboardText("[pasted]");
    // Pasting replaces the selected 4 characters instead of inserting before them.
    SendMessage(e, EM_SETSEL, 0, 4);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "[pasted] textcopy ");
    SendMessage(e, EM_SETSEL, 0, 8);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "[pasted]");
    // WM_COPY left the selection 0 to 8 in place, so the cut removes the same text.
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(Text(e), " textcopy ");
    // The 10 characters left end with copy and a space, from 5 to 10.
    SendMessage(e, EM_SETSEL, 5, 10);
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(e), " text");
}

TEST_F(EditTest, InsertAndDeleteClipboardKeys) {
    HWND e = Make(ES_AUTOHSCROLL, "keys and clipboard");
    Focus(e);
    SendMessage(e, EM_SETSEL, 0, 4);
    Chord(VK_CONTROL, VK_INSERT);
    EXPECT_EQ(ClipboardText(), "keys");
    // Positions 4 to 8 hold the space and the word and. Cutting them leaves 14 characters, so the
    // paste at the end puts the caret at 18.
    SendMessage(e, EM_SETSEL, 4, 8);
    Chord(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(ClipboardText(), " and");
    EXPECT_EQ(Text(e), "keys clipboard");
    SendMessage(e, EM_SETSEL, 14, 14);
    Chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(e), "keys clipboard and");
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{18}, DWORD{18}));
}

TEST_F(EditTest, PasswordTextIsNotCopied) {
    HWND e = Make(ES_AUTOHSCROLL | ES_PASSWORD, "secret");
    EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
    // Known text on the clipboard shows a refused copy or cut, as it must still be there
    // afterwards.
    SetClipboardText("before");
    Focus(e);
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'C');
    SendMessage(e, WM_COPY, 0, 0);
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Text(e), "secret");
    SendMessage(e, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '#');
    // Setting the character to 0 ends password mode and clears the style bit. The selection made
    // with Ctrl+A is still there, so the copy that follows takes the whole text.
    SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "secret");
}

TEST_F(EditTest, LimitTextSendsMaxText) {
    HWND e = Make(ES_AUTOHSCROLL, "");
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessage(e, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 5);
    Focus(e);
    recorded_.codes.clear();
    Type("abcdefg");
    EXPECT_EQ(Text(e), "abcde");
    int maxText = 0;
    for (WORD c : recorded_.codes) maxText += c == EN_MAXTEXT;
    // Seven characters against a limit of 5: the last two are refused, each with a notification of
    // its own.
    EXPECT_EQ(maxText, 2);
    SendMessage(e, EM_SETSEL, 0, 0);
    // Inserting by message is held to the limit too: the text is full, so nothing of XYZ goes in.
    SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(Text(e), "abcde");
    SetWindowText(e, "longer than the limit");  // the limit is for what the user enters
    EXPECT_EQ(Text(e), "longer than the limit");
}

TEST_F(EditTest, UndoIsOneLevel) {
    HWND e = Make(ES_AUTOHSCROLL, "start");
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    SendMessage(e, EM_SETSEL, 5, 5);
    SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" one"));
    // Replaces the undo record of the first insertion, so undo takes back only this one.
    SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" two"));
    EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessage(e, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(e), "start one");
    EXPECT_TRUE(SendMessage(e, WM_UNDO, 0, 0));  // undoing the undo redoes
    EXPECT_EQ(Text(e), "start one two");
    SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_UNDO, 0, 0));
    // With FALSE the insertion is not recorded for undo, so there is still nothing to undo after
    // it.
    SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, ReadOnlyAndModify) {
    HWND e = Make(ES_AUTOHSCROLL, "text");
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    Focus(e);
    SendMessage(e, EM_SETSEL, 4, 4);
    Type("s");
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    // The program can clear the flag, for example after saving; otherwise it stays set once the
    // user has typed.
    SendMessage(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessage(e, EM_SETREADONLY, TRUE, 0));
    EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
    // Both the typed letters and the paste must be refused, so the text stays the same whatever
    // the clipboard holds.
    Type("zz");
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(e), "texts");
    // Emptied and then repainted, so the last entry belongs to the read-only state and not to an
    // earlier paint.
    recorded_.colourMessages.clear();
    InvalidateRect(e, nullptr, TRUE);
    display_.PumpUntilIdle();
    // Stops the test here if nothing was painted, because back on an empty vector is undefined.
    ASSERT_FALSE(recorded_.colourMessages.empty());
    EXPECT_EQ(recorded_.colourMessages.back(), WM_CTLCOLORSTATIC);
    SendMessage(e, EM_SETREADONLY, FALSE, 0);
    recorded_.colourMessages.clear();
    InvalidateRect(e, nullptr, TRUE);
    display_.PumpUntilIdle();
    ASSERT_FALSE(recorded_.colourMessages.empty());
    EXPECT_EQ(recorded_.colourMessages.back(), WM_CTLCOLOREDIT);
}

TEST_F(EditTest, ParentBrushPaintsTheBackground) {
    // Set before the edit is made, so that its first paint already asks for this brush.
    recorded_.brush = CreateSolidBrush(RGB(200, 10, 20));
    HWND e = Make(ES_AUTOHSCROLL, "");
    RECT r;
    GetWindowRect(e, &r);
    display_.PumpUntilIdle();
    // The bottom right corner of an empty edit, where no glyph can cover the background.
    EXPECT_EQ(display_.ReadPixel(r.right - 3, r.bottom - 3), RGB(200, 10, 20));
    recorded_.brush = nullptr;
    DestroyWindow(e);
}

TEST_F(EditTest, MultiLineLineMessages) {
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, "first\r\nsecond line\r\n\r\nlast",
                  300, 200);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 0, 0), 0);
    // Offsets count both characters of a line break: first and its break take 7, second line and
    // its break 13 more, so the empty line is at 20 and last at 22.
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 7);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 3, 0), 22);
    // There are four lines, 0 to 3, so index 4 gets -1.
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 4, 0), -1);
    // Takes a character position and not a line number: 8 lies in second line, which has 11
    // characters, while 20 is the empty line.
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 8, 0), 11);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 20, 0), 0);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 0, 0), 0);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 10, 0), 1);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 23, 0), 3);
    char buffer[32] = {};
    *reinterpret_cast<WORD*>(buffer) = sizeof buffer;
    // The first WORD of the buffer tells the control how much room there is. The copied text has
    // no terminator, so the string is built from the returned count; with room for 3 only las
    // arrives.
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 11);
    EXPECT_EQ(std::string(buffer, 11), "second line");
    *reinterpret_cast<WORD*>(buffer) = 3;
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 3), "las");

    // Return makes a line break; arrows move between lines.
    Focus(e);
    SendMessage(e, EM_SETSEL, 5, 5);
    Key(VK_RETURN);
    EXPECT_EQ(Text(e), "first\r\n\r\nsecond line\r\n\r\nlast");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 5);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 2);
    Key(VK_END);
    EXPECT_EQ(Sel(e).second, 20u);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0);
    // Position 7 is the start of the empty line. Backspace there has to take both characters of
    // the break; removing one would leave half a line end.
    SendMessage(e, EM_SETSEL, 7, 7);
    Key(VK_BACK);  // backspace at a line start joins the lines
    EXPECT_EQ(Text(e), "first\r\nsecond line\r\n\r\nlast");

    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), 0x0080 | 0x0008 | 0x0001 | 0x0004);
    HWND single = Make(ES_AUTOHSCROLL, "x");
    // The single-line edit leaves out 0x0004, which the multi-line one also answers.
    EXPECT_EQ(SendMessage(single, WM_GETDLGCODE, 0, 0), 0x0080 | 0x0008 | 0x0001);
    EXPECT_EQ(SendMessage(single, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditTest, NotificationsComeInOrder) {
    HWND e = Make(ES_AUTOHSCROLL, "");
    // Drops the codes that creating the edit caused, as the whole list is compared.
    recorded_.codes.clear();
    Focus(e);
    Type("a");
    SetFocus(parent_);
    display_.PumpUntilIdle();
    std::vector<WORD> expected = {EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS};
    EXPECT_EQ(recorded_.codes, expected);
    recorded_.codes.clear();
    // Text set by the program is reported the same way as typing, even without the focus.
    SetWindowText(e, "set");
    expected = {EN_UPDATE, EN_CHANGE};
    EXPECT_EQ(recorded_.codes, expected);
}

TEST_F(EditTest, ScrollingMultiLine) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), 200, 100);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    recorded_.codes.clear();
    EXPECT_TRUE(SendMessage(e, EM_LINESCROLL, 0, 5));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 5);
    ASSERT_FALSE(recorded_.codes.empty());
    EXPECT_EQ(recorded_.codes.back(), EN_VSCROLL);
    SendMessage(e, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 6);
    SendMessage(e, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessage(e, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 12);
    // The caret at the end scrolls into view with EM_SCROLLCARET.
    SendMessage(e, EM_SETSEL, text.size(), text.size());
    SendMessage(e, EM_SCROLLCARET, 0, 0);
    int first = static_cast<int>(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 30);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), first);
}

TEST_F(EditTest, MarginsFontAndAlignment) {
    HWND e = Make(ES_AUTOHSCROLL, "abc");
    SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(7, 9));
    EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELRESULT(7, 9));
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessage(e, EM_POSFROMCHAR, 0, 0))), 7);
    // Only the side named by the flag changes: the 0 given for the left is ignored and 7 stays.
    SendMessage(e, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, 3));
    EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELRESULT(7, 3));

    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessage(e, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));

    HWND right = Make(ES_RIGHT, "abc", 300);
    HWND centre = Make(ES_CENTER, "abc", 300);
    // Position 3 is the boundary after the last character, so it marks the right end of the text.
    int endRight = static_cast<SHORT>(LOWORD(SendMessage(right, EM_POSFROMCHAR, 3, 0)));
    int startRight = static_cast<SHORT>(LOWORD(SendMessage(right, EM_POSFROMCHAR, 0, 0)));
    int startCentre = static_cast<SHORT>(LOWORD(SendMessage(centre, EM_POSFROMCHAR, 0, 0)));
    RECT client;
    GetClientRect(right, &client);
    EXPECT_EQ(endRight, client.right);
    EXPECT_GT(startCentre, 0);
    // The same text in the same width: centred, it starts left of where it starts when pushed to
    // the right edge.
    EXPECT_LT(startCentre, startRight);
}

TEST_F(EditTest, MultiLineWrapsAtWords) {
    const char* text = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    HWND wrapped = Make(ES_MULTILINE, text, 120, 200);
    LRESULT count = SendMessage(wrapped, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(count, 2);
    for (WPARAM line = 1; line < static_cast<WPARAM>(count); ++line) {
        LRESULT index = SendMessage(wrapped, EM_LINEINDEX, line, 0);
        ASSERT_GT(index, 0);
        // The space at a wrap stays at the end of the line before, so each later line begins right
        // after one.
        EXPECT_EQ(text[index - 1], ' ') << "line " << line;
        LRESULT end = index + SendMessage(wrapped, EM_LINELENGTH, static_cast<WPARAM>(index), 0);
        EXPECT_LE(static_cast<SHORT>(
                      LOWORD(SendMessage(wrapped, EM_POSFROMCHAR, static_cast<WPARAM>(end), 0))),
                  120);
    }
    // Wrapping is for display only and must not add breaks to the text.
    EXPECT_EQ(Text(wrapped), text);
    // With ES_AUTOHSCROLL a multi-line edit scrolls sideways instead of wrapping, so the same text
    // is one line.
    HWND scrolling = Make(ES_MULTILINE | ES_AUTOHSCROLL, text, 120, 200);
    EXPECT_EQ(SendMessage(scrolling, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditTest, SelectionIsPaintedHighlighted) {
    HWND e = Make(ES_AUTOHSCROLL, "MMMMMMMM");
    Focus(e);
    RECT r;
    GetWindowRect(e, &r);
    // Looks for the highlight colour in one row of pixels. Every second pixel is enough, as the
    // highlighted area is many pixels wide.
    auto highlighted = [&] {
        COLORREF want = GetSysColor(COLOR_HIGHLIGHT);
        int y = r.top + 8;  // across the middle of the text line
        // The pixels are read from the composed picture, so it has to be brought up to date first.
        display_.Compose();
        for (int x = r.left; x < r.right; x += 2)
            if (display_.ComposedPixel(x, y) == want) return true;
        return false;
    };
    // Shows that the colour is nowhere in that row before the selection; without this, finding it
    // later would prove little.
    EXPECT_FALSE(highlighted());
    SendMessage(e, EM_SETSEL, 0, 8);
    display_.PumpUntilIdle();
    EXPECT_TRUE(highlighted());
    SetFocus(parent_);  // the selection hides without the focus
    display_.PumpUntilIdle();
    EXPECT_FALSE(highlighted());
}

TEST_F(EditTest, MultiLineWithoutAutoVScrollStopsAtTheLastLine) {
    HWND e = Make(ES_MULTILINE | ES_AUTOHSCROLL, "", 200, 40);  // room for two lines
    Focus(e);
    recorded_.codes.clear();
    Type("one");
    Key(VK_RETURN);
    Type("two");
    Key(VK_RETURN);  // a third line does not fit
    Type("!");
    // The refused Return leaves the caret after two, so the exclamation mark lands on the second
    // line.
    EXPECT_EQ(Text(e), "one\r\ntwo!");
    EXPECT_NE(std::find(recorded_.codes.begin(), recorded_.codes.end(), EN_MAXTEXT),
              recorded_.codes.end());
    HWND growing = Make(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, "", 200, 40);
    Focus(growing);
    Type("a");
    Key(VK_RETURN);
    Type("b");
    Key(VK_RETURN);
    Type("c");
    EXPECT_EQ(Text(growing), "a\r\nb\r\nc");
    // Two of the three lines fit, so the view has moved down by one to keep the caret line in
    // sight.
    EXPECT_EQ(SendMessage(growing, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
}

TEST_F(EditTest, FormattingRectangleAndScrollMessage) {
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", 200, 200);
    RECT r{20, 5, 150, 60};
    SendMessage(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
    RECT got{};
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.left, 20);
    EXPECT_EQ(got.top, 5);
    EXPECT_EQ(got.right, 150);
    EXPECT_EQ(got.bottom, 60);
    // The text begins at the corner of the rectangle, no longer at that of the client area.
    LRESULT p = SendMessage(e, EM_POSFROMCHAR, 0, 0);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(p)), 20);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(p)), 5);
    // The answer holds TRUE in the high word when the message was handled and the number of lines
    // scrolled in the low word.
    LRESULT scrolled = SendMessage(e, EM_SCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(HIWORD(scrolled), TRUE);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(scrolled)), 1);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    SendMessage(e, EM_SETRECT, 0, 0);  // back to the client area
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.left, 0);
    EXPECT_EQ(got.right, 200);
}

TEST_F(EditTest, SingleLineWithoutAutoHScrollStopsAtTheEdge) {
    HWND e = Make(0, "", 40, 24);
    Focus(e);
    recorded_.codes.clear();
    Type("WWWWWWWWWWWWWWWWWWWW");
    std::string text = Text(e);
    EXPECT_FALSE(text.empty());
    // The exact count depends on the font, so the test asks only for some but not all of the 20
    // letters, with their end inside the 40 pixels.
    EXPECT_LT(text.size(), 20u);
    EXPECT_LE(static_cast<SHORT>(LOWORD(SendMessage(e, EM_POSFROMCHAR, text.size(), 0))), 40);
    EXPECT_NE(std::find(recorded_.codes.begin(), recorded_.codes.end(), EN_MAXTEXT),
              recorded_.codes.end());
    HWND scrolling = Make(ES_AUTOHSCROLL, "", 40, 24);
    Focus(scrolling);
    recorded_.codes.clear();
    Type("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(Text(scrolling).size(), 20u);
    EXPECT_GT(SendMessage(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0),
              0);  // the first shown character
    EXPECT_NE(std::find(recorded_.codes.begin(), recorded_.codes.end(), EN_HSCROLL),
              recorded_.codes.end());
}

TEST_F(EditTest, WheelAndScrollBarArrowsScroll) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "row\r\n";
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), 200, 120);
    Focus(e);
    RECT r;
    GetWindowRect(e, &r);
    // The wheel is turned with the pointer over the middle of the edit, so that it is the window
    // that scrolls.
    display_.MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    display_.Wheel(-1);
    display_.PumpUntilIdle();
    // One notch towards the user scrolls three lines.
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    ClickAt(POINT{r.right - 8, r.bottom - 8});  // the down arrow of the vertical bar
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 4);
}

TEST_F(EditTest, DisabledAsksForStaticColours) {
    HWND e = Make(ES_AUTOHSCROLL, "off");
    // A disabled edit asks for its colours as a static control does, like a read-only one.
    EnableWindow(e, FALSE);
    recorded_.colourMessages.clear();
    InvalidateRect(e, nullptr, TRUE);
    display_.PumpUntilIdle();
    ASSERT_FALSE(recorded_.colourMessages.empty());
    EXPECT_EQ(recorded_.colourMessages.back(), WM_CTLCOLORSTATIC);
}

TEST_F(EditTest, Utf8CharactersStayWhole) {
    CodePageGuard guard;
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    // The characters take 1, 2 and 3 bytes and start at 0, 1 and 3, with the end at 6, so Left
    // goes from 6 to 3 and then to 1.
    HWND e = Make(ES_AUTOHSCROLL, "a\xC3\xA9\xE4\xB8\xAD");  // a, e acute, a CJK character
    Focus(e);
    SendMessage(e, EM_SETSEL, 6, 6);
    Key(VK_LEFT);
    EXPECT_EQ(Sel(e).second, 3u);
    Key(VK_LEFT);
    EXPECT_EQ(Sel(e).second, 1u);
    SendMessage(e, EM_SETSEL, 2, 5);  // both ends inside characters: moved to their starts
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{1}, DWORD{3}));
    SendMessage(e, EM_SETSEL, 6, 6);
    SendMessage(e, WM_CHAR, 0xE2, 0);  // the euro sign, one byte at a time
    SendMessage(e, WM_CHAR, 0x82, 0);
    // After two of three bytes the text must be unchanged: the control holds them back until the
    // character is complete.
    EXPECT_EQ(Text(e), "a\xC3\xA9\xE4\xB8\xAD");
    SendMessage(e, WM_CHAR, 0xAC, 0);
    EXPECT_EQ(Text(e), "a\xC3\xA9\xE4\xB8\xAD\xE2\x82\xAC");
    // Each Backspace takes one whole character of three bytes, first the euro sign and then the
    // CJK character.
    Key(VK_BACK);
    Key(VK_BACK);
    EXPECT_EQ(Text(e), "a\xC3\xA9");
}

TEST_F(EditTest, DoubleByteCharactersStayWhole) {
    CodePageGuard guard;
    // A system without this code page skips the test instead of failing it.
    if (!tarvex::set_ansi_code_page(936)) GTEST_SKIP() << "GBK is not available";
    // "\xD6\xD0\xCE\xC4" is two GBK characters; the second byte of a GBK character may look
    // like ASCII ('\x41' after a lead byte).
    const std::string text = "A\xD6\xD0\x81\x41z";
    HWND e = Make(ES_AUTOHSCROLL | ES_UPPERCASE, "");
    // The characters start at 0, 1, 3 and 5 and the text ends at 6. The style turns the z into a
    // capital, as the texts below show.
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Focus(e);
    SendMessage(e, EM_SETSEL, 6, 6);
    Key(VK_LEFT);  // before 'z'
    Key(VK_LEFT);  // before the second double-byte character
    EXPECT_EQ(Sel(e).second, 3u);
    Chord(VK_SHIFT, VK_LEFT);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{1}, DWORD{3}));
    // Removes the selected character, both bytes. The Delete after it has no selection and must
    // take two bytes as well, or a stray 0x41 would remain.
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), "A\x81\x41Z");
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), "AZ");
    SendMessage(e, EM_SETSEL, 2, 2);
    SendMessage(e, WM_CHAR, 0xD6, 0);  // a character typed byte by byte
    SendMessage(e, WM_CHAR, 0xD0, 0);
    EXPECT_EQ(Text(e), "AZ\xD6\xD0");
    Key(VK_BACK);
    EXPECT_EQ(Text(e), "AZ");
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("\xD6\xD0"));
    SendMessage(e, EM_SETSEL, 1, 1);  // inside the character: moved to its start
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{0}));
}

// A selection end inside a character moves to the character's start, whatever lies before it:
// trail bytes that look like letters or digits, spaces and line breaks, long text.
TEST_F(EditTest, SelectionEndsMoveToTheStartOfTheCharacterTheyFallIn) {
    struct Case {
        const char* what;
        UINT codePage;
        std::string text;
        // Aligned with the end of the text: the last entry is for the offset after the last byte.
        std::vector<DWORD> starts;  // for each byte offset, where a selection end there lands
    };
    const std::string longLine(5000, 'x');
    // In the first text the CJK character fills bytes 4 to 6, so offsets 4, 5 and 6 all land on 4.
    // Its literal is split before the 9 because 9 is a hex digit and would be read as part of the
    // escape. The four-byte characters begin at 2 and 6, so offset 5 goes back to 2 and offset 9
    // to 6.
    const Case cases[] = {
        {"UTF-8 after a space",
         CP_UTF8,
         "ab c\xE4\xB8\xAD"
         "9\xC3\xA9",
         {0, 1, 2, 3, 4, 4, 4, 7, 8, 8, 10}},
        {"GBK trail bytes that look like letters",
         936,
         "A \x81\x41\x81\x41z",
         {0, 1, 2, 2, 4, 4, 6, 7}},
        {"GBK characters after a line break", 936, "\r\n\xD6\xD0\xCE\xC4", {0, 1, 2, 2, 4, 4, 6}},
        {"GB18030 four-byte characters with digit bytes",
         54936,
         "1 \x81\x30\x81\x30\x81\x30\x81\x30",
         {0, 1, 2, 2, 2, 2, 6, 6, 6, 6, 10}},
        {"UTF-8 at the end of a long line",
         CP_UTF8,
         longLine + "\xE4\xB8\xAD",
         {5000, 5000, 5000, 5003}},
    };
    // One edit serves all cases, so text set after a switch must be read in the new code page and
    // nothing kept from the old one.
    HWND e = Make(ES_MULTILINE | ES_AUTOHSCROLL, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each round, so the old code page is back before the next case, also when
        // the round is cut short.
        CodePageGuard guard;
        if (!tarvex::set_ansi_code_page(c.codePage)) {
            ADD_FAILURE() << "code page " << c.codePage << " is not available";
            continue;
        }
        SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()));
        // The cases on a long line list only the offsets from its last ASCII byte on.
        const size_t first = c.text.size() + 1 - c.starts.size();
        // A full list has one entry more than the text has bytes, which makes first 0. The long
        // text has 5003 bytes and 4 entries: 5003 + 1 - 4 = 5000, so offsets 5000 to 5003 are
        // tried.
        for (size_t k = 0; k < c.starts.size(); ++k) {
            const WPARAM at = first + k;
            // Both ends are the same, so this places a caret, and either end can be compared.
            SendMessage(e, EM_SETSEL, at, static_cast<LPARAM>(at));
            EXPECT_EQ(Sel(e).second, c.starts[k]) << "offset " << at;
        }
    }
}

// The horizontal bar's range is the widest line's width: it follows the text and the font, and
// stays through scrolling.
TEST_F(EditTest, HorizontalBarRangeFollowsTheWidestLine) {
    HWND e = Make(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL,
                  "short\r\nshort", 200, 100);
    // Asks for the range alone, the only member that is then filled in.
    auto range = [e] {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE;
        GetScrollInfo(e, SB_HORZ, &si);
        return si.nMax;
    };
    const int narrow = range();
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    // The widest line comes near the end, below the part that is shown, so the range has to take
    // in lines out of view.
    text += std::string(80, 'W') + "\r\nend";
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    const int wide = range();
    EXPECT_GT(wide, narrow + 200);
    SendMessage(e, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(e, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
    SendMessage(e, WM_HSCROLL, SB_LINERIGHT, 0);
    // Scrolling brings other lines into view, but the range must not shrink or grow to fit those.
    EXPECT_EQ(range(), wide);
    // A wider line typed in at the end widens the range.
    SendMessage(e, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
    const std::string more(100, 'W');
    // The text goes on the last line, after end, and its 100 letters outdo the 80 of the widest
    // line so far.
    SendMessage(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(more.c_str()));
    const int wider = range();
    EXPECT_GT(wider, wide);
    // A bigger font, then the narrow text again.
    HFONT big = CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_GT(range(), wider);
    // A null font returns the edit to its default, so the short text must give the first range
    // again: it shrinks as well as grows.
    SendMessage(e, WM_SETFONT, 0, TRUE);
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("short\r\nshort"));
    EXPECT_EQ(range(), narrow);
    // Deleted once the edit has gone back to its default font and no longer draws with this one.
    DeleteObject(big);
}

}  // namespace
