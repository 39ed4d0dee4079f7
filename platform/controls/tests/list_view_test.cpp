// The report-mode list view on the headless display: columns through its header, items and
// sub-item texts, the rectangles of rows and sub-items, hit tests, the parent's custom-draw
// colours for rows and cells, grid lines, full-row selection, sub-item images, a header resize
// the parent refuses, and scrolling by bar, wheel and keys. A screenshot of the grid is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "platform/list_view.h"
#include "test_parent.h"
#include "testing/test_paths.h"

namespace {

// Drives a real list view with messages and simulated mouse input, then checks its answers, the
// notes its parent took and the pixels on the display. The parent procedure is a plain function,
// so tests reach it through three function-local statics: the recorded notes, a custom-draw
// callback and the answer to a header drag. The fixture resets these before each test and builds
// the parent window. Create then fills a list, lets pending messages run and empties the notes, so
// what a test finds there comes from its own actions.
struct ListViewNote {
    UINT code;
    int item;
    int subItem;
};

// Notes stay in order of arrival; tests read the first and the last, so the order is part of what
// they check.
std::vector<ListViewNote>& ListViewNotes() {
    static std::vector<ListViewNote> notes;
    return notes;
}
// What the parent answers to the list's custom draw; null: the default.
std::function<LRESULT(NMLVCUSTOMDRAW&)>& ListViewCustomDraw() {
    static std::function<LRESULT(NMLVCUSTOMDRAW&)> draw;
    return draw;
}
// Zero lets the header start its drag; any other value refuses it.
LRESULT& ListViewBeginTrackAnswer() {
    static LRESULT answer = 0;
    return answer;
}

// Notifications from the list and from its header both arrive here, so the sender's window class
// is settled before the code is read and the record is cast.
LRESULT ListViewParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NOTIFY) return DefWindowProc(hwnd, msg, wp, lp);
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    char cls[32] = {};
    GetClassName(hdr->hwndFrom, cls, sizeof cls);
    if (std::string(cls) == WC_HEADER) {
        if (hdr->code == HDN_BEGINTRACK) {
            // Of the header's notifications only the start of a drag is noted and given the test's
            // answer. The rest get 0 and leave no trace in the notes.
            ListViewNotes().push_back({hdr->code, reinterpret_cast<NMHEADERA*>(lp)->iItem, 0});
            return ListViewBeginTrackAnswer();
        }
        return 0;
    }
    // Custom draw returns before anything is noted, so repaints do not mix with the selection and
    // click notes. The callback is tested first because calling an empty std::function throws.
    if (hdr->code == NM_CUSTOMDRAW)
        return ListViewCustomDraw() ? ListViewCustomDraw()(*reinterpret_cast<NMLVCUSTOMDRAW*>(lp))
                                    : 0;
    if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_COLUMNCLICK) {
        const auto* note = reinterpret_cast<const NMLISTVIEW*>(lp);
        ListViewNotes().push_back({hdr->code, note->iItem, note->iSubItem});
    } else if (hdr->code == NM_CLICK) {
        // A click carries NMITEMACTIVATE rather than NMLISTVIEW, hence the separate branch for the
        // same two fields.
        const auto* note = reinterpret_cast<const NMITEMACTIVATE*>(lp);
        ListViewNotes().push_back({hdr->code, note->iItem, note->iSubItem});
    }
    return 0;
}

