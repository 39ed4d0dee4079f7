// Colour, scroll and owner-draw requests between a parent and its controls: the control's
// reflected entries take them first, the parent's map gets what the control leaves, the window's
// own procedure the rest. Also the window-message entries that unpack their arguments, the
// default handlers, and CScrollBar over a live ScrollBar control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/owner_draw.h"
#include "platform/scroll_bar_object.h"
#include "platform/wnd.h"

namespace {

std::vector<std::string>& ReflectionLog() {
    static std::vector<std::string> log;
    return log;
}
void note(const std::string& s) { ReflectionLog().push_back(s); }
std::string num(long long v) { return std::to_string(v); }

HBRUSH const kChildBrush = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
HBRUSH const kParentBrush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));

class ParentWnd : public CWnd {
public:
    HBRUSH brush = kParentBrush;  // null: the default handling
    CWnd* ctl_wnd = nullptr;
    CScrollBar* bar = nullptr;

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        note("parent colour " + num(nCtlColor));
        ctl_wnd = pWnd;
        return brush ? brush : CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    void OnHScroll(UINT code, UINT pos, CScrollBar* pScrollBar) {
        note("parent hscroll " + num(code) + " " + num(static_cast<int>(pos)));
        bar = pScrollBar;
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar* pScrollBar) {
        note("parent vscroll " + num(code) + " " + num(static_cast<int>(pos)));
        bar = pScrollBar;
    }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT) { note("parent draw " + num(id)); }
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
        note("parent measure " + num(id));
        item->itemHeight = 11;
    }
    int OnCompareItem(int id, LPCOMPAREITEMSTRUCT) {
        note("parent compare " + num(id));
        return -1;
    }
    void OnDeleteItem(int id, LPDELETEITEMSTRUCT) { note("parent delete " + num(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
END_MESSAGE_MAP()

// A control object that takes every request itself.
class ReflectingWnd : public CWnd {
public:
    HBRUSH brush = kChildBrush;

protected:
    HBRUSH CtlColor(CDC*, UINT nCtlColor) {
        note("child colour " + num(nCtlColor));
        return brush;
    }
    void HScroll(UINT code, UINT pos) {
        note("child hscroll " + num(code) + " " + num(static_cast<int>(pos)));
    }
    void VScroll(UINT code, UINT pos) {
        note("child vscroll " + num(code) + " " + num(static_cast<int>(pos)));
    }
    void DrawItem(LPDRAWITEMSTRUCT) { note("child draw"); }
    void MeasureItem(LPMEASUREITEMSTRUCT item) {
        note("child measure");
        item->itemHeight = 22;
    }
    int CompareItem(LPCOMPAREITEMSTRUCT) {
        note("child compare");
        return 1;
    }
    void DeleteItem(LPDELETEITEMSTRUCT) { note("child delete"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingWnd, CWnd)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_HSCROLL_REFLECT()
ON_WM_VSCROLL_REFLECT()
ON_WM_DRAWITEM_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_COMPAREITEM_REFLECT()
ON_WM_DELETEITEM_REFLECT()
END_MESSAGE_MAP()

constexpr int kChildId = 77;

enum class Child { Reflecting, Plain, NoObject };

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        ReflectionLog().clear();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 100, 100, 300,
                                     200, nullptr, nullptr));
    }
    void TearDown() override {
        if (raw_child_) ::DestroyWindow(raw_child_);
        parent_.DestroyWindow();
        AfxDeleteTempMap();
        display_.PumpUntilIdle();
    }
    // The control the requests come from.
    HWND make_child(Child kind) {
        CRect r(10, 10, 60, 30);
        if (kind == Child::Reflecting) {
            EXPECT_TRUE(reflecting_.Create(nullptr, "child", WS_VISIBLE, r, &parent_, kChildId));
            return reflecting_.m_hWnd;
        }
        if (kind == Child::Plain) {
            EXPECT_TRUE(plain_.Create(nullptr, "child", WS_VISIBLE, r, &parent_, kChildId));
            return plain_.m_hWnd;
        }
        raw_child_ = ::CreateWindowEx(
            0, AfxDefaultWndClass(), "child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, parent_.m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId)), nullptr, nullptr);
        return raw_child_;
    }

    tarvex::display::HeadlessDisplay display_;
    ParentWnd parent_;
    ReflectingWnd reflecting_;
    CWnd plain_;
    HWND raw_child_ = nullptr;
};

struct Request {
    const char* name;
    UINT message;
    std::string parent_note;  // what the parent's entry logs
    std::string child_note;   // what the control's reflected entry logs
    LRESULT parent_result;
    LRESULT child_result;
};

// Sends one request of `message` from `child` to `parent`; `height` gets the measured height.
LRESULT send_request(HWND parent, HWND child, UINT message, UINT* height) {
    HDC dc = GetDC(child);
    LRESULT result = 0;
    switch (message) {
        case WM_CTLCOLOREDIT:
            result = SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(child));
            break;
        case WM_HSCROLL:
        case WM_VSCROLL:
            result = SendMessage(parent, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(-5)),
                                 reinterpret_cast<LPARAM>(child));
            break;
        case WM_DRAWITEM: {
            DRAWITEMSTRUCT item{ODT_LISTBOX, kChildId,       0, ODA_DRAWENTIRE, 0, child,
                                dc,          {0, 0, 10, 10}, 0};
            result = SendMessage(parent, message, kChildId, reinterpret_cast<LPARAM>(&item));
            break;
        }
        case WM_MEASUREITEM: {
            MEASUREITEMSTRUCT item{ODT_LISTBOX, kChildId, 0, 0, 0, 0};
            result = SendMessage(parent, message, kChildId, reinterpret_cast<LPARAM>(&item));
            *height = item.itemHeight;
            break;
        }
        case WM_COMPAREITEM: {
            COMPAREITEMSTRUCT item{ODT_LISTBOX, kChildId, child, 0, 1, 1, 2, 0};
            result = SendMessage(parent, message, kChildId, reinterpret_cast<LPARAM>(&item));
            break;
        }
        case WM_DELETEITEM: {
            DELETEITEMSTRUCT item{ODT_LISTBOX, kChildId, 3, child, 9};
            result = SendMessage(parent, message, kChildId, reinterpret_cast<LPARAM>(&item));
            break;
        }
        default:
            break;
    }
    ReleaseDC(child, dc);
    return result;
}

