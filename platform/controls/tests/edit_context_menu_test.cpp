// The Edit control's own context menu: which items are greyed for the control's state, and that
// each item does its work through the control's messages. The menu is opened with the right
// button or from the keyboard on the headless display; while it is tracked a timer of the test
// window reads the menu and types the keys that choose an item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/edit.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace {

// The items in their order, by the message each one sends.
constexpr UINT kItems[] = {WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_SETSEL};

// What one opening of the menu showed. OpenMenu resets it, ReadMenu fills it from the timer while
// the menu is up, and the test compares it once the menu has closed. Positions in separators count
// every entry, while texts leaves the separators out.
struct Observed {
    // Also the guard that makes ReadMenu act once per opening, although its timer keeps firing.
    bool opened = false;
    std::vector<std::string> texts;
    std::map<UINT, bool> greyed;   // by item id
    std::vector<UINT> separators;  // positions
};

// A timer procedure has no argument for user data, so the fixture's record is reached through this
// pointer. The fixture owns the record; null means that no test is running.
Observed* g_observed = nullptr;
// Run once per opening, after the menu has been read; OpenMenu puts the key presses in it.
std::function<void()> g_whileOpen;

// Timer procedure. A tick that comes before the popup window exists returns at once, and a later
// tick tries again.
void ReadMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = tarvex::user::FindWindowBy(tarvex::user::kPopupMenuClass, nullptr, nullptr);
    if (!popup || !g_observed || g_observed->opened) return;
    auto menu = reinterpret_cast<HMENU>(SendMessage(popup, MN_GETHMENU, 0, 0));
    // Set before anything else is done, so that a further tick, even one arriving while the keys
    // are being handled, returns early.
    g_observed->opened = true;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[32] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // A separator has no text or state to compare, so only its position is kept.
        if (state & MF_SEPARATOR) {
            g_observed->separators.push_back(static_cast<UINT>(i));
            continue;
        }
        g_observed->texts.push_back(text);
        g_observed->greyed[GetMenuItemID(menu, i)] = state & MF_GRAYED;
    }
    // Has to come last: the keys can close the menu, after which it could no longer be read.
    if (g_whileOpen) g_whileOpen();
}

class EditContextMenuTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "EditMenuParent";
        // Every test registers the class again. From the second one on the name is already taken
        // and the call fails, but the earlier class has the same procedure, so the result is not
        // checked.
        RegisterClass(&wc);
        parent_ = CreateWindow("EditMenuParent", "Edit menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                               50, 500, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        display_.PumpUntilIdle();
        g_observed = &observed_;
    }
    void TearDown() override {
        // Both globals are cleared before the window goes, as they lead into this fixture: one
        // points at its record and the other holds a lambda that captured it. A late tick then
        // finds null and does nothing.
        g_observed = nullptr;
        g_whileOpen = nullptr;
        if (IsWindow(parent_)) DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }

    // For a child window the menu argument carries the control id, here 7. The pump lets the edit
    // settle and paint before the test uses it.
    HWND Make(DWORD style, const char* text) {
        HWND e = CreateWindowEx(0, "Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10,
                                300, 60, parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        display_.PumpUntilIdle();
        return e;
    }

    // Opens the edit's menu with a right click (or Shift+F10), reads it, then presses `keys`.
    void OpenMenu(HWND edit, std::vector<int> keys, bool keyboard = false) {
        // The fresh record has opened set to false, which lets ReadMenu act again.
        observed_ = Observed{};
        // The keys are captured by copy, because the function object stays in the global after
        // this call has returned.
        g_whileOpen = [this, keys] {
            for (int vk : keys) display_.PressKey(vk);
        };
        // Has to start before the input that opens the menu. While a menu is tracked its own
        // message loop runs and control does not come back here, so the timer is the way to read
        // the menu and press keys.
        SetTimer(parent_, 1, 1, ReadMenu);
        if (keyboard) {
            // The keyboard form of the menu goes to the focused window, so the focus comes first;
            // the key pressed under Shift is F10.
            SetFocus(edit);
            display_.KeyDown(VK_SHIFT);
            display_.PressKey(VK_F1 + 9);
            display_.KeyUp(VK_SHIFT);
        } else {
            RECT r;
            GetWindowRect(edit, &r);
            display_.Click(r.left + 20, r.top + 10, 1);
        }
        display_.PumpUntilIdle();
        // The timer repeats until it is killed and would otherwise go on ticking into the next
        // step.
        KillTimer(parent_, 1);
        EXPECT_TRUE(observed_.opened);
        EXPECT_FALSE(tarvex::user::MenuTracking());
    }

    // Null leaves the clipboard empty, which is the state in which Paste must be greyed.
    static void SetClipboardText(const char* s) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (s) {
            HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(s) + 1);
            std::memcpy(GlobalLock(h), s, std::strlen(s) + 1);
            GlobalUnlock(h);
            // From here the clipboard owns the memory, so it is neither freed nor used again.
            SetClipboardData(CF_TEXT, h);
        }
        CloseClipboard();
    }
    // Gives an empty string both when the clipboard cannot be opened and when it holds no text.
    // The handle stays the clipboard's, so the text is copied out before closing.
    static std::string ClipboardText() {
        std::string s;
        if (!OpenClipboard(nullptr)) return s;
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            s = static_cast<const char*>(GlobalLock(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return s;
    }
    static std::string Text(HWND edit) {
        char buf[256] = {};
        GetWindowText(edit, buf, sizeof buf);
        return buf;
    }
    // The pointers receive full 32-bit positions, while the message's return value has room for 16
    // bits each.
    static std::pair<DWORD, DWORD> Sel(HWND edit) {
        DWORD a = 0, b = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }

    tarvex::display::HeadlessDisplay display_;
    HWND parent_ = nullptr;
    Observed observed_;
};

TEST_F(EditContextMenuTest, ItemsAreGreyedForTheControlsState) {
    // The list names the greyed items only; an item left out of it must be enabled.
    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        int selStart, selEnd;
        const char* clipboard;  // null: empty clipboard
        bool typeFirst;         // a change to undo
        std::vector<UINT> greyed;
    };
    // After typing, only the empty selection greys items, so Undo is offered. A password edit
    // greys Cut and Copy despite its selection but still allows Paste and Delete. Select All is
    // greyed when everything is selected already or there is no text.
    const Case cases[] = {
        {"empty selection, empty clipboard",
         0,
         "hello",
         2,
         2,
         nullptr,
         false,
         {WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR}},
        {"selection and clipboard text", 0, "hello", 1, 3, "x", false, {WM_UNDO}},
        {"after typing undo is offered", 0, "hello", 2, 2, "x", true, {WM_CUT, WM_COPY, WM_CLEAR}},
        {"everything selected", 0, "hello", 0, -1, "x", false, {WM_UNDO, EM_SETSEL}},
        {"read-only",
         ES_READONLY,
         "hello",
         1,
         3,
         "x",
         false,
         {WM_UNDO, WM_CUT, WM_PASTE, WM_CLEAR}},
        {"password", ES_PASSWORD, "secret", 1, 3, "x", false, {WM_UNDO, WM_CUT, WM_COPY}},
        {"no text", 0, "", 0, 0, "x", false, {WM_UNDO, WM_CUT, WM_COPY, WM_CLEAR, EM_SETSEL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClipboardText(c.clipboard);
        HWND edit = Make(c.style | ES_AUTOHSCROLL, c.text);
        SetFocus(edit);
        if (c.typeFirst) {
            display_.TypeText("!");
            display_.PumpUntilIdle();
        }
        // Follows the typing, since typing moves the caret and would replace a selection made
        // earlier.
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
        OpenMenu(edit, {VK_ESCAPE});
        EXPECT_EQ(observed_.texts, (std::vector<std::string>{"&Undo", "Cu&t", "&Copy", "&Paste",
                                                             "&Delete", "Select &All"}));
        // With separators counted: Undo is 0, a separator 1, Cut to Delete 2 to 5, a separator 6
        // and Select All 7.
        EXPECT_EQ(observed_.separators, (std::vector<UINT>{1, 6}));
        for (UINT id : kItems) {
            bool expected = std::find(c.greyed.begin(), c.greyed.end(), id) != c.greyed.end();
            EXPECT_EQ(observed_.greyed[id], expected) << "item " << std::hex << id;
        }
        // Each edit is made at the same place, so the old one must go before the next is clicked.
        DestroyWindow(edit);
    }
}

TEST_F(EditContextMenuTest, ChosenItemsWorkThroughTheControlsMessages) {
    SetClipboardText("XY");
    HWND edit = Make(ES_AUTOHSCROLL, "hello world");
    SetFocus(edit);
    struct Step {
        const char* name;
        int selStart, selEnd;
        std::vector<int> keys;
        bool keyboard;
        std::string text;
        std::pair<DWORD, DWORD> sel;
        std::string clipboard;
    };
    // The steps share one edit and one clipboard, so their order matters. Paste puts the copied
    // hello over world, and undo brings world back selected, 6 to 11. For Cut, two Downs pass Undo
    // and the separator. The greyed Copy leaves the menu open, so Escape has to close it.
    const Step steps[] = {
        {"copy", 0, 5, {'C'}, false, "hello world", {0, 5}, "hello"},
        {"paste over the selection", 6, 11, {'P'}, false, "hello hello", {11, 11}, "hello"},
        {"undo the paste", 0, 0, {'U'}, true, "hello world", {6, 11}, "hello"},
        {"cut", 5, 11, {VK_DOWN, VK_DOWN, VK_RETURN}, false, "hello", {5, 5}, " world"},
        {"select all", 1, 1, {'A'}, true, "hello", {0, 5}, " world"},
        {"delete", 1, 3, {'D'}, false, "hlo", {1, 1}, " world"},
        {"greyed copy does nothing", 1, 1, {'C', VK_ESCAPE}, false, "hlo", {1, 1}, " world"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // A step with 0 and 0 keeps the selection the previous step left, as the undo step does.
        if (s.selStart || s.selEnd)
            SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(s.selStart), s.selEnd);
        OpenMenu(edit, s.keys, s.keyboard);
        EXPECT_EQ(Text(edit), s.text);
        EXPECT_EQ(Sel(edit), s.sel);
        EXPECT_EQ(ClipboardText(), s.clipboard);
        EXPECT_EQ(GetFocus(), edit);
    }
}

TEST_F(EditContextMenuTest, MultiLineTabStopsInDialogUnits) {
    HWND edit = Make(ES_MULTILINE, "a\tb\tc");
    // The widths must be measured in the font the edit draws with; a null answer to WM_GETFONT
    // means the system font.
    HDC dc = GetDC(edit);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0))
                             ? reinterpret_cast<HGDIOBJ>(SendMessage(edit, WM_GETFONT, 0, 0))
                             : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The DC gets its former font back before it is released.
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    // A horizontal dialog unit is a quarter of the average character width: at a width of 8
    // pixels, 32 units are 64 pixels.
    auto dlu = [&](int units) { return units * tm.tmAveCharWidth / 4; };
    // Measured from character 0, so the left margin drops out. The low word goes through SHORT
    // because a position can be negative.
    auto x = [&](size_t pos) {
        return static_cast<int>(
                   static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, pos, 0)))) -
               static_cast<int>(
                   static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))));
    };
    struct Case {
        const char* name;
        std::vector<int> stops;  // empty: EM_SETTABSTOPS with none, the default
        int b, c;                // expected offsets of "b" and "c" in dialog units
    };
    // Several stops are distances from the start of the line, not from each other: 12 and 50 put c
    // at 50. A single stop is an interval, so 20 gives 20 and 40.
    const Case cases[] = {
        {"default every 32", {}, 32, 64},
        {"one stop repeats", {20}, 20, 40},
        {"several stops", {12, 50}, 12, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SendMessage(edit, EM_SETTABSTOPS, c.stops.size(),
                                reinterpret_cast<LPARAM>(c.stops.data())));
        EXPECT_EQ(x(2), dlu(c.b));
        EXPECT_EQ(x(4), dlu(c.c));
    }
    // Stops not in ascending order, and single-line controls, are refused.
    const int bad[] = {40, 20};
    EXPECT_FALSE(SendMessage(edit, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(bad)));
    // A count without an array is refused, whereas a count of 0, as in the default case, is
    // accepted.
    EXPECT_FALSE(SendMessage(edit, EM_SETTABSTOPS, 2, 0));
    EXPECT_EQ(x(2), dlu(12));  // the last good setting stays
    HWND single = Make(ES_AUTOHSCROLL, "a\tb");
    const int one[] = {20};
    EXPECT_FALSE(SendMessage(single, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(one)));
}

}  // namespace
