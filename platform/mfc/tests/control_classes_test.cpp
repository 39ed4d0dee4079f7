// The control classes over live controls on the headless display: each member's effect read
// back through the other members, the controls' error results passed through, owner drawing
// reached through reflection, and a derived control bound to a dialog's item by DDX_Control.
#include "platform/control_classes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/icons.h"
#include "platform/image_list_object.h"

namespace {

constexpr UINT kFirstId = 100;

// A framework window that hosts the controls. It reflects the owner-draw messages to the
// controls' objects and keeps what reaches it itself.
class Host : public CWnd {
public:
    std::vector<std::string> log;
    int parent_draws = 0;
    int parent_measures = 0;
    int parent_deletes = 0;

protected:
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (ReflectLastMsg(dis->hwndItem, WM_DRAWITEM, wParam, lParam, &result)) return result;
        ++parent_draws;
        return TRUE;
    }
    LRESULT OnCompareItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (ReflectLastMsg(cis->hwndItem, WM_COMPAREITEM, wParam, lParam, &result)) return result;
        return 0;
    }
    LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (ReflectLastMsg(dis->hwndItem, WM_DELETEITEM, wParam, lParam, &result)) return result;
        ++parent_deletes;
        return TRUE;
    }
    LRESULT OnMeasureItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        HWND child = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
        if (child != nullptr && ReflectLastMsg(child, WM_MEASUREITEM, wParam, lParam, &result))
            return result;
        ++parent_measures;
        return TRUE;
    }
    void OnClicked(UINT id) { log.push_back("clicked " + std::to_string(id)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
ON_MESSAGE(WM_MEASUREITEM, OnMeasureItemMessage)
ON_MESSAGE(WM_COMPAREITEM, OnCompareItemMessage)
ON_MESSAGE(WM_DELETEITEM, OnDeleteItemMessage)
ON_CONTROL_RANGE(BN_CLICKED, kFirstId, kFirstId + 50, OnClicked)
END_MESSAGE_MAP()

class ControlClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.CreateEx(0, AfxDefaultWndClass(), "host",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600, 400, nullptr,
                                   nullptr));
        Pump();
    }
    void TearDown() override {
        if (host_.m_hWnd != nullptr) host_.DestroyWindow();
        Pump();
        AfxDeleteTempMap();
    }
    void Pump() { display_.PumpUntilIdle(); }

    static CRect Box(int x, int y, int cx, int cy) { return CRect(x, y, x + cx, y + cy); }

    static CString Text(const CWnd& wnd) {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }

    COLORREF PixelOf(const CWnd& wnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        return display_.ReadPixel(p.x, p.y);
    }

    tarvex::display::HeadlessDisplay display_;
    tarvex::user::VirtualClock clock_;
    Host host_;
};

// ---- Creation
// -------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, CreateMakesAChildOfTheControlClassBoundToTheObject) {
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
        EXPECT_EQ(CWnd::FromHandlePermanent(c.object->m_hWnd), c.object);
        EXPECT_EQ(::GetParent(c.object->m_hWnd), host_.m_hWnd);
        EXPECT_TRUE(c.object->GetStyle() & WS_CHILD);
        // A second Create on a bound object is refused and leaves the window alone.
        HWND before = c.object->m_hWnd;
        EXPECT_FALSE(c.create());
        EXPECT_EQ(c.object->m_hWnd, before);
    }
    EXPECT_EQ(label.GetDlgCtrlID(), 0xFFFF);
    EXPECT_EQ(button.GetDlgCtrlID(), static_cast<int>(kFirstId + 1));
    EXPECT_EQ(Text(button), "Go");
}

TEST_F(ControlClassesTest, CreateWithoutParentFailsAndLeavesTheObjectUnbound) {
    CEdit edit;
    EXPECT_FALSE(edit.Create(WS_VISIBLE, Box(0, 0, 50, 20), nullptr, 1));
    EXPECT_EQ(edit.m_hWnd, nullptr);
    CListBox list;
    EXPECT_FALSE(list.Create(WS_VISIBLE, Box(0, 0, 50, 20), nullptr, 1));
    EXPECT_EQ(list.m_hWnd, nullptr);
}

// ---- Edit
// -----------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, EditLineMembersReadTheControlsLines) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, Box(5, 5, 300, 120), &host_,
                            kFirstId));
    edit.SetWindowText("one\r\ntwo\r\nthree");
    EXPECT_EQ(edit.GetLineCount(), 3);

    struct LineCase {
        int line;
        int index;   // LineIndex
        int length;  // LineLength of a character on it
        const char* text;
    };
    const LineCase lines[] = {{0, 0, 3, "one"}, {1, 5, 3, "two"}, {2, 10, 5, "three"}};
    for (const LineCase& c : lines) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(edit.LineIndex(c.line), c.index);
        EXPECT_EQ(edit.LineLength(c.index), c.length);
        EXPECT_EQ(edit.LineFromChar(c.index + 1), c.line);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(edit.GetLine(c.line, buffer, sizeof buffer), c.length);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.length)), c.text);
        EXPECT_EQ(buffer[c.length], '#') << "no terminator is written";
    }

    // Short buffers get the start of the line, never more than their size.
    char tiny[3];
    std::memset(tiny, '#', sizeof tiny);
    EXPECT_EQ(edit.GetLine(2, tiny, 1), 1);
    EXPECT_EQ(tiny[0], 't');
    EXPECT_EQ(tiny[1], '#');
    EXPECT_EQ(edit.GetLine(2, tiny, 3), 3);
    EXPECT_EQ(std::string(tiny, 3), "thr");
    // The caller-sized form reads the room from the buffer's first word.
    char sized[8] = {};
    WORD room = 4;
    std::memcpy(sized, &room, sizeof room);
    EXPECT_EQ(edit.GetLine(1, sized), 3);
    EXPECT_EQ(std::string(sized, 3), "two");

    // Missing lines and bad buffers copy nothing.
    char buffer[8];
    EXPECT_EQ(edit.GetLine(7, buffer, sizeof buffer), 0);
    EXPECT_EQ(edit.GetLine(0, nullptr, 8), 0);
    EXPECT_EQ(edit.GetLine(0, buffer, 0), 0);
    EXPECT_EQ(edit.GetLine(0, nullptr), 0);
    EXPECT_EQ(edit.LineIndex(7), -1);
}

TEST_F(ControlClassesTest, EditSelectionReplaceAndUndo) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(5, 5, 300, 24), &host_, kFirstId));
    edit.SetWindowText("hello world");
    edit.SetModify(FALSE);
    edit.EmptyUndoBuffer();

    edit.SetSel(6, 11);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(6, 11)));
    // The packed form sets the same selection.
    edit.SetSel(static_cast<DWORD>(MAKELONG(0, 5)));
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 5)));
    // 0 to -1 selects everything.
    edit.SetSel(0, -1);
    edit.GetSel(start, end);
    EXPECT_EQ(end, 11);

    edit.SetSel(6, 11);
    EXPECT_FALSE(edit.CanUndo());
    edit.ReplaceSel("there", TRUE);
    EXPECT_EQ(Text(edit), "hello there");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(edit), "hello world");
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_FALSE(edit.Undo());
    // A null text replaces the selection by nothing.
    edit.SetSel(5, 11);
    edit.ReplaceSel(nullptr);
    EXPECT_EQ(Text(edit), "hello");
}

TEST_F(ControlClassesTest, EditClipboardMembers) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(5, 5, 300, 24), &host_, kFirstId));
    edit.SetWindowText("abcdef");
    edit.SetSel(1, 3);
    edit.Copy();
    EXPECT_EQ(Text(edit), "abcdef");
    edit.SetSel(4, 6);
    edit.Cut();
    EXPECT_EQ(Text(edit), "abcd");
    edit.SetSel(0, 0);
    edit.Paste();
    EXPECT_EQ(Text(edit), "efabcd");
    edit.SetSel(0, 2);
    edit.Clear();
    EXPECT_EQ(Text(edit), "abcd");
    // A read-only edit keeps its text against Cut, Paste and Clear.
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.SetSel(0, 4);
    edit.Cut();
    edit.Clear();
    edit.Paste();
    EXPECT_EQ(Text(edit), "abcd");
    EXPECT_TRUE(edit.SetReadOnly(FALSE));
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
}