const Request kRequests[] = {
    {"colour", WM_CTLCOLOREDIT, "parent colour 1", "child colour 1",
     reinterpret_cast<LRESULT>(kParentBrush), reinterpret_cast<LRESULT>(kChildBrush)},
    {"hscroll", WM_HSCROLL, "parent hscroll 5 -5", "child hscroll 5 -5", 0, 0},
    {"vscroll", WM_VSCROLL, "parent vscroll 5 -5", "child vscroll 5 -5", 0, 0},
    {"draw", WM_DRAWITEM, "parent draw 77", "child draw", TRUE, TRUE},
    {"measure", WM_MEASUREITEM, "parent measure 77", "child measure", TRUE, TRUE},
    {"compare", WM_COMPAREITEM, "parent compare 77", "child compare", -1, 1},
    {"delete", WM_DELETEITEM, "parent delete 77", "child delete", TRUE, TRUE},
};

TEST_F(ReflectionTest, ControlWithReflectedEntriesTakesTheRequest) {
    HWND child = make_child(Child::Reflecting);
    for (const Request& r : kRequests) {
        SCOPED_TRACE(r.name);
        ReflectionLog().clear();
        UINT height = 0;
        EXPECT_EQ(send_request(parent_.m_hWnd, child, r.message, &height), r.child_result);
        EXPECT_EQ(ReflectionLog(), std::vector<std::string>{r.child_note});
        if (r.message == WM_MEASUREITEM) {
            EXPECT_EQ(height, 22u);
        }
    }
}

TEST_F(ReflectionTest, ParentGetsWhatNoControlEntryTakes) {
    for (Child kind : {Child::Plain, Child::NoObject}) {
        HWND child = make_child(kind);
        for (const Request& r : kRequests) {
            SCOPED_TRACE(testing::Message()
                         << r.name << (kind == Child::Plain ? " plain object" : " no object"));
            ReflectionLog().clear();
            UINT height = 0;
            EXPECT_EQ(send_request(parent_.m_hWnd, child, r.message, &height), r.parent_result);
            EXPECT_EQ(ReflectionLog(), std::vector<std::string>{r.parent_note});
            if (r.message == WM_MEASUREITEM) {
                EXPECT_EQ(height, 11u);
            }
        }
        if (kind == Child::Plain) plain_.DestroyWindow();
    }
}

