// The drop-down colour button on the headless screen, driven by the mouse and the keyboard: a
// click drops the palette under the button, a cell chooses its colour and tells the parent, a
// click outside or Escape closes it with nothing chosen, and "more colours" appears only with
// a colour dialog, whose answer becomes the colour. The palette's geometry by table. Pictures
// under <build>/artefacts/outside-colorpicker/.
#include "colorpicker/drop_color_button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "colorpicker/color_palette.h"
#include "platform/common_controls.h"
#include "platform/display.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace drop_color_button_test {

// A parent that keeps the commands its children send.
class CommandParent : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Recorded before the default handling. The button uses SendMessage, so an entry is in the
        // list by the time its choice returns.
        if (message == WM_COMMAND) commands.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Puts a real push button on a parent window, subclasses it by its id and plays mouse input
// through the headless display. With the parent at (20, 20) and the button at (40, 30) inside it,
// the button covers (60, 50) to (150, 74) on the screen.
class DropColorButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(640, 480, RGB(0, 96, 128));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300,
                                    nullptr, nullptr));
        HWND push = ::CreateWindowEx(
            0, "Button", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 30, 90, 24,
            parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(4052)), nullptr, nullptr);
        ASSERT_NE(push, nullptr);
        // Subclassing runs PreSubclassWindow, which already makes the hidden palette; tests can
        // therefore ask for Palette() before the first drop.
        ASSERT_TRUE(button.SubclassDlgItem(4052, &parent));
        // Blue differs from the button's default white, so an unchanged colour can be told from
        // one never set.
        button.SetColour(RGB(0, 0, 255));
        display->PumpUntilIdle();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when an assertion in SetUp failed, hence the null checks.
        // The windows are destroyed and their messages pumped while the display still exists.
        if (button.m_hWnd != nullptr) button.DestroyWindow();
        if (parent.m_hWnd != nullptr) parent.DestroyWindow();
        display->PumpUntilIdle();
        display.reset();
    }
    // The queue is emptied after each step, so the press is handled, and the button marked as
    // pressed, before the release arrives.
    void ClickScreen(POINT p) {
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        display->Press();
        display->PumpUntilIdle();
        display->Release();
        display->PumpUntilIdle();
    }
    void ClickButton() {
        CRect window;
        button.GetWindowRect(&window);
        ClickScreen(window.CenterPoint());
    }
    // The screen point of the middle of palette cell `index`.
    POINT CellPoint(int index) {
        // Cell 18 spans 46 to 64 both ways, so its middle is (55, 55) in the client area. The
        // screen point is right only once Open has placed the palette, so drop it before calling
        // this.
        const RECT cell = colorpicker::CellRect(index);
        POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::ClientToScreen(button.Palette().m_hWnd, &p);
        return p;
    }
    void Picture(const std::string& name) {
        // Lets pending paints finish, so the picture shows the current state.
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/outside-colorpicker");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Declared first and so destroyed last, after the parent and the button.
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CommandParent parent;
    CFODropColorButton button;
};