// The parent is a popup without a border and the list sits at its client origin, so adding these
// to a list coordinate gives the display coordinate.
constexpr int kListParentX = 50, kListParentY = 40;

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any CreateWindowEx with the control classes, which fails while a
        // class is unregistered.
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        ListViewNotes().clear();
        ListViewCustomDraw() = nullptr;
        ListViewBeginTrackAnswer() = 0;
        parent_ = tarvex::controls::test_support::CreateTestParent(
            "ListViewTestParent", ListViewParentProc, "parent", WS_POPUP | WS_VISIBLE, kListParentX,
            kListParentY, 420, 260, nullptr, GetSysColorBrush(COLOR_WINDOW));
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override {
        // A test's callback may capture its locals by reference, and those are gone once the test
        // body returns. It is dropped before the window is destroyed and the queue pumped, so no
        // late paint can call it.
        ListViewCustomDraw() = nullptr;
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }
    // A list of three columns (60, 80, 100 wide) and `rows` rows "r<i>c<j>".
    HWND Create(int rows, DWORD exStyle = 0, int height = 200) {
        HWND list =
            CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400,
                           height, parent_, reinterpret_cast<HMENU>(5), nullptr, nullptr);
        EXPECT_NE(list, nullptr);
        // A zero wParam means no mask: the extended style is replaced as a whole by exStyle.
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle);
        const int widths[] = {60, 80, 100};
        for (int c = 0; c < 3; ++c) {
            std::string title = "Col " + std::to_string(c);
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            // pszText is a non-const pointer, so the title is a named string that lives through
            // the send.
            column.pszText = title.data();
            column.cx = widths[c];
            EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, c, reinterpret_cast<LPARAM>(&column)), c);
        }
        for (int r = 0; r < rows; ++r) {
            std::string text = "r" + std::to_string(r) + "c0";
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = r;
            item.pszText = text.data();
            // Gives each row its own value to recognise it by: row 2 carries 102.
            item.lParam = 100 + r;
            EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), r);
            for (int c = 1; c < 3; ++c)
                SetText(list, r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
        }
        display_.PumpUntilIdle();
        // Filling the list may send notifications of its own. They are pumped through first and
        // dropped here, since tests take the front note as the first result of their own action.
        ListViewNotes().clear();
        return list;
    }
    // The text is taken by value to have a writable buffer for pszText. The row goes in wParam, so
    // iItem stays unset.
    static void SetText(HWND list, int row, int subItem, std::string text) {
        LVITEMA item{};
        item.iSubItem = subItem;
        item.pszText = text.data();
        SendMessage(list, LVM_SETITEMTEXT, row, reinterpret_cast<LPARAM>(&item));
    }
    // The size counts the terminator: with 3, "r1c1" comes back as "r1". The message returns the
    // length copied, and cutting the buffer there removes the unused zeros.
    static std::string Text(HWND list, int row, int subItem, int size = 64) {
        std::string buffer(static_cast<std::size_t>(size), '\0');
        LVITEMA item{};
        item.iSubItem = subItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        const auto length =
            SendMessage(list, LVM_GETITEMTEXT, row, reinterpret_cast<LPARAM>(&item));
        return buffer.substr(0, static_cast<std::size_t>(length));
    }
    static RECT SubItemRect(HWND list, int row, int subItem, int part = LVIR_BOUNDS) {
        // The rectangle is input as well as output: on entry left holds the wanted part and top
        // the sub-item, and the answer overwrites both.
        RECT r{part, subItem, 0, 0};
        EXPECT_TRUE(SendMessage(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&r)));
        return r;
    }
    // The header is a window of its own, so its height comes from its screen rectangle; the
    // difference is the same wherever the window stands.
    static int HeaderHeight(HWND list) {
        RECT r{};
        GetWindowRect(reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0)), &r);
        return r.bottom - r.top;
    }
    // Measures row 0 and does not check the answer, so call it only on a list that has a row.
    static int RowHeight(HWND list) {
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r.bottom - r.top;
    }
    // Pending paints have to run before the display is composed, or the pixel would show the state
    // before the last change.
    COLORREF Pixel(int x, int y) {
        display_.PumpUntilIdle();
        display_.Compose();
        return display_.ComposedPixel(kListParentX + x, kListParentY + y);
    }
    void Click(int x, int y) {
        display_.Click(kListParentX + x, kListParentY + y);
        display_.PumpUntilIdle();
    }

    // Built with the fixture, so it exists before SetUp creates a window and is still there when
    // TearDown destroys it and pumps.
    tarvex::display::HeadlessDisplay display_{800, 600};
    HWND parent_ = nullptr;
};