TEST_F(ControlClassesTest, EditSettingsReadBack) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(5, 5, 300, 24), &host_, kFirstId));

    edit.SetLimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    edit.SetWindowText("");
    edit.ReplaceSel("123456789");
    EXPECT_EQ(Text(edit), "12345");
    edit.LimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    edit.LimitText();  // no limit
    EXPECT_GT(edit.GetLimitText(), 0xFFFFu);
    edit.LimitText(-4);  // a negative count is no limit either
    EXPECT_GT(edit.GetLimitText(), 0xFFFFu);

    edit.SetPasswordChar('*');
    EXPECT_EQ(edit.GetPasswordChar(), '*');
    EXPECT_TRUE(edit.GetStyle() & ES_PASSWORD);
    edit.SetPasswordChar(0);
    EXPECT_EQ(edit.GetPasswordChar(), 0);
    EXPECT_FALSE(edit.GetStyle() & ES_PASSWORD);

    edit.SetMargins(3, 7);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(3, 7)));

    CRect rect(4, 2, 200, 20);
    edit.SetRectNP(&rect);
    CRect got;
    edit.GetRect(&got);
    EXPECT_EQ(got, rect);
    edit.GetRect(nullptr);  // ignored

    edit.SetModify();
    EXPECT_TRUE(edit.GetModify());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(ControlClassesTest, EditPositionsRoundTripThroughCharFromPos) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, Box(5, 5, 300, 120), &host_, kFirstId));
    edit.SetWindowText("first\r\nsecond line");
    Pump();
    for (UINT pos : {0u, 3u, 7u, 12u}) {
        SCOPED_TRACE(pos);
        CPoint at = edit.PosFromChar(pos);
        EXPECT_GE(at.x, 0);
        int packed = edit.CharFromPos(CPoint(at.x + 1, at.y + 2));
        EXPECT_EQ(LOWORD(packed), pos);
        EXPECT_EQ(HIWORD(packed), static_cast<UINT>(edit.LineFromChar(static_cast<int>(pos))));
    }
    EXPECT_GT(edit.PosFromChar(7).y, edit.PosFromChar(0).y);
    EXPECT_EQ(edit.PosFromChar(500), CPoint(-1, -1));
}

TEST_F(ControlClassesTest, EditLineScrollMovesTheFirstVisibleLine) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, Box(5, 5, 200, 40), &host_,
                            kFirstId));
    edit.SetWindowText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    edit.SetSel(0, 0);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.LineScroll(3);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 3);
    edit.LineScroll(-2);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 1);
}

TEST_F(ControlClassesTest, EditTabStopsMoveTheTextAfterATab) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, Box(5, 5, 400, 60), &host_, kFirstId));
    edit.SetWindowText("a\tb");
    ASSERT_TRUE(edit.SetTabStops(40));
    int near = edit.PosFromChar(2).x;
    ASSERT_TRUE(edit.SetTabStops(120));
    int far = edit.PosFromChar(2).x;
    EXPECT_GT(far, near + 20);
    int stops[2] = {20, 160};
    ASSERT_TRUE(edit.SetTabStops(2, stops));
    EXPECT_LT(edit.PosFromChar(2).x, near);
    edit.SetTabStops();
    EXPECT_FALSE(edit.SetTabStops(2, nullptr));
    EXPECT_FALSE(edit.SetTabStops(-1, stops));
}

// ---- Button
// ---------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, ButtonClicksFollowTheButtonType) {
    struct Case {
        const char* name;
        DWORD type;
        int clicks;
        int check;
    };
    const Case cases[] = {
        {"auto check box once", BS_AUTOCHECKBOX, 1, BST_CHECKED},
        {"auto check box twice", BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
        {"auto three-state twice", BS_AUTO3STATE, 2, BST_INDETERMINATE},
        {"auto three-state three times", BS_AUTO3STATE, 3, BST_UNCHECKED},
        {"plain check box", BS_CHECKBOX, 1, BST_UNCHECKED},
        {"auto radio", BS_AUTORADIOBUTTON, 2, BST_CHECKED},
    };
    UINT id = kFirstId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButton button;
        ASSERT_TRUE(button.Create(c.name, WS_VISIBLE | c.type, Box(5, 5, 150, 20), &host_, id));
        host_.log.clear();
        for (int i = 0; i < c.clicks; ++i) button.Click();
        EXPECT_EQ(button.GetCheck(), c.check);
        EXPECT_EQ(static_cast<int>(button.GetState() & 0x3), c.check);
        EXPECT_EQ(host_.log, std::vector<std::string>(static_cast<size_t>(c.clicks),
                                                      "clicked " + std::to_string(id)));
        EXPECT_EQ(button.GetButtonStyle(), c.type);
        button.DestroyWindow();
        ++id;
    }
}

TEST_F(ControlClassesTest, ButtonStateStyleAndImage) {
    CButton button;
    ASSERT_TRUE(button.Create("Check", WS_VISIBLE | WS_TABSTOP | BS_3STATE, Box(5, 5, 150, 20),
                              &host_, kFirstId));
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(button.GetCheck(), BST_INDETERMINATE);
    button.SetState(TRUE);
    EXPECT_EQ(button.GetState(), BST_INDETERMINATE | BST_PUSHED);
    button.SetState(FALSE);
    EXPECT_EQ(button.GetState(), BST_INDETERMINATE);

    // The style's type changes; the window bits above the low word stay.
    button.SetButtonStyle(BS_AUTO3STATE, FALSE);
    EXPECT_EQ(button.GetButtonStyle(), BS_AUTO3STATE);
    button.Click();
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED)
        << "the new type's click steps on from indeterminate";
    EXPECT_EQ(button.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_TABSTOP),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    CBitmap first, second;
    ASSERT_TRUE(first.CreateBitmap(4, 4, 1, 32, nullptr));
    ASSERT_TRUE(second.CreateBitmap(4, 4, 1, 32, nullptr));
    auto hFirst = static_cast<HBITMAP>(first.GetSafeHandle());
    auto hSecond = static_cast<HBITMAP>(second.GetSafeHandle());
    EXPECT_EQ(button.SetBitmap(hFirst), nullptr);
    EXPECT_EQ(button.GetBitmap(), hFirst);
    EXPECT_EQ(button.SetBitmap(hSecond), hFirst);
    EXPECT_EQ(button.GetBitmap(), hSecond);
    button.DestroyWindow();
}

TEST_F(ControlClassesTest, ButtonAndStaticKeepIconsApartFromBitmaps) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF00A000u);
    HICON icon = tarvex::gfx::CreateIconFromPixels(16, 16, pixels.data());
    ASSERT_NE(icon, nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    auto hBitmap = static_cast<HBITMAP>(bitmap.GetSafeHandle());

    CButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_ICON, Box(5, 5, 40, 40), &host_, kFirstId));
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_VISIBLE | SS_ICON, Box(60, 5, 40, 40), &host_, kFirstId + 1));
    struct Case {
        const char* name;
        std::function<HANDLE(HICON)> set_icon;
        std::function<HANDLE(HBITMAP)> set_bitmap;
        std::function<HANDLE()> get_icon;
        std::function<HANDLE()> get_bitmap;
    };
    const std::vector<Case> cases = {
        {"button", [&](HICON h) { return button.SetIcon(h); },
         [&](HBITMAP h) { return button.SetBitmap(h); }, [&] { return button.GetIcon(); },
         [&] { return button.GetBitmap(); }},
        {"static", [&](HICON h) { return picture.SetIcon(h); },
         [&](HBITMAP h) { return picture.SetBitmap(h); }, [&] { return picture.GetIcon(); },
         [&] { return picture.GetBitmap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set_icon(icon), nullptr);
        EXPECT_EQ(c.get_icon(), icon);
        EXPECT_EQ(c.get_bitmap(), nullptr) << "an icon is not given out as a bitmap";
        EXPECT_EQ(c.set_bitmap(hBitmap), icon);
        EXPECT_EQ(c.get_bitmap(), hBitmap);
        EXPECT_EQ(c.get_icon(), nullptr);
    }
    button.DestroyWindow();
    picture.DestroyWindow();
    DestroyIcon(icon);
}

