// The skinned text fields on the headless desktop: frame, font and colours whichever way an edit
// came to exist, the font references they hold, and the multi-line edit's skinned scroll bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_text_probe.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_edit_ex.h"
#include "skin/controls/ds_numeric_edit.h"
#include "skin/host/skin_host.h"
#include "skin_window_fixture.h"

namespace {

// Creates skinned edits by direct creation, from a dialog template, through data exchange and by
// subclassing a plain window, then checks them by their style bits, their getters and the pixels
// of the composed desktop. The usual path is to make a Parent, create the edits in it, pump the
// display so that pending paints run, read, and destroy the edits before the parent. PixelAt and
// FindPixels do the reading. For the scroll bars, MirrorHost hands out TestMirror objects, which
// write to the shared g_mirrorLog and place themselves by SystemBarRect, the same function the
// test then compares them with.
constexpr COLORREF kEditBorder = RGB(170, 150, 128);   // COLOR_EDIT_BORDER as GDI reads it
constexpr COLORREF kBack = RGB(255, 255, 255);         // COLOR_EDIT_BACK
constexpr COLORREF kReadOnly = RGB(236, 236, 236);     // COLOR_EDIT_READ_ONLY_BACK
// Lies 12 below kEditPluginText's neighbour range in no channel: the two differ by 12 in red,
// green and blue, so an exact comparison tells which one drew the text.
constexpr COLORREF kEditStaticText = RGB(32, 32, 32);  // COLOR_STATIC_TEXT
constexpr COLORREF kEditPluginText = RGB(20, 20, 20);  // COLOR_EDIT_TEXT (plug-ins only)

// A frameless pop-up placed at 20, 20, so client and screen coordinates differ and a forgotten
// conversion shows up as a wrong pixel. WS_CLIPCHILDREN keeps its own painting off the edits.
class Parent : public CWnd {
public:
    BOOL Make(int w = 420, int h = 300) {
        return CreateEx(0, nullptr, "edits", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, w, h,
                        nullptr, nullptr);
    }
};

using EditTest = SkinWindowTest;

// Reads what the desktop shows at a point of the window, so a sibling lying on top is what gets
// reported. It does not pump, so callers let pending paints run first. With `window` set, x and y
// count from the window's outer corner: 0, 0 is then the frame, otherwise the first pixel inside
// it.
COLORREF PixelAt(tarvex::display::HeadlessDisplay& display, HWND hwnd, int x, int y,
                 bool window = false) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    POINT p{x, y};
    // The window rectangle is in screen coordinates already, so adding its corner is enough; a
    // client point has to be converted.
    if (window) {
        p.x += r.left;
        p.y += r.top;
    } else {
        ::ClientToScreen(hwnd, &p);
    }
    return display.ReadPixel(p.x, p.y);
}

