// The property sheet and the splitter bar on the headless desktop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin/controls/ds_splitter.h"
#include "skin/controls/ds_static.h"
#include "skin_window_fixture.h"

namespace {

// A top-level window that records the notifications of its children: (sender id, code).
class SheetNotifyRecorder : public CWnd {
public:
    // Grows in step with senders, one entry per WM_NOTIFY, so notes[i] and senders[i] describe the
    // same message as long as a test clears both or neither.
    std::vector<std::pair<int, int>> notes;
    std::vector<HWND> senders;
    BOOL Make(int x, int y, int w, int h) {
        // A popup without caption or border has its client area at its window origin, so child
        // positions are simply offsets from (x, y) on the screen.
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, w, h,
                        nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The values are copied out at once because the sender's NMHDR is only good while the
        // message is being handled. Returning here keeps the notification from the base class,
        // while every other message still reaches it.
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            notes.emplace_back(static_cast<int>(header->idFrom), static_cast<int>(header->code));
            senders.push_back(header->hwndFrom);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A captionless page with one label, the way dialogs build their pages.
tarvex::res::DialogTemplate PageTemplate(const char* label) {
    tarvex::res::DialogTemplate t;
    // WS_VISIBLE is left out here but given to the label below, so a page starts hidden and its
    // label appears as soon as the page is shown.
    t.style = WS_CHILD | DS_CONTROL;
    t.cx = 120;
    t.cy = 60;
    tarvex::res::DialogItem item;
    item.class_name = "Static";
    item.style = WS_CHILD | WS_VISIBLE;
    item.id = 100;
    item.x = 8;
    item.y = 8;
    item.cx = 110;
    item.cy = 10;
    item.text = label;
    t.items.push_back(item);
    return t;
}

RECT RectIn(HWND parent, HWND child) {
    // A RECT is mapped as two points, its top-left and bottom-right corners, from the screen
    // (nullptr) to the parent's client area.
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<LONG> OriginAndSize(const RECT& r) {
    // The right and bottom edges are exclusive, so plain differences give the size: left 1 and
    // right 299 make a width of 298.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Activation may put the focus on the page itself or on a control inside it, and either one
// counts.
bool HasFocusWithin(HWND page) {
    HWND focus = ::GetFocus();
    return focus != nullptr && (focus == page || ::IsChild(page, focus));
}

using PropertySheetTest = SkinWindowTest;

TEST_F(PropertySheetTest, StripAndPagesFillTheSheetInsideItsBorder) {
    SheetNotifyRecorder owner;
    ASSERT_TRUE(owner.Make(20, 20, 340, 240));
    CDSPropertySheet sheet;
    ASSERT_TRUE(sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &owner, 77));
    // The style was not passed to Create above, so the sheet has to add it itself.
    EXPECT_TRUE(sheet.GetStyle() & WS_CLIPCHILDREN);
    CDSDialog general(5101), advanced(5102);
    // Both pages are created as children of the owner, and AddPage must move them under the sheet,
    // which the GetParent check below confirms.
    ASSERT_TRUE(general.CreateIndirect(PageTemplate("General settings"), &owner));
    ASSERT_TRUE(advanced.CreateIndirect(PageTemplate("Advanced settings"), &owner));
    sheet.AddPage(&general, "General");
    sheet.AddPage(&advanced, "Advanced");
    EXPECT_EQ(::GetParent(general.m_hWnd), sheet.m_hWnd);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetTabCtrl().GetItemCount(), 2);
    // The strip has an id of its own, different from the sheet's 77, so a recorded notification
    // shows which of the two sent it.
    EXPECT_EQ(sheet.GetTabCtrl().GetDlgCtrlID(), 1);
    // A 300 x 200 sheet: the strip at (1, 1) 298 x 24, each page at (1, 25) 298 x 174.
    EXPECT_EQ(OriginAndSize(RectIn(sheet.m_hWnd, sheet.GetTabCtrl().m_hWnd)),
              (std::vector<LONG>{1, 1, 298, 24}));
    // The border takes one pixel on each side: 300 - 2 = 298 wide, and 200 - 25 above - 1 below =
    // 174 high. Hidden pages are laid out too.
    for (CDSDialog* page : {&general, &advanced})
        EXPECT_EQ(OriginAndSize(RectIn(sheet.m_hWnd, page->m_hWnd)),
                  (std::vector<LONG>{1, 25, 298, 174}));
    // A new size lays everything out again.
    sheet.MoveWindow(10, 10, 260, 150);
    EXPECT_EQ(OriginAndSize(RectIn(sheet.m_hWnd, sheet.GetTabCtrl().m_hWnd)),
              (std::vector<LONG>{1, 1, 258, 24}));
    // From the 260 x 150 sheet: 260 - 2 = 258 and 150 - 25 - 1 = 124. Only the strip keeps its
    // height.
    EXPECT_EQ(OriginAndSize(RectIn(sheet.m_hWnd, advanced.m_hWnd)),
              (std::vector<LONG>{1, 25, 258, 124}));
    // Nothing is shown before a page is activated.
    EXPECT_FALSE(general.IsWindowVisible());
    EXPECT_FALSE(advanced.IsWindowVisible());
    // The border and the area inside it have fixed colours (pixels read below the pages, which
    // leave a one-pixel frame).
    display->PumpUntilIdle();
    POINT corner = ScreenPoint(sheet.m_hWnd, 0, 0);
    // x = 1 is the first column inside the border, and y = 30 lies below the strip, which ends at
    // 25. The pages are still hidden here, so the sheet's own background shows.
    POINT inside = ScreenPoint(sheet.m_hWnd, 1, 30);
    // The sheet is 150 high by now, so 149 is its last row and belongs to the border.
    POINT bottom = ScreenPoint(sheet.m_hWnd, 100, 149);
    EXPECT_EQ(display->ReadPixel(corner.x, corner.y), RGB(0x21, 0x71, 0xAD));
    EXPECT_EQ(display->ReadPixel(bottom.x, bottom.y), RGB(0x21, 0x71, 0xAD));
    EXPECT_EQ(display->ReadPixel(inside.x, inside.y), RGB(0xF7, 0xF7, 0xFF));
    // The sheet goes before the pages it parents, and the owner goes last.
    sheet.DestroyWindow();
    general.DestroyWindow();
    advanced.DestroyWindow();
    owner.DestroyWindow();
}

// Pages of a sheet in a fixture: the owner, the sheet (id 77) and three pages.
class SheetWithPages : public SkinWindowTest {
protected:
    void Build(const std::vector<std::pair<const char*, const char*>>& pages) {
        // A failed ASSERT in this helper leaves only Build, not the test that called it, so the
        // test's own checks still run afterwards.
        ASSERT_TRUE(owner.Make(40, 40, 360, 260));
        ASSERT_TRUE(sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 350, 250), &owner, 77));
        for (const auto& [title, label] : pages) {
            // The sheet receives raw pointers, and holding each dialog by unique_ptr keeps its
            // address unchanged when the vector grows. The ids run 5200, 5201 and so on. "this->"
            // is needed because the parameter hides the member of the same name.
            this->pages.push_back(std::make_unique<CDSDialog>(5200 + this->pages.size()));
            ASSERT_TRUE(this->pages.back()->CreateIndirect(PageTemplate(label), &owner));
            sheet.AddPage(this->pages.back().get(), title);
        }
    }
    void TearDown() override {
        // Destroying a window also destroys its child windows, so a page may have lost its handle
        // by the time the loop reaches it; hence the check before each call. The base class tears
        // down last, after the windows that used its desktop.
        if (sheet.m_hWnd) sheet.DestroyWindow();
        for (auto& page : pages)
            if (page->m_hWnd) page->DestroyWindow();
        if (owner.m_hWnd) owner.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // IsWindowVisible also requires all parents to be visible, which is why Build creates the
        // owner and the sheet with WS_VISIBLE. Without that, each entry would be false whatever
        // page is active.
        for (const auto& page : pages) shown.push_back(page->IsWindowVisible() != 0);
        return shown;
    }
    void ClickTab(int index) {
        RECT r{};
        // The rectangle is in the strip's client coordinates, so the point is converted to the
        // screen before the click. The offset (6, 4) lands just inside the tab's top-left corner.
        ASSERT_EQ(sheet.GetTabCtrl().GetItemRect(index, &r), 1);
        POINT p = ScreenPoint(sheet.GetTabCtrl().m_hWnd, r.left + 6, r.top + 4);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }

    SheetNotifyRecorder owner;
    CDSPropertySheet sheet;
    std::vector<std::unique_ptr<CDSDialog>> pages;
};

TEST_F(SheetWithPages, ActivatingAPageShowsAndFocusesOnlyItAndTellsTheOwner) {
    Build({{"General", "General settings"}, {"Alerts", "Alert settings"}});
    // Activation from code notifies the owner as a click does, unlike a plain tab control, which
    // sends no TCN_SELCHANGE when its selection is set by message.
    sheet.SetActivePage(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(HasFocusWithin(pages[1]->m_hWnd));
    EXPECT_EQ(sheet.GetTabCtrl().m_nCurrent, 1);
    // ASSERT rather than EXPECT, because the lines below index the first entry and must not run on
    // an empty vector.
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], std::make_pair(77, static_cast<int>(TCN_SELCHANGE)));
    EXPECT_EQ(owner.senders[0], sheet.m_hWnd);
    // By window; a third page added now stays hidden while the active one stays shown.
    sheet.SetActivePage(pages[0].get());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    // The id 5299 stays clear of those Build hands out, which count up from 5200.
    pages.push_back(std::make_unique<CDSDialog>(5299));
    ASSERT_TRUE(pages.back()->CreateIndirect(PageTemplate("Schedule settings"), &owner));
    pages.back()->ShowWindow(SW_SHOW);  // even a visible window waits for its activation
    sheet.AddPage(pages.back().get(), "Schedule");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sheet.GetPageIndex(pages[2].get()), 2);
    // The owner is a window but was never added as a page, so the lookup answers -1.
    EXPECT_EQ(sheet.GetPageIndex(&owner), -1);
    // An index without a page hides them all, and is still reported.
    owner.notes.clear();
    // Three pages exist, so 5 is past the end. The call must neither fail nor leave the earlier
    // page showing. Only notes was cleared above, so senders no longer lines up with it from here
    // on.
    sheet.SetActivePage(5);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(owner.notes.size(), 1u);
    sheet.SetActivePage(&owner);  // not a page: index -1
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(SheetWithPages, ClickingATabShowsItsPageAndReportsTheSheetsOwnId) {
    Build({{"General", "General settings"},
           {"Thresholds", "Threshold settings"},
           {"Schedule", "Schedule settings"}});
    sheet.SetActivePage(0);
    // SetActivePage has already reported once, and both records are emptied so that the counts
    // below cover the clicks alone.
    owner.notes.clear();
    owner.senders.clear();
    ClickTab(2);
    EXPECT_EQ(sheet.GetTabCtrl().m_nCurrent, 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(HasFocusWithin(pages[2]->m_hWnd));
    // Exactly one report, from the sheet (not the strip's id 1).
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], std::make_pair(77, static_cast<int>(TCN_SELCHANGE)));
    EXPECT_EQ(owner.senders[0], sheet.m_hWnd);
    // A click on the tab already selected changes nothing.
    ClickTab(2);
    // Still the single entry from the first click.
    EXPECT_EQ(owner.notes.size(), 1u);
    sheet.SetPageTitle(1, "Limits");
    // The title is read back through the strip: mask selects the text field, and the strip copies
    // the text into the caller's buffer, limited by cchTextMax. "Limits" needs 7 of the 16 bytes,
    // terminator included.
    char text[16] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_EQ(sheet.GetTabCtrl().GetItem(1, &item), 1);
    EXPECT_STREQ(text, "Limits");
}