TEST_F(ListViewTest, ColumnsItemsAndSubItemTextsRoundTrip) {
    HWND list = Create(3);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Text(list, 1, 0), "r1c0");
    EXPECT_EQ(Text(list, 2, 2), "r2c2");
    EXPECT_EQ(Text(list, 2, 5), "") << "a sub-item without a column or text";
    EXPECT_EQ(Text(list, 1, 1, 3), "r1") << "cut to the caller's buffer";
    SetText(list, 0, 1, "changed");
    EXPECT_EQ(Text(list, 0, 1), "changed");
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = 2;
    ASSERT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 102);
    // The columns are the header's items.
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);
    // The width is set through the list and read back from the header, which shows that both use
    // one value.
    EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, 90));
    HDITEMA width{};
    width.mask = HDI_WIDTH;
    SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&width));
    EXPECT_EQ(width.cxy, 90);
    // Deleting a row moves the ones after it up.
    EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
    EXPECT_EQ(Text(list, 0, 0), "r1c0");
    // Two rows are left at this point, so index 9 is refused.
    EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 9, 0));
}

TEST_F(ListViewTest, RowsAndSubItemsHaveTheirRectanglesAndHits) {
    HWND list = Create(3);
    const int top = HeaderHeight(list);
    const int row = RowHeight(list);
    // A zero height would collapse the expected rectangles below and let wrong answers pass, so
    // the test stops here.
    ASSERT_GT(top, 0);
    ASSERT_GT(row, 0);
    // Widths of 60, 80 and 100 put the column edges at 0, 60, 140 and 240. Sub-item 0 is the odd
    // one: its bounds span all columns, while its label starts 2 pixels in and ends at column 0's
    // edge, 60.
    struct Case {
        int row, subItem, part;
        RECT want;
    } cases[] = {
        {1, 2, LVIR_BOUNDS, {140, top + row, 240, top + 2 * row}},
        {1, 1, LVIR_BOUNDS, {60, top + row, 140, top + 2 * row}},
        {2, 0, LVIR_BOUNDS, {0, top + 2 * row, 240, top + 3 * row}},  // the whole row
        {0, 0, LVIR_LABEL, {2, top, 60, top + row}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.subItem));
        const RECT r = SubItemRect(list, c.row, c.subItem, c.part);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }
    RECT none{LVIR_BOUNDS, 1, 0, 0};
    EXPECT_FALSE(SendMessage(list, LVM_GETSUBITEMRECT, 7, reinterpret_cast<LPARAM>(&none)));
    // x = 150 lies between the edges 140 and 240, so in column 2, and y is two pixels into row 1.
    // The message returns the row and writes the sub-item and flags into the record.
    LVHITTESTINFO hit{{150, top + row + 2}, 0, -1, -1};
    EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.iSubItem, 2);
    EXPECT_TRUE(hit.flags & LVHT_ONITEM);
    // Three rows end at top + 3 * row, so this point lies under the last one and the answer is -1.
    LVHITTESTINFO below{{150, top + 5 * row}, 0, -1, -1};
    EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&below)), -1);
}

