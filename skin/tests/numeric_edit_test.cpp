// The number field on the headless desktop: which keys change the text, what the value becomes and
// which notifications the owner sees, for typing, pasting, the arrow keys, the spin, the wheel and
// dragging.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_numeric_edit.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin_window_fixture.h"

namespace {

// A parent that records the field's notification codes, in order, as "0 1 2".
class NotifyRecorder : public CWnd {
public:
    std::string codes;
    BOOL Make() {
        return CreateEx(0, nullptr, "numbers", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 360,
                        240, nullptr, nullptr);
    }

protected:
    // The reports arrive as WM_COMMAND with the control id in the low word and the code in the
    // high word. Id 50 is the one MakeField gives the field. Standard EN_ codes start at 0x100, so
    // the limit of 2 keeps them out of the record.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The field's own codes (the edit's EN_ notifications share its id).
        if (LOWORD(wParam) == 50 && HIWORD(wParam) <= 2) {
            if (!codes.empty()) codes += ' ';
            codes += std::to_string(HIWORD(wParam));
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The block must be movable for the clipboard, and one byte longer than the string for the
// terminator CF_TEXT expects. There is no GlobalFree, because the clipboard owns the memory once
// SetClipboardData has taken it. A failed ASSERT leaves this helper but not the calling test.
void SetClipboardText(const std::string& s) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    std::memcpy(GlobalLock(h), s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

// One key stroke: the virtual key with Shift or Ctrl held around it.
struct Key {
    int vk;
    bool shift = false;
    bool ctrl = false;
};

// The virtual-key codes of the main digit row equal the characters '0' to '9', so "150" becomes
// the strokes '1', '5', '0'. This does not hold for a point or a minus, which the tables give by
// their VK_ names.
std::vector<Key> Digits(const char* text) {
    std::vector<Key> keys;
    for (const char* p = text; *p; ++p) keys.push_back({*p});
    return keys;
}

class NumericEditTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
    }
    void TearDown() override {
        if (field.m_hWnd) field.DestroyWindow();
        parent.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // A field at (20, 20), 120 wide, focused, with the range, decimals and value given.
    void MakeField(double min, double max, int decimals, double value, DWORD style = 0) {
        ASSERT_TRUE(field.Create(&parent, CRect(20, 20, 140, 40), 50, WS_VISIBLE | style));
        // The range comes before the value: a new field has the range 0 to 0, which would turn any
        // value into 0.
        field.SetRange(min, max);
        field.SetDecimals(decimals);
        field.SetValue(value);
        field.SetFocus();
        display->PumpUntilIdle();
        // Cleared after the queue has run empty, so that the record holds just what the test
        // itself causes.
        parent.codes.clear();
    }
    // Modifiers go down before the key and come up after it in reverse order. The queue is emptied
    // after each stroke, so the notifications of one key are recorded before the next key is sent.
    void Press(const Key& k) {
        if (k.ctrl) display->KeyDown(VK_CONTROL);
        if (k.shift) display->KeyDown(VK_SHIFT);
        display->PressKey(k.vk);
        if (k.shift) display->KeyUp(VK_SHIFT);
        if (k.ctrl) display->KeyUp(VK_CONTROL);
        display->PumpUntilIdle();
    }
    std::string Text() {
        CString text;
        field.GetWindowText(text);
        return static_cast<const char*>(text);
    }

    NotifyRecorder parent;
    CDSNumericEdit field;
};

// Code 0 opens a run, 1 reports a changed value and 2 closes a step. For "150" the first key gives
// 0 1 2 and the two later keys 1 2 each, as the run is already open; the third would make 150 and
// is cut to 100. An arrow key opens a run of its own each time, so two steps up give 0 1 2 0 1 2.
// A refused key reports nothing.
TEST_F(NumericEditTest, KeysAreFilteredByRangeDecimalsAndCaret) {
    struct Case {
        const char* what;
        double min, max;
        int decimals;
        double start;
        // The selection decides what a key may do: in "-5" a minus at 0 to 0 is refused as a
        // second sign, while 0 to 1 selects the old sign and lets the new one take its place. A
        // start value of 0 with two decimals reads "0.00", so replacing it takes 0 to 4.
        int selStart, selEnd;  // -1: the caret behind the text
        std::vector<Key> keys;
        const char* text;
        double value;
        // A 2 without a 1 means that the value was not reported as changed. Typing 1, point, 5,
        // point gives 0 1 2 for the 1, a lone 2 for the point since the value is still 1, then 1 2
        // for the 5 and nothing for the second point. Enter also adds a lone 2, even where it
        // lifts a typed 5 to the minimum of 10.
        const char* codes;
    } cases[] = {
        {"typing past the maximum shows the maximum", 0, 100, 0, 0, 0, 1, Digits("150"), "100", 100,
         "0 1 2 1 2 1 2"},
        {"an empty range turns every digit into 0", 0, 0, 0, 0, 0, 1, Digits("7"), "0", 0, "0 2"},
        {"keypad digits type",
         0,
         100,
         0,
         0,
         0,
         1,
         {{VK_NUMPAD0 + 4}, {VK_NUMPAD0 + 2}},
         "42",
         42,
         "0 1 2 1 2"},
        {"minus keys are refused without a negative minimum",
         0,
         100,
         0,
         5,
         0,
         0,
         {{VK_SUBTRACT}, {VK_OEM_MINUS}},
         "5",
         5,
         ""},
        {"a minus at the start becomes the sign",
         -10,
         10,
         0,
         5,
         0,
         0,
         {{VK_OEM_MINUS}},
         "-5",
         -5,
         "0 1 2"},
        {"a second minus is refused", -10, 10, 0, -5, 0, 0, {{VK_SUBTRACT}}, "-5", -5, ""},
        {"a selected sign may be typed over",
         -10,
         10,
         0,
         -5,
         0,
         1,
         {{VK_SUBTRACT}},
         "-5",
         -5,
         "0 2"},
        {"a minus away from the start is refused",
         -10,
         10,
         0,
         5,
         -1,
         -1,
         {{VK_SUBTRACT}},
         "5",
         5,
         ""},
        {"shifted minus key is no minus", -10, 10, 0, 5, 0, 0, {{VK_OEM_MINUS, true}}, "5", 5, ""},
        {"digits before the sign are refused", -10, 10, 0, -5, 0, 0, Digits("3"), "-5", -5, ""},
        {"the keypad point types once with decimals",
         0,
         100,
         2,
         0,
         0,
         4,
         {{'1'}, {VK_DECIMAL}, {'5'}, {VK_DECIMAL}},
         "1.5",
         1.5,
         "0 1 2 2 1 2"},
        {"the main point key is refused",
         0,
         100,
         2,
         0,
         0,
         4,
         {{'1'}, {VK_OEM_PERIOD}},
         "1",
         1,
         "0 1 2"},
        {"no point without decimals", 0, 100, 0, 3, -1, -1, {{VK_DECIMAL}}, "3", 3, ""},
        {"letters and shifted digits are refused",
         0,
         100,
         0,
         3,
         -1,
         -1,
         {{'A'}, {'1', true}, {VK_OEM_PLUS}},
         "3",
         3,
         ""},
        {"keyboard paste is refused", 0, 100, 0, 3, 0, 1, {{'V', false, true}}, "3", 3, ""},
        {"backspace takes the last digit", 0, 100, 0, 12, -1, -1, {{VK_BACK}}, "1", 1, "0 1 2"},
        {"delete takes the digit after the caret",
         0,
         100,
         0,
         12,
         0,
         0,
         {{VK_DELETE}},
         "2",
         2,
         "0 1 2"},
        {"enter brings a typed value into the range",
         10,
         100,
         0,
         50,
         0,
         2,
         {{'5'}, {VK_RETURN}},
         "10",
         10,
         "0 1 2 2"},
        {"enter after delete keeps what delete left",
         0,
         100,
         0,
         12,
         0,
         0,
         {{VK_DELETE}, {VK_RETURN}},
         "2",
         2,
         "0 1 2 2"},
        {"up steps the value", 0, 10, 0, 8, -1, -1, {{VK_UP}, {VK_UP}}, "10", 10, "0 1 2 0 1 2"},
        {"up at the maximum reports no change", 0, 10, 0, 10, -1, -1, {{VK_UP}}, "10", 10, "0 2"},
        {"down steps down to the minimum",
         0,
         10,
         0,
         1,
         -1,
         -1,
         {{VK_DOWN}, {VK_DOWN}},
         "0",
         0,
         "0 1 2 0 2"},
        {"shifted up only moves the caret", 0, 10, 0, 5, -1, -1, {{VK_UP, true}}, "5", 5, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeField(c.min, c.max, c.decimals, c.start);
        // Measured after MakeField, because the length depends on the value and the decimals: 12
        // puts the caret at 2.
        int end = static_cast<int>(Text().size());
        field.SetSel(c.selStart < 0 ? end : c.selStart, c.selEnd < 0 ? end : c.selEnd);
        for (const Key& k : c.keys) Press(k);
        EXPECT_EQ(Text(), c.text);
        EXPECT_DOUBLE_EQ(field.GetValue(), c.value);
        EXPECT_EQ(parent.codes, c.codes);
        field.DestroyWindow();
    }
}

// A paste is taken or refused as a whole: "12abc" leaves 7 and does not become 12. What reads as a
// number depends on the field, so "-3" needs a negative minimum and "1.5" at least one decimal. An
// accepted paste reports 0 1 without a 2, because the edit is still open.
TEST_F(NumericEditTest, PastedTextIsTakenOnlyWhenItReadsAsANumber) {
    struct Case {
        const char* clipboard;
        double min;
        int decimals;
        const char* text;
        double value;
        const char* codes;
    } cases[] = {
        {"42", 0, 0, "42", 42, "0 1"},
        {"250", 0, 0, "100", 100, "0 1"},  // cut to the maximum at once
        {"abc", 0, 0, "7", 7, ""},
        {"12abc", 0, 0, "7", 7, ""},
        {"-3", 0, 0, "7", 7, ""},  // no sign without a negative minimum
        {"-3", -50, 0, "-3", -3, "0 1"},
        {"1.5", 0, 0, "7", 7, ""},  // no point without decimals
        {"1.5", 0, 1, "1.5", 1.5, "0 1"},
        {"1.2.3", 0, 1, "7.0", 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        MakeField(c.min, 100, c.decimals, 7);
        // The end -1 selects the whole text. Without it the pasted digits would join the 7 instead
        // of replacing it.
        field.SetSel(0, -1);
        SetClipboardText(c.clipboard);
        field.SendMessage(WM_PASTE);
        display->PumpUntilIdle();
        EXPECT_EQ(Text(), c.text);
        EXPECT_DOUBLE_EQ(field.GetValue(), c.value);
        EXPECT_EQ(parent.codes, c.codes);
        field.DestroyWindow();
    }
}

// The value goes from 40 to 0 with the cleared text and from 0 to the minimum of 5 when the focus
// leaves, yet the owner gets a single 1 for the two changes. An owner that needs the final value
// has to read it at code 2.
TEST_F(NumericEditTest, ClearingFromTheMenuCountsAsTypingAndEndsWithTheFocus) {
    MakeField(5, 100, 0, 40);
    field.SetSel(0, -1);
    field.SendMessage(WM_CLEAR);
    EXPECT_EQ(Text(), "");
    EXPECT_DOUBLE_EQ(field.GetValue(), 0);  // the minimum waits for the end of the edit
    parent.SetFocus();
    display->PumpUntilIdle();
    EXPECT_EQ(Text(), "5");
    EXPECT_DOUBLE_EQ(field.GetValue(), 5);
    EXPECT_EQ(parent.codes, "0 1 2");
}

// Unlike the arrow keys and the spin, the wheel sends no 1 in between, so an owner that reacts to
// 1 alone misses this change from 2 to 2.5.
TEST_F(NumericEditTest, OneWheelNotchStepsAndSendsOnlyBeginAndEnd) {
    MakeField(0, 10, 1, 2);
    field.m_dStep = 0.5;
    CRect r;
    field.GetWindowRect(&r);
    display->MoveMouse(r.left + 10, r.top + 10);
    display->Wheel(1);
    display->PumpUntilIdle();
    EXPECT_DOUBLE_EQ(field.GetValue(), 2.5);
    EXPECT_EQ(Text(), "2.5");
    EXPECT_EQ(parent.codes, "0 2");
}

TEST_F(NumericEditTest, DraggingUpRaisesTheValueByStepPerPixel) {
    MakeField(0, 100, 0, 20);
    CRect r;
    field.GetWindowRect(&r);
    POINT start{r.left + 10, r.top + 10};
    display->MoveMouse(start.x, start.y);
    display->Press();
    display->PumpUntilIdle();
    // Moving one pixel at a time and emptying the queue after each move gives ten separate reports
    // of 1. Moves left waiting in the queue could be merged into one.
    for (int dy = 1; dy <= 10; ++dy) {
        display->MoveMouse(start.x, start.y - dy);
        display->PumpUntilIdle();
    }
    display->Release();
    display->PumpUntilIdle();
    EXPECT_DOUBLE_EQ(field.GetValue(), 30);
    EXPECT_EQ(Text(), "30");
    EXPECT_EQ(parent.codes, "0 1 1 1 1 1 1 1 1 1 1 2");
    // Two pixels per step: 10 pixels down are 5 steps.
    parent.codes.clear();
    field.SetDragPixelsPerStep(2);
    start.x += 20;  // away from the last press: not a double click
    display->MoveMouse(start.x, start.y);
    display->Press();
    // One jump counts like ten single moves: the distance covered decides, 10 / 2 = 5 steps, and
    // 30 becomes 25.
    display->MoveMouse(start.x, start.y + 10);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_DOUBLE_EQ(field.GetValue(), 25);
}

// The press alone opens the run with 0, before any movement. When the parent takes the capture,
// the field closes the run with 2 although the button is still down, so the owner does not wait
// for a release that goes elsewhere.
TEST_F(NumericEditTest, ADragEndsWhenAnotherWindowTakesTheMouse) {
    MakeField(0, 100, 0, 20);
    CRect r;
    field.GetWindowRect(&r);
    display->MoveMouse(r.left + 10, r.top + 10);
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(parent.codes, "0");
    parent.SetCapture();
    display->PumpUntilIdle();
    EXPECT_EQ(parent.codes, "0 2");
    ::ReleaseCapture();
    display->Release();
    display->PumpUntilIdle();
    // The keys work again.
    field.SetFocus();
    field.SetSel(0, -1);
    Press({'9'});
    EXPECT_EQ(Text(), "9");
}

TEST_F(NumericEditTest, SpinArrowsStepTheValueAndEndTheRunOnRelease) {
    MakeField(0, 10, 0, 4);
    CDSSpinButtonCtrl* spin = field.GetSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->IsWindowVisible());
    RECT up = spin->GetArrowRect(0), down = spin->GetArrowRect(1);
    // The arrow's rectangle is in the spin's own coordinates, while the mouse needs a screen
    // position; 2 pixels in from the corner is inside the arrow.
    POINT p = ScreenPoint(*spin, up.left + 2, up.top + 2);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_DOUBLE_EQ(field.GetValue(), 5);
    EXPECT_EQ(Text(), "5");
    EXPECT_EQ(parent.codes, "0 1 2");
    parent.codes.clear();
    p = ScreenPoint(*spin, down.left + 2, down.top + 2);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_DOUBLE_EQ(field.GetValue(), 4);
    EXPECT_EQ(parent.codes, "0 1 2");
}

TEST_F(NumericEditTest, FieldIsOneLineHighWithTheSpinInsideItsEdge) {
    struct Case {
        DWORD style;
        bool spinLeft;
    } cases[] = {{0, false}, {CDSNumericEdit::kSpinLeftStyle, true}};
    for (const Case& c : cases) {
        MakeField(0, 10, 0, 3, c.style);
        CRect window, client, spin;
        field.GetWindowRect(&window);
        field.GetClientRect(&client);
        field.GetSpin()->GetWindowRect(&spin);
        field.ScreenToClient(&spin);
        EXPECT_EQ(window.Height(), CDSNumericEdit::kFieldHeight);
        EXPECT_EQ(spin.top, 0);
        EXPECT_EQ(spin.left, c.spinLeft ? 0 : client.Width() - spin.Width());
        EXPECT_EQ((field.GetStyle() & ES_RIGHT) != 0, c.spinLeft);
        // ES_NUMBER makes an edit control accept typed digits only, which would shut out the sign
        // and the point, so the bit must be off.
        EXPECT_EQ(field.GetStyle() & ES_NUMBER, 0u);
        // The low word is the left margin and the high word the right one: 0 and 10 pixels, the
        // same for both spin sides.
        EXPECT_EQ(field.GetMargins(), static_cast<DWORD>(MAKELONG(0, 10)));
        // Hidden and shown again.
        field.ShowSpin(FALSE);
        EXPECT_FALSE(field.GetSpin()->IsWindowVisible());
        EXPECT_EQ(field.GetStyle() & CDSNumericEdit::kShowSpinStyle, 0u);
        field.ShowSpin(TRUE);
        EXPECT_TRUE(field.GetSpin()->IsWindowVisible());
        field.DestroyWindow();
    }
}

// Without a leading zero, the zero before the point goes, also behind a sign: 0.25 gives ".25" and
// -0.5 gives "-.50". With no decimals it stays, as 0.4 would otherwise have no digit left. The
// text is rounded to its decimals, so 0.999 with two of them shows "1.00".
TEST_F(NumericEditTest, ValuesAreFormattedWithTheirDecimals) {
    struct Case {
        int decimals;
        bool noLeadingZero;
        double value;
        const char* text;
    } cases[] = {
        {2, true, 0.25, ".25"},   {2, true, -0.5, "-.50"}, {2, true, 0.999, "1.00"},
        {2, false, 0.25, "0.25"}, {0, true, 0.4, "0"},     {3, false, -2.5, "-2.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MakeField(-10, 10, c.decimals, 5,
                  c.noLeadingZero ? CDSNumericEdit::kNoLeadingZeroStyle : 0);
        field.SetValue(c.value);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(field.GetText(), c.text);
        field.DestroyWindow();
    }
}

// SetValue answers whether the stored value changed, not whether the argument was taken as given:
// 7 is stored as 5 and gives TRUE because the old value was 0, while 5 in the range 0 to 0 becomes
// the 0 it already was and gives FALSE.
TEST(NumericEditValueTest, TheValueStaysBetweenTheBoundsEitherWayRound) {
    CDSNumericEdit field;             // no window: values are kept and formatted all the same
    EXPECT_FALSE(field.SetValue(5));  // 0 to 0: everything becomes 0
    field.SetRange(-5, 5);
    EXPECT_TRUE(field.SetValue(7));
    EXPECT_DOUBLE_EQ(field.GetValue(), 5);
    EXPECT_FALSE(field.SetValue(5.00000001));  // equal within 1e-7
    field.SetRange(10, 0);                     // inverted: still kept between the ends
    EXPECT_DOUBLE_EQ(field.GetValue(), 5);
    // With the ends the wrong way round the smaller one still acts as the minimum, so -3 is stored
    // as 0.
    EXPECT_TRUE(field.SetValue(-3));
    EXPECT_DOUBLE_EQ(field.GetValue(), 0);
    EXPECT_TRUE(field.SetValue(12));
    EXPECT_DOUBLE_EQ(field.GetValue(), 10);
    // The saved value is kept in the range and brought back on request.
    field.SetRange(0, 100);
    field.SetSavedValue(150);
    // The answer is the value being replaced, here 10, and not the one brought back; the field
    // then holds 100, the saved 150 cut to the range.
    EXPECT_DOUBLE_EQ(field.RestoreSavedValue(), 10);
    EXPECT_DOUBLE_EQ(field.GetValue(), 100);
    field.SetRange(0, 50);  // brings the value and the saved value down
    EXPECT_DOUBLE_EQ(field.GetValue(), 50);
    EXPECT_DOUBLE_EQ(field.RestoreSavedValue(), 50);
    field.SetDecimals(-4);
    EXPECT_EQ(field.GetDecimals(), 0);
    field.SetDecimals(400);
    EXPECT_EQ(field.GetDecimals(), CDSNumericEdit::kMaxDecimals);
    EXPECT_EQ(field.GetText(), "50.000000000000000");
}

// A template reaches a field object in three ways here: the dialog replaces a standard Edit that
// has ES_NUMBER, the field's own class name brings its object along, and DDX_Control binds a
// member of the derived dialog.
TEST_F(NumericEditTest, DialogsTurnNumberEditsIntoFieldsThatNotifyTheDialog) {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 160;
    t.cy = 60;
    tarvex::res::DialogItem item;
    item.class_name = "Edit";
    item.style = WS_CHILD | WS_VISIBLE | ES_NUMBER;
    item.ex_style = WS_EX_CLIENTEDGE;
    item.id = 60;
    item.x = 10, item.y = 10, item.cx = 60, item.cy = 12;
    tarvex::res::DialogItem named = item;  // a template naming the field's own class
    named.class_name = "ClassDSNumericEdit";
    named.style = WS_CHILD | WS_VISIBLE | CDSNumericEdit::kShowSpinStyle;
    named.id = 61;
    named.y = 30;
    tarvex::res::DialogItem exchanged = item;  // bound by data exchange
    exchanged.id = 62;
    exchanged.y = 50;
    t.items = {item, named, exchanged};
    class Recording : public CDSDialog {
    public:
        Recording() : CDSDialog(4300) {}
        std::string codes;
        CDSNumericEdit bound;

    protected:
        void DoDataExchange(CDataExchange* pDX) override {
            CDSDialog::DoDataExchange(pDX);
            DDX_Control(pDX, 62, bound);
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == 60 && HIWORD(wParam) <= 2)
                codes += std::to_string(HIWORD(wParam));
            return CDSDialog::OnCommand(wParam, lParam);
        }
    } dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    HWND hwnd = dialog.GetDlgItem(60)->m_hWnd;
    // The permanent handle map answers null for a window with no attached object, and the cast
    // does so for an object of another class, so one check covers both.
    auto* number = dynamic_cast<CDSNumericEdit*>(CWnd::FromHandlePermanent(hwnd));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetOwnerValue(), 1);
    EXPECT_EQ(::GetWindowLongPtr(hwnd, GWL_STYLE) & ES_NUMBER, 0);
    EXPECT_EQ(::GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    ASSERT_NE(number->GetSpin(), nullptr);
    EXPECT_TRUE(number->GetSpin()->IsWindowVisible());
    // The range is needed before the key: at 0 to 0 the value could not leave 0 and the run would
    // lack its 1.
    number->SetRange(0, 9);
    number->SetFocus();
    display->PumpUntilIdle();
    display->PressKey(VK_UP);
    display->PumpUntilIdle();
    EXPECT_EQ(dialog.codes, "012");
    auto* adopted =
        dynamic_cast<CDSNumericEdit*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(61)->m_hWnd));
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetOwnerValue(), 1);
    ASSERT_NE(adopted->GetSpin(), nullptr);
    EXPECT_TRUE(adopted->GetSpin()->IsWindowVisible());
    CRect window;
    adopted->GetWindowRect(&window);
    EXPECT_EQ(window.Height(), CDSNumericEdit::kFieldHeight);
    EXPECT_EQ(adopted->GetText(), "0");
    // The bound field keeps its object, without ES_NUMBER, its spin at the right edge.
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetDlgItem(62)->m_hWnd), &dialog.bound);
    EXPECT_EQ(dialog.bound.GetStyle() & ES_NUMBER, 0u);
    EXPECT_EQ(dialog.bound.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    ASSERT_NE(dialog.bound.GetSpin(), nullptr);
    CRect client, spin;
    dialog.bound.GetClientRect(&client);
    dialog.bound.GetSpin()->GetWindowRect(&spin);
    dialog.bound.ScreenToClient(&spin);
    EXPECT_EQ(spin.right, client.right);
    dialog.DestroyWindow();  // the fields and their spins go with it
}

}  // namespace