TEST_F(SheetWithPages, EnglishSheetScreenshot) {
    Build({{"General", "Server name and address"},
           {"Thresholds", "Warning and error limits"},
           {"Schedule", "When the monitor runs"}});
    // The middle page is active, so the picture shows unselected tabs on both sides of the
    // selected one.
    sheet.SetActivePage(1);
    Screenshot("property_sheet");
    EXPECT_TRUE(pages[1]->IsWindowVisible());
}

TEST_F(SheetWithPages, ChineseSheetScreenshot) {
    Build({{"常规", "服务器名称和地址"}, {"阈值", "警告和错误的界限"}, {"计划", "监测器何时运行"}});
    // Here the last tab is the selected one.
    sheet.SetActivePage(2);
    Screenshot("property_sheet_zh");
    EXPECT_TRUE(pages[2]->IsWindowVisible());
}

TEST_F(PropertySheetTest, AWindowCreatedByClassNameBecomesASelfDeletingSheet) {
    SheetNotifyRecorder owner;
    ASSERT_TRUE(owner.Make(20, 20, 300, 200));
    // The class has to be registered first, since CreateWindowEx finds it by name.
    ASSERT_TRUE(skin::EnsureDSWindowClass(skin::kClassDSPropertySheet));
    HWND hwnd = ::CreateWindowEx(0, skin::kClassDSPropertySheet, "", WS_CHILD | WS_VISIBLE, 5, 5,
                                 200, 120, owner.m_hWnd, reinterpret_cast<HMENU>(9),
                                 skin::DSWindowClassInstance(), nullptr);
    ASSERT_NE(hwnd, nullptr);
    // No C++ object was handed to CreateWindowEx, so the window must have made and attached its
    // own. FromHandlePermanent finds only attached objects and does not make a temporary wrapper,
    // and the cast checks the object's type.
    auto* sheet = dynamic_cast<CDSPropertySheet*>(CWnd::FromHandlePermanent(hwnd));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetOwnerValue(), 1);
    // The strip exists without a call to Create on the object and before any page is added. Its
    // width is 200 - 2 = 198.
    ASSERT_NE(sheet->GetTabCtrl().m_hWnd, nullptr);
    EXPECT_EQ(OriginAndSize(RectIn(hwnd, sheet->GetTabCtrl().m_hWnd)),
              (std::vector<LONG>{1, 1, 198, 24}));
    ::DestroyWindow(hwnd);  // the object goes with its window (LSan would tell otherwise)
    // The sheet pointer dangles from here on, so only the handle is used for the check.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    owner.DestroyWindow();
}