TEST_F(ReflectionTest, ColourRequestsFallThroughToParentAndDefault) {
    HWND child = make_child(Child::Reflecting);
    // Every WM_CTLCOLOR* message with its code, to the control and to the parent.
    for (UINT code = CTLCOLOR_MSGBOX; code <= CTLCOLOR_STATIC; ++code) {
        SCOPED_TRACE(code);
        UINT message = WM_CTLCOLORMSGBOX + code;
        HDC dc = GetDC(child);
        ReflectionLog().clear();
        reflecting_.brush = nullptr;  // the control passes
        parent_.brush = kParentBrush;
        LRESULT r = SendMessage(parent_.m_hWnd, message, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(child));
        EXPECT_EQ(r, reinterpret_cast<LRESULT>(kParentBrush));
        EXPECT_EQ(ReflectionLog(), (std::vector<std::string>{"child colour " + num(code),
                                                             "parent colour " + num(code)}));
        EXPECT_EQ(parent_.ctl_wnd, &reflecting_);

        ReflectionLog().clear();
        parent_.brush = nullptr;  // the parent passes too: the system's colours
        r = SendMessage(parent_.m_hWnd, message, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(child));
        bool window_colour = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        EXPECT_EQ(r, reinterpret_cast<LRESULT>(
                         GetSysColorBrush(window_colour ? COLOR_WINDOW : COLOR_BTNFACE)));
        EXPECT_EQ(ReflectionLog().size(), 2u);
        ReleaseDC(child, dc);
    }
}

TEST_F(ReflectionTest, MenuOwnerDrawIsNotReflected) {
    HWND child = make_child(Child::Reflecting);
    DRAWITEMSTRUCT item{ODT_MENU, kChildId, 0, ODA_DRAWENTIRE, 0, child, nullptr, {0, 0, 1, 1}, 0};
    SendMessage(parent_.m_hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(ReflectionLog(), std::vector<std::string>{"parent draw 0"});
}

TEST_F(ReflectionTest, ScrollBarArgumentIsTheControlsObject) {
    class Bar : public CScrollBar {};
    Bar bound;
    ASSERT_TRUE(bound.Create(SBS_HORZ | WS_VISIBLE, CRect(10, 150, 210, 167), &parent_, 5));
    SendMessage(parent_.m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                reinterpret_cast<LPARAM>(bound.m_hWnd));
    EXPECT_EQ(parent_.bar, &bound);

    // A control without an object: a temporary CScrollBar that reads the control.
    HWND raw = ::CreateWindowEx(0, WC_SCROLLBAR, nullptr, WS_CHILD | SBS_VERT, 0, 0, 17, 100,
                                parent_.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    ::SendMessage(raw, SBM_SETRANGE, 0, 50);
    ::SendMessage(raw, SBM_SETPOS, 30, FALSE);
    SendMessage(parent_.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                reinterpret_cast<LPARAM>(raw));
    ASSERT_NE(parent_.bar, nullptr);
    EXPECT_EQ(parent_.bar->m_hWnd, raw);
    EXPECT_EQ(parent_.bar->GetScrollPos(), 30);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);  // not bound by being passed

    // The window's own scroll bar: no control.
    SendMessage(parent_.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(parent_.bar, nullptr);
    ::DestroyWindow(raw);
}

TEST_F(ReflectionTest, ClickOnScrollBarArrowReachesParentWithTheBar) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(SBS_HORZ | WS_VISIBLE, CRect(10, 150, 210, 167), &parent_, 5));
    bar.SetScrollRange(0, 100, FALSE);
    display_.PumpUntilIdle();
    // The right arrow: the last pixels of the bar (parent's client is at its window origin).
    POINT arrow{205, 158};
    ::ClientToScreen(parent_.m_hWnd, &arrow);
    display_.Click(arrow.x, arrow.y);
    display_.PumpUntilIdle();
    // (The bar also asked for its colours while painting.)
    std::vector<std::string> scrolls;
    for (const std::string& s : ReflectionLog())
        if (s.rfind("parent hscroll", 0) == 0) scrolls.push_back(s);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front(), "parent hscroll " + num(SB_LINERIGHT) + " 0");
    EXPECT_EQ(scrolls.back(), "parent hscroll " + num(SB_ENDSCROLL) + " 0");
    EXPECT_EQ(parent_.bar, &bar);
}

