// What all the control classes share, over live controls on the headless display: creation, owner
// drawing reached through a plain framework parent's reflection, and a derived control bound to a
// dialog's item by DDX_Control. Each class's own members are tested in <class>_ctrl_test.cpp.
#include "platform/control_classes.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

// ---- Creation
// -------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, CreateMakesAChildOfTheControlClassBoundToTheObject) {
    // The controls are declared ahead of the table because its callables hold references to them.
    CEdit edit;
    CButton button;
    CStatic label;
    CListBox list;
    CComboBox combo;
    CHeaderCtrl header;
    CTabCtrl tabs;
    CSliderCtrl slider;
    CSpinButtonCtrl spin;
    CProgressCtrl progress;
    // Creation is kept as a callable so that the loop can run the very same Create twice, once to
    // succeed and once to be refused.
    struct Case {
        CWnd* object;
        std::function<BOOL()> create;
        const char* class_name;
    };
    const std::vector<Case> cases = {
        {&edit, [&] { return edit.Create(WS_VISIBLE, Box(5, 5, 80, 20), &host_, kFirstId); },
         "Edit"},
        {&button,
         [&] { return button.Create("Go", WS_VISIBLE, Box(5, 30, 80, 20), &host_, kFirstId + 1); },
         "Button"},
        {&label, [&] { return label.Create("Label", WS_VISIBLE, Box(5, 55, 80, 20), &host_); },
         "Static"},
        {&list, [&] { return list.Create(WS_VISIBLE, Box(100, 5, 80, 60), &host_, kFirstId + 3); },
         "ListBox"},
        {&combo,
         [&] {
             return combo.Create(WS_VISIBLE | CBS_DROPDOWN, Box(100, 70, 80, 120), &host_,
                                 kFirstId + 4);
         },
         "ComboBox"},
        {&header,
         [&] { return header.Create(WS_VISIBLE, Box(200, 5, 160, 24), &host_, kFirstId + 5); },
         "SysHeader32"},
        {&tabs,
         [&] { return tabs.Create(WS_VISIBLE, Box(200, 40, 160, 80), &host_, kFirstId + 6); },
         "SysTabControl32"},
        {&slider,
         [&] { return slider.Create(WS_VISIBLE, Box(200, 130, 160, 30), &host_, kFirstId + 7); },
         "msctls_trackbar32"},
        {&spin, [&] { return spin.Create(WS_VISIBLE, Box(370, 5, 20, 30), &host_, kFirstId + 8); },
         "msctls_updown32"},
        {&progress,
         [&] { return progress.Create(WS_VISIBLE, Box(370, 40, 150, 20), &host_, kFirstId + 9); },
         "msctls_progress32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.class_name);
        ASSERT_TRUE(c.create());
        char name[64] = {};
        ::GetClassName(c.object->m_hWnd, name, sizeof name);
        EXPECT_STREQ(name, c.class_name);
        // The permanent map must give back this very object; a temporary wrapper around the same
        // handle would not do, as messages could not reach the derived class's overrides.
        EXPECT_EQ(CWnd::FromHandlePermanent(c.object->m_hWnd), c.object);
        EXPECT_EQ(::GetParent(c.object->m_hWnd), host_.m_hWnd);
        // None of the calls above passes WS_CHILD, so Create adds it by itself.
        EXPECT_TRUE(c.object->GetStyle() & WS_CHILD);
        // A second Create on a bound object is refused and leaves the window alone.
        HWND before = c.object->m_hWnd;
        EXPECT_FALSE(c.create());
        EXPECT_EQ(c.object->m_hWnd, before);
    }
    // The label is created without an id and gets the default, 0xFFFF.
    EXPECT_EQ(label.GetDlgCtrlID(), 0xFFFF);
    EXPECT_EQ(button.GetDlgCtrlID(), static_cast<int>(kFirstId + 1));
    EXPECT_EQ(Text(button), "Go");
}

TEST_F(ControlClassesTest, CreateWithoutParentFailsAndLeavesTheObjectUnbound) {
    // A child control cannot exist without a parent: Create answers FALSE and the handle stays
    // null. Two classes are tried, as each has its own Create.
    CEdit edit;
    EXPECT_FALSE(edit.Create(WS_VISIBLE, Box(0, 0, 50, 20), nullptr, 1));
    EXPECT_EQ(edit.m_hWnd, nullptr);
    CListBox list;
    EXPECT_FALSE(list.Create(WS_VISIBLE, Box(0, 0, 50, 20), nullptr, 1));
    EXPECT_EQ(list.m_hWnd, nullptr);
}