// An owner-drawn button that paints itself green and keeps what it was asked to draw.
class SwatchButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        draws.push_back(*dis);
        CDC* dc = CDC::FromHandle(dis->hDC);
        CBrush green(RGB(0, 160, 0));
        dc->FillRect(&dis->rcItem, &green);
    }
};

TEST_F(ControlClassesTest, OwnerDrawButtonDrawsThroughItsObject) {
    SwatchButton button;
    ASSERT_TRUE(
        button.Create("", WS_VISIBLE | BS_OWNERDRAW, Box(20, 20, 60, 30), &host_, kFirstId));
    button.Invalidate();
    button.UpdateWindow();
    Pump();
    ASSERT_FALSE(button.draws.empty());
    const DRAWITEMSTRUCT& first = button.draws.back();
    EXPECT_EQ(first.CtlType, ODT_BUTTON);
    EXPECT_EQ(first.CtlID, kFirstId);
    EXPECT_EQ(first.hwndItem, button.m_hWnd);
    EXPECT_EQ(CRect(first.rcItem), CRect(0, 0, 60, 30));
    EXPECT_EQ(first.itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(host_.parent_draws, 0);
    EXPECT_EQ(PixelOf(button, 30, 15), RGB(0, 160, 0));

    // Pushing redraws with the selected state.
    button.draws.clear();
    button.SetState(TRUE);
    button.UpdateWindow();
    Pump();
    ASSERT_FALSE(button.draws.empty());
    EXPECT_TRUE(button.draws.back().itemState & ODS_SELECTED);
}

TEST_F(ControlClassesTest, OwnerDrawMessagesOfWindowsWithoutAnObjectStayWithTheParent) {
    // A plain window of the Button class has no object: the parent draws it.
    HWND raw = ::CreateWindowEx(
        0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 20, host_.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstId)), nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    ::InvalidateRect(raw, nullptr, TRUE);
    ::UpdateWindow(raw);
    Pump();
    EXPECT_GT(host_.parent_draws, 0);
    ::DestroyWindow(raw);
}

// ---- Static
// ---------------------------------------------------------------------------------------

class TallyStatic : public CStatic {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { draws.push_back(*dis); }
};

TEST_F(ControlClassesTest, StaticImagesAndOwnerDraw) {
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_VISIBLE | SS_BITMAP, Box(5, 5, 40, 40), &host_, kFirstId));
    CBitmap first, second;
    ASSERT_TRUE(first.CreateBitmap(8, 8, 1, 32, nullptr));
    ASSERT_TRUE(second.CreateBitmap(8, 8, 1, 32, nullptr));
    auto hFirst = static_cast<HBITMAP>(first.GetSafeHandle());
    auto hSecond = static_cast<HBITMAP>(second.GetSafeHandle());
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.SetBitmap(hFirst), nullptr);
    EXPECT_EQ(picture.GetBitmap(), hFirst);
    EXPECT_EQ(picture.SetBitmap(hSecond), hFirst);
    EXPECT_EQ(picture.GetBitmap(), hSecond);
    picture.DestroyWindow();

    TallyStatic drawn;
    ASSERT_TRUE(
        drawn.Create("text", WS_VISIBLE | SS_OWNERDRAW, Box(60, 5, 50, 20), &host_, kFirstId + 1));
    drawn.Invalidate();
    drawn.UpdateWindow();
    Pump();
    ASSERT_FALSE(drawn.draws.empty());
    EXPECT_EQ(drawn.draws.back().CtlType, ODT_STATIC);
    EXPECT_EQ(drawn.draws.back().hwndItem, drawn.m_hWnd);
    EXPECT_EQ(CRect(drawn.draws.back().rcItem), CRect(0, 0, 50, 20));
    EXPECT_EQ(host_.parent_draws, 0);
}

// ---- List box
// -------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, ListBoxItemMembers) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS, Box(5, 5, 150, 120), &host_,
                            kFirstId));
    EXPECT_EQ(list.AddString("pear"), 0);
    EXPECT_EQ(list.AddString("apple"), 1);
    EXPECT_EQ(list.AddString("plum"), 2);
    EXPECT_EQ(list.InsertString(1, "fig"), 1);
    EXPECT_EQ(list.InsertString(-1, "kiwi"), 4);
    EXPECT_EQ(list.GetCount(), 5);

    const char* expected[] = {"pear", "fig", "apple", "plum", "kiwi"};
    for (int i = 0; i < 5; ++i) {
        CString text;
        list.GetText(i, text);
        EXPECT_EQ(text, expected[i]);
        EXPECT_EQ(list.GetTextLen(i), static_cast<int>(std::strlen(expected[i])));
        char buffer[16] = {};
        EXPECT_EQ(list.GetText(i, buffer), static_cast<int>(std::strlen(expected[i])));
        EXPECT_STREQ(buffer, expected[i]);
    }

    struct FindCase {
        const char* name;
        std::function<int()> call;
        int result;
    };
    const std::vector<FindCase> finds = {
        {"prefix from the top", [&] { return list.FindString(-1, "pl"); }, 3},
        {"prefix ignores case", [&] { return list.FindString(-1, "AP"); }, 2},
        {"prefix after a start wraps", [&] { return list.FindString(3, "pe"); }, 0},
        {"prefix not found", [&] { return list.FindString(-1, "z"); }, LB_ERR},
        {"exact ignores case", [&] { return list.FindStringExact(-1, "PEAR"); }, 0},
        {"exact refuses a prefix", [&] { return list.FindStringExact(-1, "pe"); }, LB_ERR},
    };
    for (const FindCase& c : finds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
    }

    EXPECT_EQ(list.SelectString(-1, "ki"), 4);
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);  // clearing the selection answers LB_ERR, as documented
    EXPECT_EQ(list.GetCurSel(), LB_ERR);

    int payload = 0;
    EXPECT_NE(list.SetItemData(0, 0xBEEF), LB_ERR);
    EXPECT_EQ(list.GetItemData(0), 0xBEEFu);
    EXPECT_NE(list.SetItemDataPtr(2, &payload), LB_ERR);
    EXPECT_EQ(list.GetItemDataPtr(2), &payload);

    EXPECT_EQ(list.DeleteString(1), 4);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, "apple");
    EXPECT_EQ(list.GetItemDataPtr(1), &payload) << "the data moves with its item";
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ControlClassesTest, ListBoxErrorsPassThrough) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS, Box(5, 5, 150, 120), &host_, kFirstId));
    list.AddString("only");
    char buffer[16];
    CRect rect;
    struct Case {
        const char* name;
        std::function<LRESULT()> call;
    };
    const std::vector<Case> cases = {
        {"GetText of a missing item", [&] { return list.GetText(3, buffer); }},
        {"GetText into no buffer", [&] { return list.GetText(0, nullptr); }},
        {"GetTextLen", [&] { return list.GetTextLen(3); }},
        {"SetCurSel", [&] { return list.SetCurSel(3); }},
        {"DeleteString", [&] { return list.DeleteString(3); }},
        {"InsertString past the end", [&] { return list.InsertString(5, "x"); }},
        {"GetItemData", [&] { return static_cast<LRESULT>(list.GetItemData(3)); }},
        {"SetItemData", [&] { return list.SetItemData(3, 1); }},
        {"GetItemRect", [&] { return list.GetItemRect(3, &rect); }},
        {"GetItemRect into no rectangle", [&] { return list.GetItemRect(0, nullptr); }},
        {"SelectString without a match", [&] { return list.SelectString(-1, "zzz"); }},
        {"SetSel on a single-selection list", [&] { return list.SetSel(0); }},
        {"Dir without a pattern", [&] { return list.Dir(0, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), LB_ERR);
    }
    CString text = "stale";
    list.GetText(3, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetSelItems(4, nullptr), 0);
}