TEST_F(ReflectionTest, TrackbarScrollsReachItsReflectingObject) {
    HWND track = ::CreateWindowEx(
        0, TRACKBAR_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 10, 100, 150, 30, parent_.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId)), nullptr, nullptr);
    ASSERT_NE(track, nullptr);
    ASSERT_TRUE(reflecting_.SubclassWindow(track));
    ::SendMessage(track, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    ReflectionLog().clear();
    reflecting_.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // the trackbar moves and tells its parent
    std::vector<std::string> scrolls;
    for (const std::string& s : ReflectionLog())
        if (s.find("hscroll") != std::string::npos) scrolls.push_back(s);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front().rfind("child hscroll " + num(TB_LINEDOWN) + " ", 0), 0u)
        << scrolls.front();
    for (const std::string& s : scrolls)
        EXPECT_EQ(s.rfind("child", 0), 0u) << s;  // the parent never sees them
    reflecting_.DestroyWindow();
}

// ---- CScrollBar
// ----------------------------------------------------------------------------------

TEST_F(ReflectionTest, ScrollBarMembersDriveTheControl) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(SBS_VERT | WS_VISIBLE, CRect(0, 0, 17, 120), &parent_, 6));
    bar.SetScrollRange(10, 110, FALSE);
    int lo = 0, hi = 0;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 110);

    SCROLLINFO info{};
    info.fMask = SIF_PAGE | SIF_POS;
    info.nPage = 20;
    info.nPos = 500;  // clamped to the range less the page
    ASSERT_TRUE(bar.SetScrollInfo(&info, FALSE));
    EXPECT_EQ(bar.GetScrollPos(), 91);
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    SCROLLINFO read{};
    ASSERT_TRUE(bar.GetScrollInfo(&read));
    EXPECT_EQ(read.nMin, 10);
    EXPECT_EQ(read.nMax, 110);
    EXPECT_EQ(read.nPage, 20u);
    EXPECT_EQ(read.nPos, 91);

    EXPECT_EQ(bar.SetScrollPos(5), 91);  // the previous position; below the range is clamped
    EXPECT_EQ(bar.GetScrollPos(), 10);
    // The same through CWnd's SB_CTL forms.
    EXPECT_EQ(bar.CWnd::GetScrollPos(SB_CTL), 10);
    EXPECT_EQ(bar.CWnd::GetScrollLimit(SB_CTL), 91);

    bar.EnableScrollBar(ESB_DISABLE_BOTH);
    EXPECT_FALSE(bar.IsWindowEnabled());
    bar.EnableScrollBar(ESB_ENABLE_BOTH);
    EXPECT_TRUE(bar.IsWindowEnabled());
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(bar.SetScrollInfo(nullptr));
}

TEST_F(ReflectionTest, WindowScrollBarMembers) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "scrolled", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200,
                             200, nullptr, nullptr));
    wnd.SetScrollRange(SB_VERT, 0, 40, FALSE);
    SCROLLINFO info{};
    info.fMask = SIF_PAGE;
    info.nPage = 10;
    wnd.SetScrollInfo(SB_VERT, &info, FALSE);
    wnd.SetScrollPos(SB_VERT, 100, FALSE);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 31);
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 31);
    int lo = -1, hi = -1;
    wnd.GetScrollRange(SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 40);
    wnd.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(wnd.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(wnd.SetScrollInfo(7, &info));  // no such bar
    wnd.DestroyWindow();
}

// ---- Window-message entries
// -----------------------------------------------------------------------