TEST_F(ControlClassesTest, APlainFrameworkParentReflectsOwnerDrawingToTheObjects) {
    // A framework window with no handlers of its own: its default handling passes the
    // owner-draw requests to the controls' objects.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxDefaultWndClass(), "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                60, 60, 500, 300, nullptr, nullptr));
    SwatchButton button;
    ASSERT_TRUE(
        button.Create("", WS_VISIBLE | BS_OWNERDRAW, Box(10, 10, 60, 30), &parent, kFirstId));
    SwatchList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            Box(100, 10, 120, 100), &parent, kFirstId + 1));
    // AddString returns the new item's index, which goes straight on to SetItemData. This list
    // keeps its strings, so the data is free to hold the colour that DrawItem paints with.
    list.SetItemData(list.AddString("x"), RGB(0, 0, 200));
    NumberList<CListBox> sorted;
    ASSERT_TRUE(sorted.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(240, 10, 100, 100),
                              &parent, kFirstId + 2));
    // This list has no strings: the numbers themselves are the items, and CompareItem sorts 3, 1,
    // 2 into 1, 2, 3.
    for (ULONG_PTR v : {3, 1, 2}) sorted.AddString(AsData(v));
    TallyCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                             Box(360, 10, 120, 150), &parent, kFirstId + 3));
    // An item is selected so that the closed combo box has something to draw on its face, namely
    // the item whose data is 9.
    combo.SetCurSel(combo.AddString(AsData(9)));
    parent.Invalidate();
    parent.UpdateWindow();
    Pump();

    EXPECT_FALSE(button.draws.empty());
    // The middle of the 60 x 30 button, which DrawItem fills with green.
    EXPECT_EQ(PixelOf(button, 30, 15), RGB(0, 160, 0));
    EXPECT_FALSE(list.measured.empty());
    // The height given by MeasureItem. Item 0 covers the rows 0 to 17, so the pixel read at y 9
    // lies in its middle.
    EXPECT_EQ(list.GetItemHeight(0), 18);
    ASSERT_FALSE(list.drawn.empty());
    // The list has a single item, so every recorded draw must be for index 0: the count of zeros
    // equals the number of draws.
    EXPECT_EQ(std::count(list.drawn.begin(), list.drawn.end(), 0u),
              static_cast<std::ptrdiff_t>(list.drawn.size()));
    EXPECT_EQ(PixelOf(list, 60, 9), RGB(0, 0, 200));
    EXPECT_EQ(DataOf(sorted), (std::vector<ULONG_PTR>{1, 2, 3}));
    EXPECT_FALSE(combo.measured.empty());
    ASSERT_FALSE(combo.draws.empty());
    EXPECT_EQ(combo.draws.back().itemData, 9u);
    sorted.ResetContent();
    EXPECT_EQ(sorted.deleted.size(), 3u);
    // Ends the child windows while the objects bound to them are still alive.
    parent.DestroyWindow();
}

// ---- Data exchange with a derived control
// ---------------------------------------------------------

constexpr int IDC_NUMBER = 300;

// An edit that takes digits only: other characters never reach the control.
class DigitsEdit : public CEdit {
public:
    // Keeps the rejected characters in the order they were typed.
    std::string refused;

protected:
    // Codes below 0x20 are let through because keys such as Backspace (8) arrive as characters
    // too, and editing would stop working without them. Default() passes on the message being
    // handled, which is why the other two parameters need no names. Leaving without that call
    // swallows the character.
    void OnChar(UINT nChar, UINT, UINT) {
        if ((nChar >= '0' && nChar <= '9') || nChar < 0x20) {
            Default();
            return;
        }
        refused.push_back(static_cast<char>(nChar));
    }
    DECLARE_MESSAGE_MAP()
};