TEST_F(EditTest, BackgroundFollowsReadOnlyFrameAndCustomColour) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    struct Case {
        const char* what;
        DWORD style;
        int frame;
        // The low 24 bits are taken in COLORREF order, red lowest: 0xFF3060A0 comes out as red
        // 0xA0, green 0x60, blue 0x30. With 0 the style and the frame decide.
        std::uint32_t custom;
        // In these rows an own colour wins over the style, and the grey needs the frame as well as
        // read-only or disabled: read-only without a frame stays white.
        COLORREF back;
    } cases[] = {
        {"plain", 0, 1, 0, kBack},
        {"read-only", ES_READONLY, 1, 0, kReadOnly},
        {"disabled", WS_DISABLED, 1, 0, kReadOnly},
        {"read-only without frame", ES_READONLY, 0, 0, kBack},
        {"read-only, own colour", ES_READONLY, 1, 0xFF3060A0, RGB(0xA0, 0x60, 0x30)},
        {"plain, own colour", 0, 0, 0xFF3060A0, RGB(0xA0, 0x60, 0x30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSEdit edit;
        // Both fields are set before Create, so the window's border style and its first paint can
        // already follow them.
        edit.m_bFrame = c.frame;
        edit.m_clrBackCustom = c.custom;
        ASSERT_TRUE(edit.Create("", WS_VISIBLE | c.style, CRect(10, 10, 150, 34), &parent, 80));
        display->PumpUntilIdle();
        CRect client;
        edit.GetClientRect(&client);
        // The edit has no text, so its middle pixel is pure background.
        EXPECT_EQ(PixelAt(*display, edit, client.Width() / 2, client.Height() / 2), c.back);
        // The frame: one pixel of the border colour, only while framed.
        EXPECT_EQ((edit.GetStyle() & WS_BORDER) != 0, c.frame != 0);
        if (c.frame) {
            EXPECT_EQ(PixelAt(*display, edit, 0, 0, true), kEditBorder);
            // The rectangle runs from 10 to 150, 140 pixels, and the frame takes one on either
            // side.
            EXPECT_EQ(client.Width(), 140 - 2);
        }
        edit.DestroyWindow();
    }
    parent.DestroyWindow();
}

// The console's build leaves the text to the platform edit: drawn from the top in the colour the
// colour request answers, never in the plug-ins' COLOR_EDIT_TEXT.
TEST_F(EditTest, ConsoleBuildLeavesTheTextToThePlatformInTheStaticTextColour) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    for (DWORD style : {DWORD{0}, DWORD{ES_READONLY}, DWORD{ES_MULTILINE}}) {
        SCOPED_TRACE(style);
        CDSEdit edit;
        ASSERT_TRUE(
            edit.Create("Wg|Hq||", WS_VISIBLE | style, CRect(10, 10, 210, 70), &parent, 84));
        display->PumpUntilIdle();
        CRect client;
        edit.GetClientRect(&client);
        const COLORREF back = style == ES_READONLY ? kReadOnly : kBack;
        PixelRows text = FindPixels(*display, edit, [&](COLORREF p) { return p != back; });
        ASSERT_GT(text.count, 0);
        // The window is 60 pixels high, so a quarter is at most 15. Text 16 pixels high and
        // centred would start at about 21 and fail here.
        EXPECT_LT(text.top, client.Height() / 4);
        // Smoothed glyph edges blend with the background, so the test asks for at least one pixel
        // of the exact colour, not for all of them.
        EXPECT_GT(FindPixels(*display, edit, [](COLORREF p) { return p == kEditStaticText; }).count,
                  0);
        EXPECT_EQ(FindPixels(*display, edit, [](COLORREF p) { return p == kEditPluginText; }).count,
                  0);
        edit.DestroyWindow();
    }
    parent.DestroyWindow();
}

// A dialog with edits of every origin: a template edit with a sunken edge, a multi-line read-only
// one, one naming the toolkit's class, and one bound by data exchange.
class EditsDialog : public CDSDialog {
public:
    EditsDialog() : CDSDialog(4310) {}
    // Item 73 is bound to this member in DoDataExchange. It lives and dies with the dialog object,
    // so it must not own itself as the other edits do.
    CDSEdit bound;

    static tarvex::res::DialogTemplate Template() {
        tarvex::res::DialogTemplate t;
        t.style = WS_POPUP | WS_VISIBLE;
        t.cx = 200;
        t.cy = 120;
        auto item = [&](const char* cls, DWORD style, DWORD exStyle, int id) {
            tarvex::res::DialogItem i;
            i.class_name = cls;
            i.style = WS_CHILD | WS_VISIBLE | style;
            i.ex_style = exStyle;
            i.id = id;
            i.x = 10;
            // The row comes from the number of items before this one is added: 10, 30, 50, 70 in
            // dialog units. At 14 units high, neighbours stay 6 apart.
            i.y = static_cast<short>(10 + 20 * t.items.size());
            i.cx = 100;
            i.cy = 14;
            i.text = "text";
            t.items.push_back(i);
        };
        item("Edit", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 70);
        item("Edit", ES_MULTILINE | ES_READONLY, WS_EX_CLIENTEDGE, 71);
        item("ClassDSEdit", 0, WS_EX_CLIENTEDGE, 72);
        item("Edit", 0, WS_EX_CLIENTEDGE, 73);
        return t;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDSDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 73, bound);
    }
};