TEST_F(ControlClassesTest, ListBoxMultipleSelection) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_EXTENDEDSEL, Box(5, 5, 150, 120),
                            &host_, kFirstId));
    for (const char* s : {"a", "b", "c", "d", "e"}) list.AddString(s);
    EXPECT_EQ(list.SetSel(0), 0);
    EXPECT_EQ(list.SetSel(3), 0);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.GetSel(2), 0);
    int items[8] = {};
    ASSERT_EQ(list.GetSelItems(8, items), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 3);
    items[1] = -7;
    EXPECT_EQ(list.GetSelItems(1, items), 1);
    EXPECT_EQ(items[1], -7) << "never more than the room given";

    EXPECT_EQ(list.SetSel(-1, FALSE), 0);
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(list.SelItemRange(TRUE, 1, 3), 0);
    EXPECT_EQ(list.GetSelCount(), 3);
    ASSERT_EQ(list.GetSelItems(8, items), 3);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[2], 3);

    list.SetAnchorIndex(2);
    EXPECT_EQ(list.GetAnchorIndex(), 2);
    EXPECT_EQ(list.SetCaretIndex(4), 0);
    EXPECT_EQ(list.GetCaretIndex(), 4);
}

TEST_F(ControlClassesTest, ListBoxGeometry) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, Box(5, 5, 150, 100),
                            &host_, kFirstId));
    for (int i = 0; i < 20; ++i) list.AddString(("item " + std::to_string(i)).c_str());
    int height = list.GetItemHeight(0);
    ASSERT_GT(height, 0);

    CRect rect;
    ASSERT_NE(list.GetItemRect(2, &rect), LB_ERR);
    EXPECT_EQ(rect.top, 2 * height);
    EXPECT_EQ(rect.Height(), height);

    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(10, rect.top + height / 2), outside), 2u);
    EXPECT_FALSE(outside);

    EXPECT_EQ(list.SetTopIndex(5), 0);
    EXPECT_EQ(list.GetTopIndex(), 5);
    ASSERT_NE(list.GetItemRect(6, &rect), LB_ERR);
    EXPECT_EQ(rect.top, height) << "item rectangles follow the scrolling";
    EXPECT_EQ(list.ItemFromPoint(CPoint(10, height / 2), outside), 5u);
    EXPECT_EQ(list.SetTopIndex(50), LB_ERR);

    // A short list: a point below the last item is outside, nearest the last item.
    list.ResetContent();
    list.AddString("x");
    list.AddString("y");
    EXPECT_EQ(list.ItemFromPoint(CPoint(10, 90), outside), 1u);
    EXPECT_TRUE(outside);

    EXPECT_NE(list.SetItemHeight(0, 30), LB_ERR);
    EXPECT_EQ(list.GetItemHeight(0), 30);
    EXPECT_EQ(list.SetItemHeight(0, 300), LB_ERR);
}

// An owner-drawn list: items 18 pixels high, each drawn in a colour taken from its data.
class SwatchList : public CListBox {
public:
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->CtlType);
        mis->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        if (dis->itemID == static_cast<UINT>(-1)) return;
        drawn.push_back(dis->itemID);
        CDC* dc = CDC::FromHandle(dis->hDC);
        CBrush brush(static_cast<COLORREF>(dis->itemData));
        dc->FillRect(&dis->rcItem, &brush);
    }
};

TEST_F(ControlClassesTest, OwnerDrawListBoxMeasuresAndDrawsThroughItsObject) {
    SwatchList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            Box(10, 10, 120, 100), &host_, kFirstId));
    ASSERT_FALSE(list.measured.empty());
    EXPECT_EQ(list.measured.front(), ODT_LISTBOX);
    EXPECT_EQ(host_.parent_measures, 0);
    EXPECT_EQ(list.GetItemHeight(0), 18);

    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 150, 0)};
    for (COLORREF c : colours) list.SetItemData(list.AddString("x"), c);
    list.Invalidate();
    list.UpdateWindow();
    Pump();
    ASSERT_EQ(list.drawn.size() >= 3, true);
    EXPECT_EQ(host_.parent_draws, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        ASSERT_NE(list.GetItemRect(i, &rect), LB_ERR);
        EXPECT_EQ(rect.Height(), 18);
        EXPECT_EQ(PixelOf(list, 60, rect.top + 9), colours[i]);
    }
}

TEST_F(ControlClassesTest, ListWithoutStringsTakesTheTextArgumentAsItemData) {
    SwatchList list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, Box(10, 10, 120, 100), &host_, kFirstId));
    const auto first = reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(0x1234));
    EXPECT_EQ(list.AddString(first), 0);
    EXPECT_EQ(list.AddString(nullptr), 1);
    EXPECT_EQ(list.InsertString(0, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(7))), 0);
    EXPECT_EQ(list.GetItemData(0), 7u);
    EXPECT_EQ(list.GetItemData(1), 0x1234u);
    EXPECT_EQ(list.GetItemData(2), 0u) << "a null item is data 0";
    EXPECT_EQ(list.FindStringExact(-1, first), 1);
    EXPECT_EQ(list.FindString(-1, nullptr), 2);

    // A list with strings takes a null text as an empty item.
    CListBox strings;
    ASSERT_TRUE(
        strings.Create(WS_VISIBLE | LBS_HASSTRINGS, Box(200, 10, 120, 100), &host_, kFirstId + 1));
    EXPECT_EQ(strings.AddString(nullptr), 0);
    EXPECT_EQ(strings.GetTextLen(0), 0);
}

// An owner-drawn list without strings, sorted by its numbers, that keeps the data of the items
// it was told to delete.
template <typename Base>
class NumberList : public Base {
public:
    std::vector<ULONG_PTR> deleted;
    std::vector<UINT> compared_types;
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        compared_types.push_back(cis->CtlType);
        if (cis->itemData1 == cis->itemData2) return 0;
        return cis->itemData1 < cis->itemData2 ? -1 : 1;
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { deleted.push_back(dis->itemData); }
};

LPCSTR AsData(ULONG_PTR value) { return reinterpret_cast<LPCSTR>(value); }

template <typename List>
std::vector<ULONG_PTR> DataOf(const List& list) {
    std::vector<ULONG_PTR> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetItemData(i));
    return out;
}

TEST_F(ControlClassesTest, SortedOwnerDrawListOrdersAndDeletesThroughItsObject) {
    struct Case {
        const char* name;
        std::vector<ULONG_PTR> added;
        std::vector<ULONG_PTR> order;
    };
    const Case cases[] = {
        {"reversed", {5, 3, 1}, {1, 3, 5}},
        {"mixed with equal items", {4, 9, 4, 1}, {1, 4, 4, 9}},
        {"already sorted", {1, 2, 3}, {1, 2, 3}},
        {"one item", {8}, {8}},
    };
    UINT id = kFirstId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberList<CListBox> list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(10, 10, 120, 100),
                                &host_, id++));
        for (ULONG_PTR v : c.added) EXPECT_NE(list.AddString(AsData(v)), LB_ERR);
        EXPECT_EQ(DataOf(list), c.order);
        if (c.added.size() > 1) {
            ASSERT_FALSE(list.compared_types.empty());
            EXPECT_EQ(list.compared_types.front(), ODT_LISTBOX);
        }
        list.DestroyWindow();
        std::vector<ULONG_PTR> deleted = list.deleted;
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, c.order) << "each item is deleted once when the list goes";
    }
    EXPECT_EQ(host_.parent_deletes, 0);

    // InsertString keeps its position; DeleteString and ResetContent tell about each item.
    NumberList<CListBox> list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(10, 10, 120, 100), &host_, id));
    for (ULONG_PTR v : {30, 10, 20}) list.AddString(AsData(v));
    EXPECT_EQ(list.InsertString(0, AsData(99)), 0);
    EXPECT_EQ(DataOf(list), (std::vector<ULONG_PTR>{99, 10, 20, 30}));
    EXPECT_EQ(list.DeleteString(2), 3);
    EXPECT_EQ(list.deleted, std::vector<ULONG_PTR>{20});
    list.ResetContent();
    EXPECT_EQ(list.deleted, (std::vector<ULONG_PTR>{20, 99, 10, 30}));
    list.deleted.clear();
    list.DestroyWindow();
    EXPECT_TRUE(list.deleted.empty());
}