// ---- Splitter bar ----------------------------------------------------------------------------

// Two labels as panes with the bar between them, inside a top-level parent at (30, 30).
class SplitterTest : public SkinWindowTest {
protected:
    // The sizes are widths when side by side and heights when stacked. Sizes of 200 and 100 side
    // by side put the bar at x 200 to 203 and the second pane at 203 to 303.
    void Build(bool sideBySide, int size1, int size2, int topOffset = 0) {
        ASSERT_TRUE(parent.Make(30, 30, 400, 340));
        const int t = 3;
        if (sideBySide) {
            ASSERT_TRUE(
                first.Create("first", WS_CHILD | WS_VISIBLE, CRect(0, 0, size1, 150), &parent, 1));
            ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CDSSplitter::kSideBySide,
                                   CRect(size1, 0, size1 + t, 150), &parent, 2));
            ASSERT_TRUE(second.Create("second", WS_CHILD | WS_VISIBLE,
                                      CRect(size1 + t, 0, size1 + t + size2, 150), &parent, 3));
        } else {
            // Stacked sizes of 120 and 80 with an offset of 20 put the first pane at y 20 to 140,
            // the bar at 140 to 143 and the second pane at 143 to 223.
            int y = topOffset;
            ASSERT_TRUE(first.Create("first", WS_CHILD | WS_VISIBLE, CRect(0, y, 200, y + size1),
                                     &parent, 1));
            ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, y + size1, 200, y + size1 + t),
                                   &parent, 2));
            ASSERT_TRUE(second.Create("second", WS_CHILD | WS_VISIBLE,
                                      CRect(0, y + size1 + t, 200, y + size1 + t + size2), &parent,
                                      3));
        }
        // The bar learns its panes through these pointers only after all three windows exist. It
        // does not own them; they are members of the fixture.
        bar.m_pFirst = &first;
        bar.m_pSecond = &second;
        bar.m_nTopOffset = topOffset;
    }
    void TearDown() override {
        // The casts give the list one element type, which the range-for needs. The children go
        // first and their parent last.
        for (CWnd* w : {static_cast<CWnd*>(&bar), static_cast<CWnd*>(&first),
                        static_cast<CWnd*>(&second), static_cast<CWnd*>(&parent)})
            if (w->m_hWnd) w->DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // Presses the bar at its client point (0, 0), moves the mouse by (dx, dy) in one step and
    // releases.
    void Drag(int dx, int dy) {
        // Grabbing at (0, 0) makes the bar's new origin equal to the old one plus the drag, before
        // any limit applies. Pumping after the press lets the bar take the capture first; the move
        // then reaches it even though the pointer has left its 3 pixels.
        POINT grab = ScreenPoint(bar.m_hWnd, 0, 0);
        display->MoveMouse(grab.x, grab.y);
        display->Press();
        display->PumpUntilIdle();
        display->MoveMouse(grab.x + dx, grab.y + dy);
        display->PumpUntilIdle();
        display->Release();
        display->PumpUntilIdle();
    }
    // Returns twelve numbers, x, y, width and height for the first pane, the bar and the second
    // pane in that order. So [2] is the first pane's width, [4] the bar's x, [8] the second pane's
    // x and [10] its width.
    std::vector<LONG> Boxes() {
        std::vector<LONG> all;
        for (CWnd* w :
             {static_cast<CWnd*>(&first), static_cast<CWnd*>(&bar), static_cast<CWnd*>(&second)}) {
            std::vector<LONG> b = OriginAndSize(RectIn(parent.m_hWnd, w->m_hWnd));
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }

    SheetNotifyRecorder parent;
    CDSStatic first, second;
    CDSSplitter bar;
};

TEST_F(SplitterTest, SideBySideDragsMoveTheBarAndKeepBothPanesAtLeastItsThickness) {
    Build(true, 200, 100);
    // The steps add up, each starting where the last one ended: 200 + 40 = 240, 240 - 90 = 150,
    // 150 + 150 = 300 held at 297, 297 - 350 = -53 held at 3. The two panes always share 300
    // pixels.
    struct Step {
        int dx;
        std::vector<LONG> boxes;  // first, bar, second: x, y, w, h
    } steps[] = {
        {40, {0, 0, 240, 150, 240, 0, 3, 150, 243, 0, 60, 150}},
        {-90, {0, 0, 150, 150, 150, 0, 3, 150, 153, 0, 150, 150}},
        // 150 further right than the second pane allows: it keeps 3 pixels.
        {150, {0, 0, 297, 150, 297, 0, 3, 150, 300, 0, 3, 150}},
        // 350 to the left: the first pane keeps 3 pixels.
        {-350, {0, 0, 3, 150, 3, 0, 3, 150, 6, 0, 297, 150}},
    };
    for (const Step& s : steps) {
        Drag(s.dx, 0);
        EXPECT_EQ(Boxes(), s.boxes) << "drag " << s.dx;
    }
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(SplitterTest, TheEdgeCasesOfTwoHundredAndOneHundredPixelPanes) {
    Build(true, 200, 100);
    struct Case {
        int dx;
        LONG firstWidth, barX, secondX, secondWidth;
    } cases[] = {{150, 297, 297, 300, 3}, {-250, 3, 3, 6, 297}};
    for (const Case& c : cases) {
        // Each case starts again from the 200 and 100 pixel layout, so unlike the test above the
        // drags do not build on each other: 200 + 150 = 350 is held at 297, and 200 - 250 = -50 at
        // 3.
        first.MoveWindow(0, 0, 200, 150);
        bar.MoveWindow(200, 0, 3, 150);
        second.MoveWindow(203, 0, 100, 150);
        Drag(c.dx, 0);
        std::vector<LONG> b = Boxes();
        EXPECT_EQ(std::vector<LONG>({b[2], b[4], b[8], b[10]}),
                  std::vector<LONG>({c.firstWidth, c.barX, c.secondX, c.secondWidth}))
            << c.dx;
    }
}

TEST_F(SplitterTest, StackedPanesMoveDownFromTheTopOffset) {
    Build(false, 120, 80, 20);
    // The bar goes from y 140 to 170, so the first pane grows from 120 to 150 and the second
    // shrinks from 80 to 50.
    Drag(0, 30);
    EXPECT_EQ(Boxes(), (std::vector<LONG>{0, 20, 200, 150, 0, 170, 200, 3, 0, 173, 200, 50}));
    // The panes share 200 pixels from y 20, so the lowest place for the bar is 20 + 200 - 3 = 217.
    Drag(0, 400);
    EXPECT_EQ(Boxes(), (std::vector<LONG>{0, 20, 200, 197, 0, 217, 200, 3, 0, 220, 200, 3}));
    // The highest place is 20 + 3 = 23: the limit counts from the top offset, not from the
    // parent's edge.
    Drag(0, -400);
    EXPECT_EQ(Boxes(), (std::vector<LONG>{0, 20, 200, 3, 0, 23, 200, 3, 0, 26, 200, 197}));
}

TEST_F(SplitterTest, MovesWithoutTheButtonOrWithoutBothPanesChangeNothing) {
    Build(true, 200, 100);
    const std::vector<LONG> before = Boxes();
    // The mouse passes over the bar without a press.
    POINT over = ScreenPoint(bar.m_hWnd, 1, 20);
    display->MoveMouse(over.x, over.y);
    display->MoveMouse(over.x + 50, over.y);
    display->PumpUntilIdle();
    EXPECT_EQ(Boxes(), before);
    // Without a second pane the press still takes the capture and the release gives it back.
    bar.m_pSecond = nullptr;
    POINT grab = ScreenPoint(bar.m_hWnd, 0, 0);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), bar.m_hWnd);
    display->MoveMouse(grab.x + 40, grab.y);
    display->PumpUntilIdle();
    // The bar holds the capture and receives the move, yet it stays put as well as the panes.
    EXPECT_EQ(Boxes(), before);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(SplitterTest, TheCursorFollowsTheArrangementAndTheBarIsPaintedInTheDialogColour) {
    Build(true, 200, 100);
    // Sending the message directly makes the result independent of where the mouse is. The low
    // word of lParam is the hit-test code, the high word the mouse message that caused it.
    bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.m_hWnd),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEWE));
    // Changing the style of the live window must change the cursor, so the bar has to look at its
    // style when asked and not just at creation.
    bar.ModifyStyle(CDSSplitter::kSideBySide, 0);
    EXPECT_TRUE(bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    WNDCLASS wc{};
    ASSERT_TRUE(::GetClassInfo(skin::DSWindowClassInstance(), skin::kClassDSSplitter, &wc));
    // The class cursor is the up-down one, so a side-by-side bar depends on its own WM_SETCURSOR
    // handling to show the other.
    EXPECT_EQ(wc.hCursor, ::LoadCursor(nullptr, IDC_SIZENS));
    std::uint32_t colour = 0;
    ASSERT_EQ(skin::GetSkinColor("COLOR_DIALOG_BACK_A", &colour), 1);
    display->PumpUntilIdle();
    POINT p = ScreenPoint(bar.m_hWnd, 1, 75);
    // The skin colour holds red in bits 16 to 23 and blue in the low byte, while a COLORREF has
    // them the other way round, so the channels are taken apart and packed again by RGB.
    EXPECT_EQ(display->ReadPixel(p.x, p.y),
              RGB((colour >> 16) & 255, (colour >> 8) & 255, colour & 255));
}

TEST_F(SplitterTest, DragScreenshots) {
    Build(true, 200, 100);
    // Panes in colours of their own, so that the bar shows between them.
    first.m_clrBack = 0xFFFFFFFF;
    second.m_clrBack = 0xFFDCE8F4;
    first.SetWindowText("Devices 设备");
    second.SetWindowText("Monitors 监测器");
    Screenshot("splitter_before_drag");
    Drag(-80, 0);
    Screenshot("splitter_after_drag");
    // 200 - 80 = 120, the first pane's width, confirms that the second picture was taken after a
    // real move.
    EXPECT_EQ(Boxes()[2], 120);
}

}  // namespace