TEST_F(EditTest, EditsOfEveryOriginLoseTheSunkenEdgeAndGetTheSkinFrameAndFont) {
    EditsDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(EditsDialog::Template()));
    display->PumpUntilIdle();
    // Every lookup by name counts as a use of the cached font. This one is kept, which is why the
    // font reference test drains the count before it measures.
    HFONT skinFont = skin::GetSkinFontHandle("FONT_COMMOM");
    ASSERT_NE(skinFont, nullptr);
    for (int id : {70, 71, 72, 73}) {
        SCOPED_TRACE(id);
        HWND hwnd = dialog.GetDlgItem(id)->m_hWnd;
        // The permanent map holds no temporary wrappers, so a successful cast shows that a real
        // CDSEdit has taken the window over.
        auto* edit = dynamic_cast<CDSEdit*>(CWnd::FromHandlePermanent(hwnd));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(::GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
        EXPECT_NE(::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_BORDER, 0);
        EXPECT_EQ(PixelAt(*display, hwnd, 0, 0, true), kEditBorder);
        RECT window, client;
        ::GetWindowRect(hwnd, &window);
        ::GetClientRect(hwnd, &client);
        EXPECT_EQ(client.right, window.right - window.left - 2);  // one pixel each side
        EXPECT_EQ(PixelAt(*display, hwnd, window.right - window.left - 1,
                          window.bottom - window.top - 1, true),
                  kEditBorder);
        // The dialog gives a template-named control its own font afterwards.
        if (id != 72) {
            EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0)), skinFont);
        }
        // Taken over and adopted edits own themselves; the bound one belongs to the dialog.
        EXPECT_EQ(edit->GetOwnerValue(), id == 73 ? 0 : 1);
    }
    // The map must lead to the member itself, not to a second object made for the same window.
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetDlgItem(73)->m_hWnd), &dialog.bound);
    // Far enough right to miss the short word "text", so this reads the background.
    EXPECT_EQ(PixelAt(*display, dialog.GetDlgItem(71)->m_hWnd, 60, 5), kReadOnly);
    // A second take-over of a bound edit, or of an id that is not there, is refused.
    CDSEdit again;
    EXPECT_FALSE(again.AttachById(73, &dialog, 1));
    EXPECT_FALSE(again.AttachById(99, &dialog, 1));
    // A refused take-over must leave the object without a window; otherwise its destructor would
    // act on one that belongs to another object.
    EXPECT_EQ(again.m_hWnd, nullptr);
    dialog.DestroyWindow();
}

TEST_F(EditTest, EditsHoldTheFontEntryUntilTheLastOneGoes) {
    const char* key = "FONT_COMMOM";
    // Give back what earlier lookups left, so that the edits below are the entry's only users.
    for (int left = skin::SkinCacheCount(skin::kFontConfig, key); left > 0; --left)
        skin::ReleaseSkinFont(key);
    // The checks below compare absolute counts, so they need a start from zero.
    ASSERT_EQ(skin::SkinCacheCount(skin::kFontConfig, key), 0);
    Parent parent;
    ASSERT_TRUE(parent.Make());
    // Made with new so that the test chooses when each one goes.
    auto* first = new CDSEdit;
    auto* second = new CDSEdit;
    // Neither edit has a window yet: the constructor alone takes the reference, and deleting
    // `second`, which never gets a window, must still give it back.
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, key), 2);
    ASSERT_TRUE(first->Create("one", WS_VISIBLE, CRect(10, 10, 150, 34), &parent, 81));
    delete second;
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, key), 1);
    // The lookup used for the comparison raises the count from 1 to 2. Without the release that
    // follows, deleting `first` would leave 1 instead of 0.
    EXPECT_EQ(reinterpret_cast<HFONT>(first->SendMessage(WM_GETFONT)),
              skin::GetSkinFontHandle(key));
    skin::ReleaseSkinFont(key);  // the lookup just above
    delete first;                // destroys the window too
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, key), 0);
    // The next lookup makes the entry and its font again.
    EXPECT_NE(skin::GetSkinFontHandle(key), nullptr);
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, key), 1);
    parent.DestroyWindow();
}