TEST_F(ControlClassesTest, ListBoxColumnsExtentStorageAndTabStops) {
    CListBox columns;
    ASSERT_TRUE(columns.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT,
                               Box(10, 10, 300, 60), &host_, kFirstId));
    for (int i = 0; i < 12; ++i) columns.AddString(("c" + std::to_string(i)).c_str());
    columns.SetColumnWidth(90);
    CRect first, next;
    ASSERT_NE(columns.GetItemRect(0, &first), LB_ERR);
    EXPECT_EQ(first.Width(), 90);
    int per_column = 60 / columns.GetItemHeight(0);
    ASSERT_NE(columns.GetItemRect(per_column, &next), LB_ERR);
    EXPECT_EQ(next.left, 90) << "the next column starts one column width further";
    EXPECT_EQ(next.top, 0);

    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_HSCROLL,
                            Box(10, 80, 200, 80), &host_, kFirstId + 1));
    EXPECT_EQ(list.GetHorizontalExtent(), 0);
    list.SetHorizontalExtent(640);
    EXPECT_EQ(list.GetHorizontalExtent(), 640);
    EXPECT_GE(list.InitStorage(100, 1000), 100);
    EXPECT_EQ(list.InitStorage(-1, 0), LB_ERRSPACE);

    int stops[2] = {16, 64};
    EXPECT_TRUE(list.SetTabStops(2, stops));
    EXPECT_TRUE(list.SetTabStops(24));
    list.SetTabStops();
    EXPECT_FALSE(list.SetTabStops(2, nullptr));
    EXPECT_FALSE(list.SetTabStops(-3, stops));
}

TEST_F(ControlClassesTest, ListAndComboDirListAFolder) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("tarvex-ctrl-dir-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"beta.txt", "alpha.txt", "notes.log"})
        std::ofstream(folder / name) << "x";
    struct Removal {
        fs::path path;
        ~Removal() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removal{folder};
    std::string pattern = (folder / "*.txt").string();

    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_SORT, Box(10, 10, 200, 100), &host_,
                            kFirstId));
    EXPECT_EQ(list.Dir(DDL_READWRITE, pattern.c_str()), 1);
    ASSERT_EQ(list.GetCount(), 2);
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, "alpha.txt");
    list.GetText(1, text);
    EXPECT_EQ(text, "beta.txt");

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                             Box(220, 10, 200, 100), &host_, kFirstId + 1));
    EXPECT_GE(combo.Dir(DDL_READWRITE, (folder / "*.log").string().c_str()), 0);
    ASSERT_EQ(combo.GetCount(), 1);
    combo.GetLBText(0, text);
    EXPECT_EQ(text, "notes.log");

    EXPECT_EQ(list.Dir(DDL_READWRITE, (folder / "missing" / "*.txt").string().c_str()), LB_ERR);
}

// ---- Combo box
// ------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, ComboBoxItemMembersAndErrors) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, Box(5, 5, 150, 150), &host_, kFirstId));
    EXPECT_EQ(combo.AddString("red"), 0);
    EXPECT_EQ(combo.AddString("green"), 1);
    EXPECT_EQ(combo.InsertString(0, "blue"), 0);
    EXPECT_EQ(combo.GetCount(), 3);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(text, "green");
    EXPECT_EQ(combo.GetLBTextLen(0), 4);
    char buffer[16] = {};
    EXPECT_EQ(combo.GetLBText(1, buffer), 3);
    EXPECT_STREQ(buffer, "red");

    EXPECT_EQ(combo.FindString(-1, "GR"), 2);
    EXPECT_EQ(combo.FindStringExact(-1, "Red"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "re"), CB_ERR);
    EXPECT_EQ(combo.SelectString(-1, "bl"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(Text(combo), "blue");
    EXPECT_EQ(combo.SetCurSel(2), 2);
    EXPECT_EQ(Text(combo), "green");

    int payload = 0;
    EXPECT_NE(combo.SetItemDataPtr(1, &payload), CB_ERR);
    EXPECT_EQ(combo.GetItemDataPtr(1), &payload);
    EXPECT_NE(combo.SetItemData(0, 77), CB_ERR);
    EXPECT_EQ(combo.GetItemData(0), 77u);

    struct Case {
        const char* name;
        std::function<LRESULT()> call;
    };
    const std::vector<Case> errors = {
        {"GetLBText", [&] { return combo.GetLBText(9, buffer); }},
        {"GetLBText into no buffer", [&] { return combo.GetLBText(0, nullptr); }},
        {"GetLBTextLen", [&] { return combo.GetLBTextLen(9); }},
        {"SetCurSel", [&] { return combo.SetCurSel(9); }},
        {"DeleteString", [&] { return combo.DeleteString(9); }},
        {"GetItemData", [&] { return static_cast<LRESULT>(combo.GetItemData(9)); }},
        {"SetItemData", [&] { return combo.SetItemData(9, 1); }},
        {"SelectString without a match", [&] { return combo.SelectString(-1, "zzz"); }},
        {"Dir without a pattern", [&] { return combo.Dir(0, nullptr); }},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), CB_ERR);
    }
    text = "stale";
    combo.GetLBText(9, text);
    EXPECT_TRUE(text.IsEmpty());

    EXPECT_EQ(combo.DeleteString(0), 2);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlClassesTest, ComboBoxEditFieldAndDropDown) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, Box(5, 5, 150, 150), &host_, kFirstId));
    combo.AddString("alpha");
    combo.AddString("beta");
    combo.SetWindowText("hello");
    EXPECT_TRUE(combo.SetEditSel(1, 4));
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 4)));
    EXPECT_TRUE(combo.LimitText(3));

    EXPECT_FALSE(combo.GetDroppedState());
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    CRect window;
    combo.GetWindowRect(&window);
    EXPECT_EQ(dropped.left, window.left);
    EXPECT_GT(dropped.Height(), window.Height()) << "the rectangle takes in the open list";
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.GetDroppedControlRect(nullptr);  // ignored

    int field = combo.GetItemHeight(-1);
    EXPECT_GT(field, 0);
    EXPECT_NE(combo.SetItemHeight(-1, static_cast<UINT>(field + 4)), CB_ERR);
    EXPECT_EQ(combo.GetItemHeight(-1), field + 4);
    EXPECT_EQ(combo.SetItemHeight(0, 0), CB_ERR);

    // A drop-down list has no edit field.
    CComboBox list_only;
    ASSERT_TRUE(list_only.Create(WS_VISIBLE | CBS_DROPDOWNLIST, Box(200, 5, 150, 150), &host_,
                                 kFirstId + 1));
    EXPECT_EQ(list_only.GetEditSel(), static_cast<DWORD>(CB_ERR));
    EXPECT_FALSE(list_only.SetEditSel(0, 1));
    EXPECT_FALSE(list_only.LimitText(4));
}

TEST_F(ControlClassesTest, ComboBoxListSettingsAndInfo) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, Box(5, 5, 150, 120), &host_,
                             kFirstId));
    for (int i = 0; i < 30; ++i) combo.AddString(("entry " + std::to_string(i)).c_str());

    EXPECT_FALSE(combo.GetExtendedUI());
    EXPECT_EQ(combo.SetExtendedUI(), CB_OKAY);
    EXPECT_TRUE(combo.GetExtendedUI());
    EXPECT_EQ(combo.SetExtendedUI(FALSE), CB_OKAY);
    EXPECT_FALSE(combo.GetExtendedUI());

    EXPECT_EQ(combo.GetDroppedWidth(), 150) << "never narrower than the combo box";
    EXPECT_EQ(combo.SetDroppedWidth(260), 260);
    EXPECT_EQ(combo.GetDroppedWidth(), 260);
    EXPECT_EQ(combo.SetDroppedWidth(static_cast<UINT>(-5)), CB_ERR);
    COMBOBOXINFO parts{};
    ASSERT_TRUE(combo.GetComboBoxInfo(&parts));
    combo.ShowDropDown();
    CRect dropped;
    ::GetWindowRect(parts.hwndList, &dropped);
    EXPECT_EQ(dropped.Width(), 260) << "the open list takes the dropped width";
    combo.ShowDropDown(FALSE);

    EXPECT_EQ(combo.SetTopIndex(10), CB_OKAY);
    EXPECT_EQ(combo.GetTopIndex(), 10);
    EXPECT_EQ(combo.SetTopIndex(99), CB_ERR);
    combo.SetHorizontalExtent(400);
    EXPECT_EQ(combo.GetHorizontalExtent(), 400u);
    EXPECT_GE(combo.InitStorage(50, 0), 50);
    EXPECT_EQ(combo.InitStorage(-2, 0), CB_ERRSPACE);

    COMBOBOXINFO info{};
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    EXPECT_EQ(info.cbSize, sizeof(COMBOBOXINFO));
    EXPECT_EQ(info.hwndCombo, combo.m_hWnd);
    ASSERT_NE(info.hwndItem, nullptr);
    EXPECT_EQ(::GetParent(info.hwndItem), combo.m_hWnd)
        << "the edit field is the combo box's child";
    EXPECT_NE(info.hwndList, nullptr);
    EXPECT_FALSE(CRect(info.rcButton).IsRectEmpty());
    EXPECT_FALSE(combo.GetComboBoxInfo(nullptr));
}