TEST(ColorPaletteTest, CellsAndTheMoreRowAreFoundByTheirPoints) {
    struct Case {
        POINT point;
        bool more;
        int cell;
    };
    const RECT last = colorpicker::CellRect(colorpicker::kPaletteCount - 1);
    const SIZE full = colorpicker::PaletteSize(true);
    // In numbers: (4, 4) is the first pixel of cell 0, (22, 4) is just past its right edge, (25,
    // 5) lies in cell 1 and (168, 105) is the last pixel of cell 39. The point (86, 129) falls in
    // the bottom row, which spans y 109 to 130, and hits nothing when that row is absent.
    const Case cases[] = {
        {{colorpicker::kMargin, colorpicker::kMargin}, false, 0},
        {{colorpicker::kMargin + colorpicker::kCellSize, colorpicker::kMargin}, false, -1},
        {{colorpicker::kMargin + colorpicker::kCellSize + colorpicker::kCellGap, 5}, false, 1},
        {{last.right - 1, last.bottom - 1}, false, colorpicker::kPaletteCount - 1},
        {{full.cx / 2, full.cy - colorpicker::kMargin - 2}, true, colorpicker::kMoreCell},
        {{full.cx / 2, full.cy - colorpicker::kMargin - 2}, false, -1},
        {{0, 0}, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorpicker::CellAt(c.point, c.more), c.cell)
            << c.point.x << "," << c.point.y << (c.more ? " with more" : "");
    // 135 against 110: the row's 22 and one gap of 3.
    EXPECT_GT(colorpicker::PaletteSize(true).cy, colorpicker::PaletteSize(false).cy);
}

TEST_F(DropColorButtonTest, ACellOfTheDroppedPaletteBecomesTheColourAndTheParentHears) {
    ClickButton();
    ASSERT_TRUE(button.Palette().IsOpen());
    CRect buttonRect;
    CRect paletteRect;
    button.GetWindowRect(&buttonRect);
    button.Palette().GetWindowRect(&paletteRect);
    EXPECT_EQ(paletteRect.left, buttonRect.left);
    EXPECT_EQ(paletteRect.top, buttonRect.bottom);
    // Hovering comes first, without a click, to check that the hot cell follows the mouse while
    // the palette stays open.
    display->MoveMouse(CellPoint(18).x, CellPoint(18).y);
    display->PumpUntilIdle();
    EXPECT_EQ(button.Palette().HotCell(), 18);
    Picture("drop_color_button_open");
    ClickScreen(CellPoint(18));
    EXPECT_FALSE(button.Palette().IsOpen());
    EXPECT_EQ(button.GetColour(), colorpicker::kPalette[18]);
    // Exactly one command also shows that the push button's own click notification does not reach
    // the parent: the subclass handles the mouse without passing it on.
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(LOWORD(parent.commands[0].first), 4052);
    EXPECT_EQ(HIWORD(parent.commands[0].first), CFODropColorButton::kColourChosen);
    EXPECT_EQ(parent.commands[0].second, reinterpret_cast<LPARAM>(button.m_hWnd));
    Picture("drop_color_button_chosen");
}

TEST_F(DropColorButtonTest, AClickOutsideOrEscapeClosesThePaletteWithNothingChosen) {
    ClickButton();
    ASSERT_TRUE(button.Palette().IsOpen());
    // This point lies outside both the palette and the parent; the palette hears of the click only
    // because it holds the capture.
    ClickScreen(POINT{600, 450});
    EXPECT_FALSE(button.Palette().IsOpen());
    // Dropping it again also checks that a closed palette can be reused.
    ClickButton();
    ASSERT_TRUE(button.Palette().IsOpen());
    ::SendMessage(button.Palette().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    display->PumpUntilIdle();
    EXPECT_FALSE(button.Palette().IsOpen());
    EXPECT_EQ(button.GetColour(), RGB(0, 0, 255));
    EXPECT_TRUE(parent.commands.empty());
    // The same click that dropped the palette twice above must now do nothing; DropPalette itself
    // also refuses while the window is disabled.
    button.EnableWindow(FALSE);
    ClickButton();
    EXPECT_FALSE(button.Palette().IsOpen()) << "a disabled button drops nothing";
}

TEST_F(DropColorButtonTest, MoreColoursAppearsOnlyWithAColourDialogAndTakesItsAnswer) {
    ClickButton();
    CRect without;
    // Measured while the palette is open without a dialog, as the height to compare with later.
    button.Palette().GetClientRect(&without);
    ::SendMessage(button.Palette().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    std::vector<COLORREF> openedWith;
    bool answer = false;
    button.m_moreColours = [&](COLORREF& colour) {
        openedWith.push_back(colour);
        colour = RGB(12, 34, 56);
        return answer;
    };
    button.m_strMoreText = "More colours...";
    for (bool ok : {false, true}) {
        answer = ok;
        ClickButton();
        CRect with;
        button.Palette().GetClientRect(&with);
        EXPECT_EQ(with.Height(), colorpicker::PaletteSize(true).cy);
        EXPECT_GT(with.Height(), without.Height());
        if (!ok) Picture("drop_color_button_more");
        // At a client size of 173 by 135 this is (86, 127), inside the bottom row.
        POINT more{with.Width() / 2, with.Height() - colorpicker::kMargin - 4};
        ::ClientToScreen(button.Palette().m_hWnd, &more);
        ClickScreen(more);
        EXPECT_FALSE(button.Palette().IsOpen());
    }
    // The second opening still starts from blue, so the colour written during the cancelled first
    // one was thrown away.
    EXPECT_EQ(openedWith, (std::vector<COLORREF>{RGB(0, 0, 255), RGB(0, 0, 255)}));
    EXPECT_EQ(button.GetColour(), RGB(12, 34, 56));
    EXPECT_EQ(parent.commands.size(), 1u) << "a cancelled dialog chooses nothing";
}

}  // namespace drop_color_button_test