class EntriesWnd : public CWnd {
protected:
    void OnNcRButtonDown(UINT ht, CPoint p) {
        note("ncrdown " + num(ht) + " " + num(p.x) + "," + num(p.y));
    }
    void OnNcRButtonDblClk(UINT ht, CPoint) { note("ncrdbl " + num(ht)); }
    void OnNcMButtonDown(UINT ht, CPoint) { note("ncmdown " + num(ht)); }
    void OnNcMButtonUp(UINT ht, CPoint) { note("ncmup " + num(ht)); }
    void OnNcMButtonDblClk(UINT ht, CPoint) { note("ncmdbl " + num(ht)); }
    void OnMButtonDblClk(UINT flags, CPoint p) { note("mdbl " + num(flags) + " " + num(p.x)); }
    void OnMouseHWheel(UINT flags, short delta, CPoint p) {
        note("hwheel " + num(flags) + " " + num(delta) + " " + num(p.x) + "," + num(p.y));
    }
    void OnCancelMode() { note("cancelmode"); }
    void OnChildActivate() { note("childactivate"); }
    void OnEnterSizeMove() { note("entersizemove"); }
    void OnExitSizeMove() { note("exitsizemove"); }
    void OnSettingChange(UINT flags, LPCSTR section) {
        note("setting " + num(flags) + " " + (section ? section : "-"));
    }
    void OnSizing(UINT side, LPRECT r) {
        note("sizing " + num(side));
        r->right = r->left + 50;
    }
    void OnMoving(UINT side, LPRECT r) {
        note("moving " + num(side));
        r->top = 0;
    }
    void OnDropFiles(HDROP drop) { note("drop " + num(reinterpret_cast<LONG_PTR>(drop))); }
    void OnStyleChanging(int type, STYLESTRUCT* s) {
        note("stylechanging " + num(type) + " " + num(s->styleNew));
    }
    void OnStyleChanged(int type, STYLESTRUCT* s) {
        note("stylechanged " + num(type) + " " + num(s->styleOld));
    }
    void OnActivateApp(BOOL active, DWORD thread) {
        note("activateapp " + num(active) + " " + num(thread));
    }
    BOOL OnHelpInfo(HELPINFO* info) {
        note("help " + num(info->iCtrlId));
        return TRUE;
    }
    void OnMenuSelect(UINT id, UINT flags, HMENU menu) {
        note("menuselect " + num(id) + " " + num(flags) + " " +
             num(reinterpret_cast<LONG_PTR>(menu)));
    }
    void OnParentNotify(UINT message, LPARAM lParam) {
        note("parentnotify " + num(message) + " " + num(lParam));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EntriesWnd, CWnd)
ON_WM_NCRBUTTONDOWN()
ON_WM_NCRBUTTONDBLCLK()
ON_WM_NCMBUTTONDOWN()
ON_WM_NCMBUTTONUP()
ON_WM_NCMBUTTONDBLCLK()
ON_WM_MBUTTONDBLCLK()
ON_WM_MOUSEHWHEEL()
ON_WM_CANCELMODE()
ON_WM_CHILDACTIVATE()
ON_WM_ENTERSIZEMOVE()
ON_WM_EXITSIZEMOVE()
ON_WM_SETTINGCHANGE()
ON_WM_SIZING()
ON_WM_MOVING()
ON_WM_DROPFILES()
ON_WM_STYLECHANGING()
ON_WM_STYLECHANGED()
ON_WM_ACTIVATEAPP()
ON_WM_HELPINFO()
ON_WM_MENUSELECT()
ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

TEST_F(ReflectionTest, WindowMessageEntriesUnpackTheirArguments) {
    EntriesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "entries", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    static char section[] = "intl";
    RECT sizing{10, 20, 300, 400};
    RECT moving{10, 20, 300, 400};
    STYLESTRUCT styles{0x10, 0x20};
    HELPINFO help{sizeof(HELPINFO), HELPINFO_WINDOW, 42, nullptr, 0, {1, 2}};
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string expected;
        LRESULT result;
    } cases[] = {
        {WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(-3, 40), "ncrdown 2 -3,40", 0},
        {WM_NCRBUTTONDBLCLK, HTBORDER, 0, "ncrdbl 18", 0},
        {WM_NCMBUTTONDOWN, HTCLIENT, 0, "ncmdown 1", 0},
        {WM_NCMBUTTONUP, HTCLIENT, 0, "ncmup 1", 0},
        {WM_NCMBUTTONDBLCLK, HTCLIENT, 0, "ncmdbl 1", 0},
        {WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(7, 8), "mdbl 16 7", 0},
        {WM_MOUSEHWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), MAKELPARAM(500, 600),
         "hwheel 4 -120 500,600", 0},
        {WM_CANCELMODE, 0, 0, "cancelmode", 0},
        {WM_CHILDACTIVATE, 0, 0, "childactivate", 0},
        {WM_ENTERSIZEMOVE, 0, 0, "entersizemove", 0},
        {WM_EXITSIZEMOVE, 0, 0, "exitsizemove", 0},
        {WM_SETTINGCHANGE, 47, reinterpret_cast<LPARAM>(section), "setting 47 intl", 0},
        {WM_SIZING, 2 /* WMSZ_RIGHT */, reinterpret_cast<LPARAM>(&sizing), "sizing 2", TRUE},
        {WM_MOVING, 0, reinterpret_cast<LPARAM>(&moving), "moving 0", TRUE},
        {WM_DROPFILES, 0x1234, 0, "drop 4660", 0},
        {WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&styles),
         "stylechanging -16 32", 0},
        {WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&styles),
         "stylechanged -20 16", 0},
        {WM_ACTIVATEAPP, TRUE, 99, "activateapp 1 99", 0},
        {WM_HELP, 0, reinterpret_cast<LPARAM>(&help), "help 42", TRUE},
        {WM_MENUSELECT, MAKEWPARAM(300, 0x80), 0x50, "menuselect 300 128 80", 0},
        {WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(3, 4), "parentnotify 513 262147", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ReflectionLog().clear();
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(ReflectionLog(), std::vector<std::string>{c.expected});
    }
    EXPECT_EQ(sizing.right, 60);  // the members changed the rectangles they were given
    EXPECT_EQ(moving.top, 0);
    wnd.DestroyWindow();
}