// An owner-drawn combo box that keeps what it was asked to draw.
class TallyCombo : public NumberList<CComboBox> {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<UINT> measured;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { draws.push_back(*dis); }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->itemID);
        mis->itemHeight = 20;
    }
};

TEST_F(ControlClassesTest, OwnerDrawComboBoxDrawsMeasuresSortsAndDeletesThroughItsObject) {
    TallyCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                             Box(10, 10, 150, 200), &host_, kFirstId));
    EXPECT_FALSE(combo.measured.empty());
    EXPECT_EQ(host_.parent_measures, 0);
    for (ULONG_PTR v : {7, 2, 5}) combo.AddString(AsData(v));
    EXPECT_EQ(DataOf(combo), (std::vector<ULONG_PTR>{2, 5, 7}));
    ASSERT_FALSE(combo.compared_types.empty());
    EXPECT_EQ(combo.compared_types.front(), ODT_COMBOBOX);

    // The face shows the selection.
    combo.SetCurSel(1);
    combo.draws.clear();
    combo.Invalidate();
    combo.UpdateWindow();
    Pump();
    ASSERT_FALSE(combo.draws.empty());
    EXPECT_EQ(combo.draws.back().itemID, 1u);
    EXPECT_EQ(combo.draws.back().itemData, 5u);
    EXPECT_TRUE(combo.draws.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(combo.draws.back().hwndItem, combo.m_hWnd);

    // The open list draws its items through the combo box's object too.
    combo.draws.clear();
    combo.ShowDropDown();
    Pump();
    std::vector<UINT> listed;
    for (const DRAWITEMSTRUCT& d : combo.draws)
        if (!(d.itemState & ODS_COMBOBOXEDIT)) listed.push_back(d.itemID);
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    EXPECT_EQ(listed, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(host_.parent_draws, 0);
    combo.ShowDropDown(FALSE);

    combo.ResetContent();
    EXPECT_EQ(combo.deleted, (std::vector<ULONG_PTR>{2, 5, 7}));
    EXPECT_EQ(host_.parent_deletes, 0);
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
    list.SetItemData(list.AddString("x"), RGB(0, 0, 200));
    NumberList<CListBox> sorted;
    ASSERT_TRUE(sorted.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(240, 10, 100, 100),
                              &parent, kFirstId + 2));
    for (ULONG_PTR v : {3, 1, 2}) sorted.AddString(AsData(v));
    TallyCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                             Box(360, 10, 120, 150), &parent, kFirstId + 3));
    combo.SetCurSel(combo.AddString(AsData(9)));
    parent.Invalidate();
    parent.UpdateWindow();
    Pump();

    EXPECT_FALSE(button.draws.empty());
    EXPECT_EQ(PixelOf(button, 30, 15), RGB(0, 160, 0));
    EXPECT_FALSE(list.measured.empty());
    EXPECT_EQ(list.GetItemHeight(0), 18);
    ASSERT_FALSE(list.drawn.empty());
    EXPECT_EQ(std::count(list.drawn.begin(), list.drawn.end(), 0u),
              static_cast<std::ptrdiff_t>(list.drawn.size()));
    EXPECT_EQ(PixelOf(list, 60, 9), RGB(0, 0, 200));
    EXPECT_EQ(DataOf(sorted), (std::vector<ULONG_PTR>{1, 2, 3}));
    EXPECT_FALSE(combo.measured.empty());
    ASSERT_FALSE(combo.draws.empty());
    EXPECT_EQ(combo.draws.back().itemData, 9u);
    sorted.ResetContent();
    EXPECT_EQ(sorted.deleted.size(), 3u);
    parent.DestroyWindow();
}

// ---- Header
// ---------------------------------------------------------------------------------------

HDITEM Column(const char* text, int width) {
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<LPSTR>(text);
    item.cxy = width;
    item.fmt = HDF_LEFT | HDF_STRING;
    return item;
}

TEST_F(ControlClassesTest, HeaderItemsGeometryAndOrder) {
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, Box(0, 0, 400, 24), &host_, kFirstId));
    HDITEM name = Column("Name", 100), size = Column("Size", 60), kind = Column("Kind", 80);
    EXPECT_EQ(header.InsertItem(0, &name), 0);
    EXPECT_EQ(header.InsertItem(1, &size), 1);
    EXPECT_EQ(header.InsertItem(1, &kind), 1);
    EXPECT_EQ(header.GetItemCount(), 3);

    char text[32] = {};
    HDITEM got{};
    got.mask = HDI_TEXT | HDI_WIDTH;
    got.pszText = text;
    got.cchTextMax = sizeof text;
    ASSERT_TRUE(header.GetItem(1, &got));
    EXPECT_STREQ(text, "Kind");
    EXPECT_EQ(got.cxy, 80);

    HDITEM wider{};
    wider.mask = HDI_WIDTH;
    wider.cxy = 120;
    ASSERT_TRUE(header.SetItem(0, &wider));
    CRect rect;
    ASSERT_TRUE(header.GetItemRect(0, &rect));
    EXPECT_EQ(rect.Width(), 120);
    ASSERT_TRUE(header.GetItemRect(1, &rect));
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.right, 200);

    HDHITTESTINFO hit{};
    hit.pt = CPoint(150, 10);
    EXPECT_EQ(header.HitTest(&hit), 1);
    EXPECT_TRUE(hit.flags & HHT_ONHEADER);
    hit.pt = CPoint(390, 10);
    EXPECT_EQ(header.HitTest(&hit), -1);
    EXPECT_EQ(header.HitTest(nullptr), -1);

    int order[3] = {};
    ASSERT_TRUE(header.GetOrderArray(order));
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[2], 2);
    int reversed[3] = {2, 1, 0};
    ASSERT_TRUE(header.SetOrderArray(3, reversed));
    ASSERT_TRUE(header.GetOrderArray(order, 3));
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[2], 0);
    EXPECT_EQ(header.OrderToIndex(0), 2);

    EXPECT_TRUE(header.DeleteItem(2));
    EXPECT_EQ(header.GetItemCount(), 2);
}

TEST_F(ControlClassesTest, HeaderLayoutAndErrors) {
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, Box(0, 0, 300, 24), &host_, kFirstId));
    HDITEM item = Column("A", 50);
    header.InsertItem(0, &item);

    CRect area(0, 0, 300, 200);
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    ASSERT_TRUE(header.Layout(&layout));
    EXPECT_GT(pos.cy, 0);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(area.top, pos.cy) << "the header's height is taken off the top";
    HDLAYOUT empty{nullptr, nullptr};
    EXPECT_FALSE(header.Layout(&empty));
    EXPECT_FALSE(header.Layout(nullptr));

    HDITEM got{};
    got.mask = HDI_WIDTH;
    CRect rect;
    int order[4];
    EXPECT_FALSE(header.GetItem(5, &got));
    EXPECT_FALSE(header.GetItem(0, nullptr));
    EXPECT_FALSE(header.SetItem(5, &got));
    EXPECT_FALSE(header.GetItemRect(5, &rect));
    EXPECT_FALSE(header.GetItemRect(0, nullptr));
    EXPECT_FALSE(header.DeleteItem(5));
    EXPECT_EQ(header.InsertItem(0, nullptr), -1);
    EXPECT_FALSE(header.GetOrderArray(nullptr));
    EXPECT_FALSE(header.GetOrderArray(order, 0)) << "no room for the items";
    EXPECT_FALSE(header.SetOrderArray(-1, order));
    EXPECT_EQ(header.GetItemCount(), 1);
}