TEST_F(EditTest, FocusIsTrackedBetweenSetAndKillFocus) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    CDSEdit a, b;
    ASSERT_TRUE(a.Create("a", WS_VISIBLE, CRect(10, 10, 150, 34), &parent, 82));
    ASSERT_TRUE(b.Create("b", WS_VISIBLE, CRect(10, 40, 150, 64), &parent, 83));
    a.SetFocus();
    // Nothing is pumped between SetFocus and the checks, so the state has to change before
    // SetFocus returns.
    EXPECT_TRUE(a.IsFocused());
    EXPECT_FALSE(b.IsFocused());
    b.SetFocus();
    EXPECT_FALSE(a.IsFocused());
    EXPECT_TRUE(b.IsFocused());
    a.DestroyWindow();
    b.DestroyWindow();
    parent.DestroyWindow();
}

// ---- Multi-line edit with skinned scroll bars -------------------------------------------------

// Stands in for the host's skinned scroll bar: a sibling window painted in one colour that sits
// exactly over the owner's system scroll bar of its kind after every sync.
class PaintedBar : public CWnd {
protected:
    void OnPaint() {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        // The scroll bar test looks for this colour on the desktop to prove that the bar lies on
        // top.
        dc.FillSolidRect(&r, RGB(40, 70, 160));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaintedBar, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// The owner's system scroll bar of a kind, in its parent's client coordinates; empty when hidden.
RECT SystemBarRect(CWnd* owner, int kind) {
    // System bars lie outside the client area, right beside or below it, so the client rectangle
    // gives their place. Take an edit 240 wide at x 10 with a one-pixel frame and a 17-pixel bar:
    // the client area spans 11 to 232 and the vertical bar 232 to 249.
    const DWORD style = owner->GetStyle();
    // Kind 1 is vertical, anything else horizontal. The style bit tells whether the bar is shown;
    // callers recognise the empty result by right <= left.
    if (!(style & (kind == 1 ? WS_VSCROLL : WS_HSCROLL))) return RECT{};
    CRect client;
    owner->GetClientRect(&client);
    owner->ClientToScreen(&client);
    RECT bar = kind == 1 ? RECT{client.right, client.top,
                                client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom}
                         : RECT{client.left, client.bottom, client.right,
                                client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    owner->GetParent()->ScreenToClient(&bar);
    return bar;
}

// Global, so it outlives a test; the one that reads it clears it first.
std::vector<std::string> g_mirrorLog;

class TestMirror : public skin::ScrollMirror {
public:
    ~TestMirror() override {
        // The bar is a child of the owner's parent, so it does not go when the owner's window does
        // and has to be destroyed here.
        if (bar.m_hWnd) bar.DestroyWindow();
    }
    int Attach(CWnd* o, int k) override {
        if (o == nullptr) return 0;
        owner = o;
        kind = k;
        // Logged before the bar is created, so the log shows the order of the attempts, including
        // one whose window creation fails.
        g_mirrorLog.push_back("attach " + std::to_string(k));
        // The bar overlaps the owner as a sibling; without this style the owner would paint over
        // it.
        owner->ModifyStyle(0, WS_CLIPSIBLINGS);
        CRect r;
        // A first guess from the outer edge, frame included: with a 17-pixel bar, an edit from 10
        // to 250 gives 233 to 250. The sync below moves it inside the frame, to 232 to 249.
        owner->GetWindowRect(&r);
        owner->GetParent()->ScreenToClient(&r);
        RECT edge =
            kind == 1 ? RECT{r.right - GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom}
                      : RECT{r.left, r.bottom - GetSystemMetrics(SM_CYHSCROLL), r.right, r.bottom};
        if (!bar.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | 0x8, edge, owner->GetParent(),
                          0xFFFF))
            return 0;
        SyncWithOwner();
        return 1;
    }
    void SyncWithOwner() override {
        if (bar.m_hWnd == nullptr || owner == nullptr) return;
        // Counted before the hidden case returns, so a sync that only hides the bar counts too.
        ++syncs;
        ::SetWindowPos(owner->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The owner has just gone to the bottom of the z-order, which leaves the bar above it. Its
        // place is worked out afresh because size and styles may have changed since the last sync.
        RECT r = SystemBarRect(owner, kind);
        if (r.right <= r.left) {
            bar.ShowWindow(SW_HIDE);
            return;
        }
        bar.MoveWindow(&r, TRUE);
        // Shows the bar without activating it, so the edit keeps the focus.
        bar.ShowWindow(SW_SHOWNA);
        bar.Invalidate();
    }
    PaintedBar bar;
    CWnd* owner = nullptr;
    int kind = -1;
    int syncs = 0;
};

// Returns a new mirror on every call, since the edit needs one for each of its two bars.
class MirrorHost : public skin::SkinHost {
public:
    skin::ScrollMirror* CreateScrollMirror() override { return new TestMirror; }
};

std::string ManyLines() {
    // Thirty lines are more than the test edits can show, so the vertical bar has something to
    // scroll. The \r\n pairs are the line breaks a multi-line edit understands.
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "Line " + std::to_string(i) + " of the monitor's event log, kept long\r\n";
    return text;
}

TEST_F(EditTest, MultiLineEditKeepsSkinnedBarsOverItsScrollBarsAfterEveryPaint) {
    // Lives on the stack, so it is taken out again with SetSkinHost(nullptr) before the test ends,
    // and after the edit that uses its mirrors is destroyed.
    MirrorHost host;
    skin::SetSkinHost(&host);
    g_mirrorLog.clear();
    Parent parent;
    ASSERT_TRUE(parent.Make());
    HWND hwnd = ::CreateWindowEx(
        WS_EX_CLIENTEDGE, "Edit", ManyLines().c_str(),
        WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, 10, 10,
        240, 160, parent.m_hWnd, reinterpret_cast<HMENU>(84), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hwnd, nullptr);
    CDSEditEx edit;
    ASSERT_TRUE(edit.SubclassWindow(hwnd));  // as data exchange binds it
    // Checked before any pumping: both mirrors must be attached by the time SubclassWindow
    // returns, the vertical one first.
    EXPECT_EQ(g_mirrorLog, (std::vector<std::string>{"attach 1", "attach 0"}));
    display->PumpUntilIdle();
    // The cast holds because MirrorHost creates nothing but TestMirror. The pointers are used only
    // while the edit's window exists.
    auto* vertical = static_cast<TestMirror*>(edit.GetMirror(1));
    auto* horizontal = static_cast<TestMirror*>(edit.GetMirror(0));
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    auto barRect = [](TestMirror* m) {
        CRect r;
        m->bar.GetWindowRect(&r);
        // Parent coordinates, the same as SystemBarRect returns, so the two can be compared side
        // by side.
        m->bar.GetParent()->ScreenToClient(&r);
        return RECT(r);
    };
    // Each mirror lies exactly over its system bar, or is hidden while that bar is.
    auto follows = [&](TestMirror* m) {
        RECT a = barRect(m), b = SystemBarRect(&edit, m->kind);
        if (b.right <= b.left) return !m->bar.IsWindowVisible();
        return m->bar.IsWindowVisible() && a.left == b.left && a.top == b.top &&
               a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(follows(vertical));
    EXPECT_TRUE(follows(horizontal));
    // The check above also accepts a bar that is hidden along with its system bar, so visibility
    // is asked for separately.
    EXPECT_TRUE(horizontal->bar.IsWindowVisible());
    // Resized: the next paint brings the bars along.
    const int before = vertical->syncs;
    edit.MoveWindow(10, 10, 300, 200);
    EXPECT_TRUE(display->PumpUntilIdle());
    EXPECT_GT(vertical->syncs, before);
    EXPECT_TRUE(follows(vertical));
    EXPECT_TRUE(follows(horizontal));
    RECT v = SystemBarRect(&edit, 1);
    POINT inBar{(v.left + v.right) / 2, (v.top + v.bottom) / 2};
    parent.ClientToScreen(&inBar);
    // Matching rectangles say nothing about z-order; the painted colour in the middle of the strip
    // does.
    EXPECT_EQ(display->ReadPixel(inBar.x, inBar.y), RGB(40, 70, 160));
    Screenshot("edit_ex_skinned_bars");
    edit.DestroyWindow();
    skin::SetSkinHost(nullptr);
    parent.DestroyWindow();
}

TEST_F(EditTest, MultiLineEditWithoutMirrorsShowsItsOwnScrollBars) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    CDSEditEx edit;
    // No host is set here, hence no mirrors. Without WS_HSCROLL there is just the vertical bar to
    // look at.
    ASSERT_TRUE(edit.Create(ManyLines().c_str(), WS_VISIBLE | ES_MULTILINE | WS_VSCROLL,
                            CRect(10, 10, 250, 170), &parent, 85));
    display->PumpUntilIdle();
    EXPECT_EQ(edit.GetMirror(1), nullptr);
    // The system's up arrow is drawn in the button face colour, inside the skin frame.
    RECT v = SystemBarRect(&edit, 1);
    // Three pixels in from the bar's corner is on the face of the arrow button, clear of the arrow
    // itself.
    POINT arrow{v.left + 3, v.top + 3};
    parent.ClientToScreen(&arrow);
    EXPECT_EQ(display->ReadPixel(arrow.x, arrow.y), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(*display, edit, 0, 0, true), kEditBorder);
    edit.DestroyWindow();
    parent.DestroyWindow();
}

// ---- Screenshots --------------------------------------------------------------------------------

TEST_F(EditTest, EditsInEveryStateScreenshot) {
    Parent parent;
    ASSERT_TRUE(parent.Make(460, 330));
    struct Row {
        const char* text;
        DWORD style;
        std::uint32_t custom;
    } rows[] = {
        {"Server name: srv-monitor-01", 0, 0},
        {"\xE7\x9B\x91\xE6\x8E\xA7\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8 01", 0, 0},  // Chinese
        {"Read-only: 192.168.1.20", ES_READONLY, 0},
        {"\xE5\x8F\xAA\xE8\xAF\xBB\xE5\x86\x85\xE5\xAE\xB9", ES_READONLY, 0},
        {"Disabled field", WS_DISABLED, 0},
        {"Own background colour", 0, 0xFFD0F0FF},
    };
    // Held by pointer because a window object has to keep its address while its window refers to
    // it, and the vector moves its elements as it grows.
    std::vector<std::unique_ptr<CDSEdit>> edits;
    int y = 10;
    for (const Row& row : rows) {
        auto edit = std::make_unique<CDSEdit>();
        edit->m_clrBackCustom = row.custom;
        // y runs 10, 40, up to 160, and y / 30 gives 0 to 5, so the ids are 90 to 95, apart from
        // the numeric edits at 120 to 122.
        ASSERT_TRUE(edit->Create(row.text, WS_VISIBLE | ES_AUTOHSCROLL | row.style,
                                 CRect(10, y, 260, y + 24), &parent, 90 + (y / 30)));
        edits.push_back(std::move(edit));
        y += 30;
    }
    CDSNumericEdit numbers[3];
    const DWORD numberStyles[3] = {0, CDSNumericEdit::kSpinLeftStyle,
                                   CDSNumericEdit::kNoLeadingZeroStyle};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(numbers[i].Create(&parent, CRect(280, 10 + 30 * i, 400, 30 + 30 * i), 120 + i,
                                      WS_VISIBLE | numberStyles[i]));
        numbers[i].SetRange(-100, 100);
        numbers[i].SetDecimals(i == 2 ? 2 : 0);
        // Gives 42, -8 and 0.25. Range and decimals are set first so that the value is shown under
        // them; the third needs its two decimals.
        numbers[i].SetValue(i == 2 ? 0.25 : 42 - 50 * i);
    }
    // Focus and a selection over "Server" are set last, just before the picture is taken, so that
    // it shows both.
    edits[0]->SetFocus();
    edits[0]->SetSel(0, 6);
    Screenshot("edits_every_state");
    for (auto& edit : edits) edit->DestroyWindow();
    for (auto& n : numbers) n.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