// ---- Default handlers
// -----------------------------------------------------------------------------

std::vector<std::string>& ClassLog() {
    static std::vector<std::string> log;
    return log;
}

LRESULT recording_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE)
        ClassLog().push_back("class size " + num(wParam) + " " + num(LOWORD(lParam)));
    if (message == WM_SETTINGCHANGE) ClassLog().push_back("class setting " + num(wParam));
    if (message == WM_COMMAND) ClassLog().push_back("class command " + num(LOWORD(wParam)));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DefaultingWnd : public CWnd {
protected:
    void OnSize(UINT type, int cx, int cy) {
        note("size");
        CWnd::OnSize(type, cx, cy);
    }
    void OnSettingChange(UINT flags, LPCSTR section) {
        const MSG* current = GetCurrentMessage();
        note("setting " + num(current ? current->message : 0) + " " +
             num(current ? current->wParam : 0));
        CWnd::OnSettingChange(flags, section);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DefaultingWnd, CWnd)
ON_WM_SIZE()
ON_WM_SETTINGCHANGE()
ON_WM_HELPINFO()  // CWnd's own: the help request becomes ID_HELP
END_MESSAGE_MAP()

TEST_F(ReflectionTest, DefaultHandlersReachTheWindowsOwnProcedure) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &recording_proc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "ReflectionTestRecording";
    RegisterClass(&wc);
    HWND hwnd = ::CreateWindowEx(0, "ReflectionTestRecording", "rec", WS_POPUP, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    DefaultingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    ClassLog().clear();
    ReflectionLog().clear();
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(33, 44));
    wnd.SendMessage(WM_SETTINGCHANGE, 5, 0);
    HELPINFO help{sizeof(HELPINFO), HELPINFO_WINDOW, 0, nullptr, 0, {0, 0}};
    EXPECT_EQ(wnd.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&help)), TRUE);
    EXPECT_EQ(ReflectionLog(),
              (std::vector<std::string>{"size", "setting " + num(WM_SETTINGCHANGE) + " 5"}));
    EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);  // outside any message
    EXPECT_EQ(ClassLog(), (std::vector<std::string>{"class size 0 33", "class setting 5",
                                                    "class command " + num(ID_HELP)}));
    wnd.DestroyWindow();
}

}  // namespace