TEST_F(ControlClassesTest, HeaderAndTabImageLists) {
    CImageList first, second;
    ASSERT_TRUE(first.Create(16, 16, ILC_COLOR32, 2, 2));
    ASSERT_TRUE(second.Create(16, 16, ILC_COLOR32, 2, 2));
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE, Box(0, 0, 300, 24), &host_, kFirstId));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, Box(0, 40, 300, 100), &host_, kFirstId + 1));

    EXPECT_EQ(header.GetImageList(), nullptr);
    EXPECT_EQ(header.SetImageList(&first), nullptr);
    EXPECT_EQ(header.GetImageList(), &first);
    EXPECT_EQ(header.SetImageList(&second), &first);
    EXPECT_EQ(header.SetImageList(static_cast<HIMAGELIST>(nullptr)), second.GetSafeHandle());
    EXPECT_EQ(header.GetImageList(), nullptr);

    EXPECT_EQ(tabs.GetImageList(), nullptr);
    EXPECT_EQ(tabs.SetImageList(&first), nullptr);
    EXPECT_EQ(tabs.GetImageList(), &first);
    EXPECT_EQ(tabs.SetImageList(second.GetSafeHandle()), first.GetSafeHandle());
    EXPECT_EQ(tabs.SetImageList(static_cast<CImageList*>(nullptr)), &second);
    EXPECT_EQ(tabs.GetImageList(), nullptr);
}

class TallyHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
};

TEST_F(ControlClassesTest, HeaderDrawItemIsReachedByReflection) {
    TallyHeader header;
    ASSERT_TRUE(header.Create(WS_VISIBLE, Box(0, 0, 300, 24), &host_, kFirstId));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = 100;  // a header item
    dis.CtlID = kFirstId;
    dis.itemID = 2;
    dis.hwndItem = header.m_hWnd;
    EXPECT_EQ(host_.SendMessage(WM_DRAWITEM, kFirstId, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(header.drawn, std::vector<UINT>{2});
    EXPECT_EQ(host_.parent_draws, 0);
}

// ---- Tab control
// ----------------------------------------------------------------------------------

TEST_F(ControlClassesTest, TabItemsSelectionAndGeometry) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, Box(10, 10, 400, 200), &host_, kFirstId));
    EXPECT_EQ(tabs.InsertItem(0, "General"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Network", 3), 1);
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Alarms", 0, 42), 1);
    EXPECT_EQ(tabs.InsertItem(9, "Last"), 3) << "a position past the end appends";
    EXPECT_EQ(tabs.GetItemCount(), 4);

    char text[32] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(text, "Alarms");
    EXPECT_EQ(item.lParam, 42);
    TCITEM rename{};
    rename.mask = TCIF_TEXT;
    rename.pszText = const_cast<LPSTR>("Alerts");
    ASSERT_TRUE(tabs.SetItem(1, &rename));
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(text, "Alerts");

    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(tabs.SetCurSel(9), -1);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    tabs.SetCurFocus(1);
    EXPECT_EQ(tabs.GetCurFocus(), 1);

    CRect first, second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_LE(first.right, second.left + 2);
    TCHITTESTINFO hit{};
    hit.pt = second.CenterPoint();
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    hit.pt = CPoint(390, 190);
    EXPECT_EQ(tabs.HitTest(&hit), -1);
    EXPECT_EQ(tabs.GetRowCount(), 1);

    // The display area of the window and back.
    CRect area(0, 0, 400, 200);
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, first.top);
    EXPECT_LT(area.Width(), 400);
    tabs.AdjustRect(TRUE, &area);
    EXPECT_EQ(area, CRect(0, 0, 400, 200));

    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_FALSE(tabs.DeleteItem(7));
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_FALSE(tabs.GetItem(0, &item));
    EXPECT_FALSE(tabs.GetItemRect(0, &first));
}

TEST_F(ControlClassesTest, TabFixedItemSize) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE | TCS_FIXEDWIDTH, Box(10, 10, 400, 200), &host_, kFirstId));
    tabs.InsertItem(0, "A");
    tabs.InsertItem(1, "Much longer caption");
    tabs.SetItemSize(CSize(90, 24));
    CSize previous = tabs.SetItemSize(CSize(70, 20));
    EXPECT_EQ(previous, CSize(90, 24));
    CRect first, second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_EQ(first.Width(), second.Width()) << "fixed width whatever the caption";
    EXPECT_EQ(tabs.InsertItem(0, static_cast<TCITEM*>(nullptr)), -1);
    EXPECT_EQ(tabs.HitTest(nullptr), -1);
}

// ---- Slider
// ---------------------------------------------------------------------------------------

TEST_F(ControlClassesTest, SliderRangePositionAndSizes) {
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, Box(10, 10, 300, 40), &host_, kFirstId));
    // Ranges wider than 16 bits.
    slider.SetRange(-5, 100000);
    int low = 0, high = 0;
    slider.GetRange(low, high);
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 100000);
    EXPECT_EQ(slider.GetRangeMin(), -5);
    EXPECT_EQ(slider.GetRangeMax(), 100000);

    struct PosCase {
        int set;
        int get;
    };
    for (PosCase c : {PosCase{70000, 70000}, PosCase{200000, 100000}, PosCase{-50, -5}}) {
        SCOPED_TRACE(c.set);
        slider.SetPos(c.set);
        EXPECT_EQ(slider.GetPos(), c.get);
    }
    slider.SetPos(70000);
    slider.SetRangeMax(50, TRUE);
    EXPECT_EQ(slider.GetPos(), 50) << "the position follows a narrowed range";
    slider.SetRangeMin(10);
    EXPECT_EQ(slider.GetRangeMin(), 10);

    int line = slider.GetLineSize();
    EXPECT_EQ(slider.SetLineSize(4), line);
    EXPECT_EQ(slider.GetLineSize(), 4);
    int page = slider.GetPageSize();
    EXPECT_EQ(slider.SetPageSize(9), page);
    EXPECT_EQ(slider.GetPageSize(), 9);

    CRect channel, thumb;
    slider.GetChannelRect(&channel);
    slider.GetThumbRect(&thumb);
    EXPECT_FALSE(channel.IsRectEmpty());
    EXPECT_FALSE(thumb.IsRectEmpty());
    EXPECT_GE(thumb.CenterPoint().x, channel.left);
    EXPECT_LE(thumb.CenterPoint().x, channel.right);
    slider.GetChannelRect(nullptr);
    slider.GetThumbRect(nullptr);
    EXPECT_GT(slider.GetThumbLength(), 0);
}