// Names CEdit as the base, so messages without an entry here go on to the ordinary edit's
// handling.
BEGIN_MESSAGE_MAP(DigitsEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

class NumberDialog : public CDialog {
public:
    DigitsEdit m_number;
    int m_value = 42;
    // Counts the exchanges in both directions, including the one made when the dialog starts.
    int exchanges = 0;

protected:
    // Runs for both directions; pDX tells which one. The first run binds m_number to the control
    // and later runs find it bound. DDX_Text then moves the number between m_value and the text of
    // that same control.
    void DoDataExchange(CDataExchange* pDX) override {
        ++exchanges;
        DDX_Control(pDX, IDC_NUMBER, m_number);
        DDX_Text(pDX, IDC_NUMBER, m_value);
    }
};

// Builds the dialog in memory, so the test needs no resource file. The edit's id must be the one
// DoDataExchange uses, or the binding finds no control.
tarvex::res::DialogTemplate NumberTemplate() {
    tarvex::res::DialogTemplate t;
    // WS_VISIBLE matters here: a modeless dialog is not shown by itself, and the test later checks
    // that OK has hidden it.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    t.x = 10;
    t.y = 10;
    t.cx = 160;
    t.cy = 80;
    t.caption = "Number";
    tarvex::res::DialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    edit.id = IDC_NUMBER;
    edit.x = 10;
    edit.y = 10;
    edit.cx = 100;
    edit.cy = 14;
    edit.class_name = "Edit";
    t.items.push_back(edit);
    tarvex::res::DialogItem ok;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.id = IDOK;
    ok.x = 10;
    ok.y = 40;
    ok.cx = 50;
    ok.cy = 14;
    ok.class_name = "Button";
    ok.text = "OK";
    t.items.push_back(ok);
    return t;
}

TEST_F(ControlClassesTest, DdxControlBindsADerivedEditThatFiltersTyping) {
    NumberDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(NumberTemplate(), &host_));
    Pump();
    // The dialog's start exchanged the value and bound the edit.
    ASSERT_NE(dlg.m_number.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_number.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_NUMBER));
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_number.m_hWnd), &dlg.m_number);
    EXPECT_EQ(Text(dlg.m_number), "42");

    dlg.m_number.SetFocus();
    // Selects everything, so the first digit typed replaces the 42.
    dlg.m_number.SetSel(0, -1);
    Pump();
    display_.TypeText("7a1-b9");
    Pump();
    // Of "7a1-b9" the digits get through as 719, and the other three characters end up in refused.
    EXPECT_EQ(Text(dlg.m_number), "719");
    EXPECT_EQ(dlg.m_number.refused, "a-b");

    // The bound object's members reach the same control.
    EXPECT_EQ(dlg.m_number.LineLength(0), 3);
    // Puts the caret behind the third digit. ReplaceSel inserts there without any typed character,
    // so OnChar is not involved, and 719 becomes 7190.
    dlg.m_number.SetSel(3, 3);
    dlg.m_number.ReplaceSel("0");
    // The dialog's start has already exchanged data, so the check is on the difference and not on
    // a fixed total.
    int exchanges = dlg.exchanges;
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.exchanges, exchanges + 1);
    EXPECT_EQ(dlg.m_value, 7190);

    // Back into the control: binding a second time is a no-op.
    dlg.m_value = 5;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(dlg.m_number), "5");

    // OK ends the dialog through OnOK, which exchanges once more.
    dlg.m_number.SetFocus();
    dlg.m_number.SetSel(0, -1);
    display_.TypeText("6x4");
    Pump();
    dlg.SendMessage(WM_COMMAND, IDOK);
    Pump();
    // The x was refused while typing, so OK reads back 64.
    EXPECT_EQ(dlg.m_value, 64);
    // For a modeless dialog OK only hides the window. It still exists, which is why it is
    // destroyed separately below.
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_number.m_hWnd, nullptr) << "the control's end unbinds its object";
}

TEST_F(ControlClassesTest, DdxControlRefusesAControlBoundToAnotherObject) {
    NumberDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(NumberTemplate(), &host_));
    CEdit other;
    // Lets go of the control without destroying it: the handle is returned for the next binding
    // and m_number is left with none.
    HWND control = dlg.m_number.UnsubclassWindow();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(other.SubclassWindow(control));
    // DDX_Control finds m_number unbound and tries to bind it again, but the control now belongs
    // to the other object. The exchange fails, UpdateData answers FALSE, and the existing binding
    // stays as it was.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_number.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(control), &other);
    // Released before the dialog goes, so that the control is no longer tied to this object when
    // its window ends.
    other.UnsubclassWindow();
    dlg.DestroyWindow();
}

}  // namespace