TEST_F(ListViewTest, CustomDrawColoursRowsAndCells) {
    constexpr COLORREF kMarked = RGB(203, 223, 255);
    constexpr COLORREF kRowBack = RGB(255, 240, 200);
    std::vector<DWORD> stages;
    // Each answer opens the next stage: the list asks per row only after CDRF_NOTIFYITEMDRAW, and
    // per cell only for a row that returned CDRF_NOTIFYSUBITEMDRAW. Row 2 sets its colour at the
    // row stage, row 1 at the cell stage.
    ListViewCustomDraw() = [&](NMLVCUSTOMDRAW& draw) -> LRESULT {
        stages.push_back(draw.nmcd.dwDrawStage);
        switch (draw.nmcd.dwDrawStage) {
            case CDDS_PREPAINT:
                return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT:
                if (draw.nmcd.dwItemSpec == 2) draw.clrTextBk = kRowBack;
                return draw.nmcd.dwItemSpec == 1 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
            case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
                if (draw.iSubItem == 1) draw.clrTextBk = kMarked;
                return CDRF_DODEFAULT;
            default:
                return CDRF_DODEFAULT;
        }
    };
    HWND list = Create(3);
    InvalidateRect(list, nullptr, TRUE);
    // The callback was already in place while Create pumped, so the stages of that first paint are
    // dropped. The invalidated list paints again at the first Pixel call, and the later calls find
    // nothing to repaint.
    stages.clear();
    const RECT marked = SubItemRect(list, 1, 1);
    const RECT plain = SubItemRect(list, 1, 2);
    const RECT tinted = SubItemRect(list, 2, 2);
    // The samples lie near the lower right corner of each cell, clear of the short text at the
    // left. The plain cell follows the marked one in the same row, so it also shows that a cell's
    // colour does not carry over to the next.
    EXPECT_EQ(Pixel(marked.right - 3, marked.bottom - 2), kMarked);
    EXPECT_EQ(Pixel(plain.right - 3, plain.bottom - 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(tinted.right - 3, tinted.bottom - 2), kRowBack);
    // One pre-paint, one ask per row, and per cell only for the row that asked.
    const auto count = [&](DWORD stage) { return std::count(stages.begin(), stages.end(), stage); };
    EXPECT_EQ(count(CDDS_PREPAINT), 1);
    EXPECT_EQ(count(CDDS_ITEMPREPAINT), 3);
    EXPECT_EQ(count(CDDS_ITEMPREPAINT | CDDS_SUBITEM), 3);
}

TEST_F(ListViewTest, GridLinesFullRowSelectionAndSubItemImages) {
    HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
    ASSERT_NE(images, nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 8, 8};
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(dc, &all, red);
    // A bitmap still selected into a DC cannot be used by the image list, so the old one is put
    // back before ImageList_Add.
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(ImageList_Add(images, bitmap, nullptr), 0);
    // ImageList_Add copied the pixels, so the source bitmap is no longer needed.
    DeleteObject(bitmap);

    // Each case after the plain one turns on a single style, and the three flags are checked in
    // all of them. A style that also caused another's effect would fail.
    struct Case {
        const char* name;
        DWORD exStyle;
        bool gridLine, wholeRowSelected, cellImage;
    } cases[] = {
        {"plain", 0, false, false, false},
        {"grid lines", LVS_EX_GRIDLINES, true, false, false},
        {"full-row select", LVS_EX_FULLROWSELECT, false, true, false},
        {"sub-item images", LVS_EX_SUBITEMIMAGES, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND list = Create(3, c.exStyle);
        SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
        LVITEMA item{};
        item.mask = LVIF_IMAGE;
        item.iItem = 0;
        item.iSubItem = 1;
        item.iImage = 0;
        // The image is given to the cell in all cases, so the extended style alone decides whether
        // it is drawn.
        SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
        const RECT cell = SubItemRect(list, 0, 1);
        const RECT image = SubItemRect(list, 0, 1, LVIR_ICON);
        // A click on the second row selects it (and tells the parent).
        const RECT second = SubItemRect(list, 1, 0, LVIR_LABEL);
        // The click goes to the first column's label, because without full-row select the other
        // columns do not select the row.
        Click(second.left + 20, second.top + 3);
        EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
        ASSERT_FALSE(ListViewNotes().empty());
        // The order matters: the selection change is reported before the click that caused it.
        EXPECT_EQ(ListViewNotes().front().code, LVN_ITEMCHANGED);
        EXPECT_EQ(ListViewNotes().back().code, static_cast<UINT>(NM_CLICK));
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        const RECT thirdOfSecond = SubItemRect(list, 1, 2);
        EXPECT_EQ(Pixel(second.right - 2, second.bottom - 3), highlight);
        // Comparing the match with the flag makes one line check both that the highlight reaches
        // the third column and that it stays out of it.
        EXPECT_EQ(Pixel(thirdOfSecond.right - 4, thirdOfSecond.bottom - 3) == highlight,
                  c.wholeRowSelected);
        // The grid line takes the last pixel column of the cell, so the sample is at right - 1.
        EXPECT_EQ(Pixel(cell.right - 1, cell.top + 3) == GetSysColor(COLOR_BTNFACE), c.gridLine);
        // The image is 8 pixels wide, so 3 from its left is inside it, and half the cell's height
        // meets it if it is centred.
        EXPECT_EQ(Pixel(image.left + 3, cell.top + (cell.bottom - cell.top) / 2) == RGB(200, 0, 0),
                  c.cellImage);
        if (c.exStyle == (LVS_EX_GRIDLINES)) {
            const std::string folder = tarvex_test::BuildPath("artefacts/platform");
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(display_.Capture(folder + "/list_view_grid.png"));
        }
        // The next case creates its list at the same place, where this one would still overlap it.
        DestroyWindow(list);
    }
    ImageList_Destroy(images);
}

TEST_F(ListViewTest, AHeaderResizeTheParentRefusesLeavesTheColumns) {
    // The drag goes from x = 59 to 89, which is 30 pixels: an accepted one makes 60 into 90, a
    // refused one leaves 60.
    struct Case {
        LRESULT answer;
        int width;  // column 0's afterwards
    } cases[] = {{1, 60}, {0, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        HWND list = Create(2);
        ListViewBeginTrackAnswer() = c.answer;
        const int y = HeaderHeight(list) / 2;
        // x = 59 is the last pixel of column 0, where the header takes a press as grabbing the
        // divider. The move is pumped before the press so the header already knows where the
        // pointer is.
        display_.MoveMouse(kListParentX + 59, kListParentY + y);
        display_.PumpUntilIdle();
        display_.Press();
        display_.PumpUntilIdle();
        // A stop on the way makes the drag arrive as several moves, as from a real mouse.
        display_.MoveMouse(kListParentX + 75, kListParentY + y);
        display_.PumpUntilIdle();
        display_.MoveMouse(kListParentX + 89, kListParentY + y);
        display_.PumpUntilIdle();
        display_.Release();
        display_.PumpUntilIdle();
        ASSERT_FALSE(ListViewNotes().empty());
        EXPECT_EQ(ListViewNotes().front().code, HDN_BEGINTRACK);
        EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), c.width);
        EXPECT_EQ(SubItemRect(list, 0, 1).left, c.width) << "the cells follow the header";
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, BarsWheelAndKeysScrollTheRows) {
    HWND list = Create(100, 0, 150);
    const int page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The sums below need a page of at least one row and fewer rows in view than the list has;
    // otherwise there is nothing to scroll.
    ASSERT_GT(page, 0);
    ASSERT_LT(page, 100);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
    EXPECT_FALSE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 1);
    SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 1 + page);
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    // The last top row is the one that still fills the page, so scrolling to the end stops at 100
    // - page and not at row 99.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 100 - page);
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    // Wheel: three rows a notch, a part notch nothing.
    SetFocus(list);
    // One notch is 120, so -240 is two notches down and 2 * 3 = 6 rows from the top. The cast
    // keeps the negative delta in the 16-bit high word.
    SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 6);
    SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(100)), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 6);
    // Keys move the focus and keep it in view.
    SendMessage(list, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 99);
    // Row 99 is brought in as the bottom row of the page, the same top index that SB_BOTTOM gave.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 100 - page);
    SendMessage(list, WM_KEYDOWN, VK_HOME, 0);
    // Home puts the focus on row 0 and Down moves it to row 1. The selection goes along and leaves
    // the earlier rows, so exactly one row stays selected.
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
}

}  // namespace