TEST_F(ControlClassesTest, SliderTicksSelectionAndBuddies) {
    CSliderCtrl slider;
    ASSERT_TRUE(
        slider.Create(WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS | TBS_ENABLESELRANGE | TBS_FIXEDLENGTH,
                      Box(100, 10, 300, 40), &host_, kFirstId));
    slider.SetRange(0, 10);
    slider.SetTicFreq(2);
    // Ticks at 2, 4, 6 and 8, and one at each end.
    EXPECT_EQ(slider.GetNumTics(), 6u);
    EXPECT_EQ(slider.GetTic(0), 2);
    EXPECT_EQ(slider.GetTic(3), 8);
    EXPECT_EQ(slider.GetTic(4), -1);
    ASSERT_NE(slider.GetTicArray(), nullptr);
    EXPECT_EQ(slider.GetTicArray()[1], 4u);
    CRect channel;
    slider.GetChannelRect(&channel);
    EXPECT_GT(slider.GetTicPos(0), channel.left);
    EXPECT_LT(slider.GetTicPos(0), slider.GetTicPos(1));
    slider.ClearTics();
    EXPECT_EQ(slider.GetNumTics(), 2u);
    EXPECT_EQ(slider.GetTicArray(), nullptr);
    EXPECT_TRUE(slider.SetTic(5));
    EXPECT_FALSE(slider.SetTic(50));
    EXPECT_EQ(slider.GetNumTics(), 3u);

    struct SelCase {
        int from, to;
        int start, end;
    };
    for (SelCase c : {SelCase{2, 7, 2, 7}, SelCase{-5, 70, 0, 10}}) {
        slider.SetSelection(c.from, c.to);
        int start = 0, end = 0;
        slider.GetSelection(start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    slider.ClearSel(TRUE);
    int start = 0, end = 0;
    slider.GetSelection(start, end);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);

    slider.SetThumbLength(30);
    EXPECT_EQ(slider.GetThumbLength(), 30);

    CStatic low, high;
    ASSERT_TRUE(low.Create("low", WS_VISIBLE, Box(0, 0, 30, 20), &host_, kFirstId + 1));
    ASSERT_TRUE(high.Create("high", WS_VISIBLE, Box(0, 0, 30, 20), &host_, kFirstId + 2));
    EXPECT_EQ(slider.SetBuddy(&low), nullptr);
    EXPECT_EQ(slider.SetBuddy(&high, FALSE), nullptr);
    EXPECT_EQ(slider.GetBuddy(), &low);
    EXPECT_EQ(slider.GetBuddy(FALSE), &high);
    CRect bar, left, right;
    slider.GetWindowRect(&bar);
    low.GetWindowRect(&left);
    high.GetWindowRect(&right);
    EXPECT_LE(left.right, bar.left) << "the left buddy sits before the slider";
    EXPECT_GE(right.left, bar.right) << "the right buddy sits after it";
    EXPECT_EQ(slider.SetBuddy(nullptr), &low);
    EXPECT_EQ(slider.GetBuddy(), nullptr);
}

// ---- Spin button
// ----------------------------------------------------------------------------------

TEST_F(ControlClassesTest, SpinRangesPositionsAndBuddy) {
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(10, 10, 80, 22), &host_, kFirstId));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, Box(90, 10, 16, 22),
                            &host_, kFirstId + 1));

    spin.SetRange(-10, 50);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -10);
    EXPECT_EQ(upper, 50);
    EXPECT_EQ(spin.GetRange(), static_cast<DWORD>(MAKELONG(50, static_cast<WORD>(-10))));

    spin.SetRange32(-1000, 250000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -1000);
    EXPECT_EQ(upper, 250000);

    EXPECT_EQ(spin.GetBuddy(), nullptr);
    EXPECT_EQ(spin.SetBuddy(&buddy), nullptr);
    EXPECT_EQ(spin.GetBuddy(), &buddy);

    spin.SetPos32(200000);
    BOOL error = TRUE;
    EXPECT_EQ(spin.GetPos32(&error), 200000);
    EXPECT_FALSE(error);
    EXPECT_EQ(Text(buddy), "200000") << "UDS_SETBUDDYINT shows the position in the buddy";
    EXPECT_EQ(spin.SetPos32(12), 200000);
    EXPECT_EQ(spin.SetPos(-7), 12);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(spin.GetPos())), -7);
    EXPECT_EQ(HIWORD(spin.GetPos()), 0);

    // A buddy text that is not a number is reported.
    buddy.SetWindowText("abc");
    spin.GetPos32(&error);
    EXPECT_TRUE(error);

    EXPECT_EQ(spin.GetBase(), 10u);
    EXPECT_EQ(spin.SetBase(16), 10);
    EXPECT_EQ(spin.GetBase(), 16u);
    EXPECT_EQ(spin.SetBase(7), 0);
    EXPECT_EQ(spin.GetBase(), 16u);

    UDACCEL steps[2] = {{0, 1}, {2, 10}};
    EXPECT_TRUE(spin.SetAccel(2, steps));
    UDACCEL got[4] = {};
    EXPECT_EQ(spin.GetAccel(4, got), 2u);
    EXPECT_EQ(got[1].nSec, 2u);
    EXPECT_EQ(got[1].nInc, 10u);
    EXPECT_FALSE(spin.SetAccel(0, steps));
    EXPECT_FALSE(spin.SetAccel(2, nullptr));
    EXPECT_EQ(spin.GetAccel(2, nullptr), 0u);
}

// ---- Progress bar
// ---------------------------------------------------------------------------------

TEST_F(ControlClassesTest, ProgressRangePositionStepAndColours) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, Box(10, 10, 200, 20), &host_, kFirstId));
    progress.SetRange32(0, 200000);
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 200000);
    progress.SetRange(5, 300);
    progress.GetRange(low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 300);

    struct Step {
        const char* name;
        std::function<int()> call;
        int returned;
        int pos;
    };
    const std::vector<Step> steps = {
        {"SetPos", [&] { return progress.SetPos(50); }, 5, 50},
        {"OffsetPos", [&] { return progress.OffsetPos(25); }, 50, 75},
        {"SetStep", [&] { return progress.SetStep(20); }, 10, 75},
        {"StepIt", [&] { return progress.StepIt(); }, 75, 95},
        {"SetPos past the end", [&] { return progress.SetPos(999); }, 95, 300},
        {"OffsetPos below the start", [&] { return progress.OffsetPos(-1000); }, 300, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.call(), s.returned);
        EXPECT_EQ(progress.GetPos(), s.pos);
    }

    EXPECT_EQ(progress.SetBarColor(RGB(0, 128, 0)), CLR_DEFAULT);
    EXPECT_EQ(progress.SetBarColor(RGB(200, 0, 0)), RGB(0, 128, 0));
    EXPECT_EQ(progress.SetBkColor(RGB(255, 255, 255)), CLR_DEFAULT);
    EXPECT_EQ(progress.SetBkColor(CLR_DEFAULT), RGB(255, 255, 255));
    EXPECT_EQ(progress.GetBarColor(), RGB(200, 0, 0));
    EXPECT_EQ(progress.GetBkColor(), CLR_DEFAULT);
    EXPECT_EQ(progress.GetStep(), 20);
    progress.SetPos(300);
    progress.UpdateWindow();
    Pump();
    EXPECT_EQ(PixelOf(progress, 100, 10), RGB(200, 0, 0));

    // The error state paints over the bar colour until the normal state is back.
    EXPECT_EQ(progress.SetState(static_cast<int>(PBST_ERROR)), static_cast<int>(PBST_NORMAL));
    EXPECT_EQ(progress.SetState(42), 0);
    EXPECT_EQ(progress.GetState(), static_cast<int>(PBST_ERROR));
    progress.UpdateWindow();
    Pump();
    EXPECT_NE(PixelOf(progress, 100, 10), RGB(200, 0, 0));
    EXPECT_EQ(progress.SetState(static_cast<int>(PBST_NORMAL)), static_cast<int>(PBST_ERROR));
    progress.UpdateWindow();
    Pump();
    EXPECT_EQ(PixelOf(progress, 100, 10), RGB(200, 0, 0));
}

// ---- Data exchange with a derived control
// ---------------------------------------------------------

constexpr int IDC_NUMBER = 300;

// An edit that takes digits only: other characters never reach the control.
class DigitsEdit : public CEdit {
public:
    std::string refused;

protected:
    void OnChar(UINT nChar, UINT, UINT) {
        if ((nChar >= '0' && nChar <= '9') || nChar < 0x20) {
            Default();
            return;
        }
        refused.push_back(static_cast<char>(nChar));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DigitsEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

class NumberDialog : public CDialog {
public:
    DigitsEdit m_number;
    int m_value = 42;
    int exchanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        ++exchanges;
        DDX_Control(pDX, IDC_NUMBER, m_number);
        DDX_Text(pDX, IDC_NUMBER, m_value);
    }
};

tarvex::res::DialogTemplate NumberTemplate() {
    tarvex::res::DialogTemplate t;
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
    dlg.m_number.SetSel(0, -1);
    Pump();
    display_.TypeText("7a1-b9");
    Pump();
    EXPECT_EQ(Text(dlg.m_number), "719");
    EXPECT_EQ(dlg.m_number.refused, "a-b");

    // The bound object's members reach the same control.
    EXPECT_EQ(dlg.m_number.LineLength(0), 3);
    dlg.m_number.SetSel(3, 3);
    dlg.m_number.ReplaceSel("0");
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
    EXPECT_EQ(dlg.m_value, 64);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_number.m_hWnd, nullptr) << "the control's end unbinds its object";
}

TEST_F(ControlClassesTest, DdxControlRefusesAControlBoundToAnotherObject) {
    NumberDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(NumberTemplate(), &host_));
    CEdit other;
    HWND control = dlg.m_number.UnsubclassWindow();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(other.SubclassWindow(control));
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_number.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(control), &other);
    other.UnsubclassWindow();
    dlg.DestroyWindow();
}

}  // namespace
