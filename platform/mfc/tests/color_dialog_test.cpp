// The colour dialog on the headless display, answered by scripts run from its modal loop: a
// click on a basic or custom swatch, typed red, green and blue values, custom colours kept, the
// compact and full windows, Escape; the grid and field rules by tables; screenshots in English
// and Chinese (<build>/artefacts/platform/mfc/).
#include "platform/color_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common_file_dialogs.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace {

namespace cc = tarvex::color_choice;

// Each key goes in as a down and an up event, in the order of the list, so one call can hold a
// whole walk through the grids. Nothing is pumped here, so a step that needs the effect of the
// keys has to leave the reading to the next step.
void InjectColourKeys(const std::vector<int>& keys) {
    for (int vkey : keys)
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vkey;
            tarvex::user::InjectInput(e);
        }
}

// Expects screen coordinates and aims at the integer midpoint: left 10 and right 20 give x 15. The
// move goes in first, so the pointer is already over the swatch when the button goes down, and the
// release completes the click.
void ClickAt(RECT screen) {
    POINT centre{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    for (auto kind : {tarvex::user::InputKind::MouseMove, tarvex::user::InputKind::ButtonDown,
                      tarvex::user::InputKind::ButtonUp}) {
        tarvex::user::InputEvent e;
        e.kind = kind;
        e.pt = centre;
        tarvex::user::InjectInput(e);
    }
}

// Replaces the whole text of the field. Unlike injected input, this takes effect at once, so a
// caller can read CurrentColour() on its next line.
void TypeInto(CColorDialog& d, int id, const char* text) {
    d.SetDlgItemText(id, text);  // the edit reports the change itself
}

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // White marks a slot that nobody has written. The Add test relies on this: it expects slot
        // 2 still white, and a typed red of 1 over a white slot to give (1, 255, 255).
        for (COLORREF& c : custom_) c = RGB(255, 255, 255);
    }
    // Screenshots ends with the thread's locale at 2052. Without this reset, the tests that run
    // after it in the same process would start in that language.
    void TearDown() override { SetThreadLocale(1033); }
    // Runs the steps one after another inside the dialog's modal loop and returns what DoModal
    // returned. The dialog is handed the fixture's own array, so colours stored by Add can be read
    // from custom_ after the window has closed. The array and the owner must both be set before
    // DoModal.
    INT_PTR Run(CColorDialog& dialog, std::vector<std::function<void(CColorDialog&)>> steps) {
        dialog.m_cc.lpCustColors = custom_;
        return RunDialogScriptWith<CColorDialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    void Picture(const std::string& name) {
        // Pending paints are handled first; otherwise the picture could show a half-drawn window.
        display_.PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/platform/mfc");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_.Capture(folder + "/" + name + ".png"));
    }
    tarvex::display::HeadlessDisplay display_{800, 600};
    // The dialog receives only a pointer to this array, with no length, so it must have exactly as
    // many entries as the dialog has custom slots.
    COLORREF custom_[cc::kCustomColours] = {};
};

TEST(ColorChoice, FieldsGridsAndSlots) {
    // Blanks before the number are skipped, reading stops at the first character that is no digit
    // ("12x" gives 12), text without digits gives 0, and anything above 255 is held at 255.
    const struct {
        const char* text;
        BYTE value;
    } channels[] = {{"0", 0},     {"128", 128}, {" 42 ", 42}, {"255", 255}, {"256", 255},
                    {"999", 255}, {"", 0},      {"abc", 0},   {"12x", 12},  {"0007", 7}};
    for (const auto& c : channels) EXPECT_EQ(cc::ChannelFromText(c.text), c.value) << c.text;

    // Cells of 10 x 8 pixels every 14 x 12 from (20, 30): 8 columns, 2 rows.
    const struct {
        // The cell's far edges are outside it and the gaps belong to no cell. From x 20, column 0
        // covers 20 to 29, 30 to 33 is a gap and column 1 starts at 34. The point (127, 49) lies
        // in column 7 of row 1, so its index is 8 + 7 = 15; x 132 would be column 8, which does
        // not exist.
        POINT point;
        int index;
    } hits[] = {{{20, 30}, 0},           {{29, 37}, 0},
                {{30, 30}, -1},          {{34, 30}, 1},
                {{20, 42}, 8},           {{20, 38}, -1},
                {{19, 30}, -1},          {{20 + 7 * 14 + 9, 42 + 7}, 15},
                {{20 + 8 * 14, 30}, -1}, {{20, 30 + 2 * 12}, -1}};
    for (const auto& h : hits)
        EXPECT_EQ(cc::SwatchAt({20, 30}, 8, 2, {10, 8}, {14, 12}, h.point), h.index)
            << h.point.x << "," << h.point.y;

    // The slot after the last wraps round to the first, and -1, the index that stands for no
    // selection, leads to slot 0 as well.
    EXPECT_EQ(cc::NextCustomSlot(0), 1);
    EXPECT_EQ(cc::NextCustomSlot(15), 0);
    EXPECT_EQ(cc::NextCustomSlot(-1), 0);
    const auto basic = cc::BasicColours();
    // With eight columns, index 8 is the first cell of the second row. The arrow key test starts
    // from this cell.
    EXPECT_EQ(cc::IndexOf(basic, RGB(255, 0, 0)), 8);
    EXPECT_EQ(cc::IndexOf(basic, RGB(1, 2, 3)), -1);
    // Every basic colour is there once: a click can only mean one.
    for (std::size_t i = 0; i < basic.size(); ++i)
        EXPECT_EQ(cc::IndexOf(basic, basic[i]), static_cast<int>(i));
}

TEST_F(ColorDialogTest, AClickOnASwatchAnswersItsColour) {
    const auto basic = cc::BasicColours();
    // Set apart from the white of the other slots, so that a click landing on the wrong custom
    // swatch would give another colour.
    custom_[3] = RGB(12, 34, 56);
    const struct {
        bool customGrid;
        int index;
        COLORREF colour;
    } cases[] = {{false, 0, basic[0]},
                 {false, 13, basic[13]},
                 {false, 47, basic[47]},
                 {true, 3, RGB(12, 34, 56)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CColorDialog dialog(RGB(1, 1, 1), CC_FULLOPEN);
        std::string red;
        const INT_PTR result = Run(
            dialog,
            {[&](CColorDialog& d) {
                 // The step ends right after the click, and the checks wait for the next one,
                 // because the modal loop has to deliver the injected events in between.
                 ClickAt(c.customGrid ? d.CustomSwatchRect(c.index) : d.BasicSwatchRect(c.index));
             },
             [&](CColorDialog& d) {
                 EXPECT_EQ(c.customGrid ? d.SelectedCustom() : d.SelectedBasic(), c.index);
                 // The field's text is copied out while the dialog is open, since the control no
                 // longer exists once Run has returned.
                 CString text;
                 d.GetDlgItemText(CColorDialog::kRedEdit, text);
                 red = text.GetString();
                 ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
             }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dialog.GetColor(), c.colour);
        EXPECT_EQ(red, std::to_string(GetRValue(c.colour))) << "the fields follow the swatch";
    }
}

TEST_F(ColorDialogTest, TheArrowKeysWalkTheGridsAndTabMovesBetweenThem) {
    const auto basic = cc::BasicColours();
    custom_[0] = RGB(12, 34, 56);
    // Red (row 1, column 0) is selected at the start and the basic grid has the focus.
    CColorDialog dialog(RGB(255, 0, 0), CC_PREVENTFULLOPEN);
    // One entry per step goes into each list, so the five values expected below line up with the
    // five steps of the script.
    std::vector<int> basicSeen, customSeen;
    std::vector<COLORREF> colours;
    // Called at the top of each step, before that step injects its own keys; what it records is
    // therefore the effect of the step before.
    auto look = [&](CColorDialog& d) {
        basicSeen.push_back(d.SelectedBasic());
        customSeen.push_back(d.SelectedCustom());
        colours.push_back(d.CurrentColour());
    };
    const INT_PTR result =
        Run(dialog, {[&](CColorDialog& d) {
                         look(d);
                         // Right goes from 8 to 9, and Down adds a row of eight: 17.
                         InjectColourKeys({VK_RIGHT, VK_DOWN});
                     },
                     [&](CColorDialog& d) {
                         look(d);
                         // From 17 two Ups reach 1 by way of 9, and the third has no row left to
                         // go to. One Left then reaches 0 and the other two change nothing, so the
                         // selection neither wraps nor leaves the grid.
                         InjectColourKeys({VK_UP, VK_UP, VK_UP, VK_LEFT, VK_LEFT, VK_LEFT});
                     },
                     [&](CColorDialog& d) {
                         look(d);  // held at the top left corner
                         // End jumps to the last cell of the whole grid, 47, and not just to the
                         // end of the row.
                         InjectColourKeys({VK_END});
                     },
                     [&](CColorDialog& d) {
                         look(d);
                         // Nothing is selected in the custom grid yet, so Down lands on slot 0
                         // instead of moving on by a row. The basic grid gives up its selection at
                         // the same time.
                         InjectColourKeys({VK_TAB, VK_DOWN});  // the custom grid: its first
                     },
                     [&](CColorDialog& d) {
                         look(d);
                         InjectColourKeys({VK_RETURN});  // the default button
                     }});
    ASSERT_EQ(result, IDOK);
    // In every step exactly one of the two lists holds an index and the other -1: a selection in
    // one grid clears the other.
    EXPECT_EQ(basicSeen, (std::vector<int>{8, 17, 0, 47, -1}));
    EXPECT_EQ(customSeen, (std::vector<int>{-1, -1, -1, -1, 0}));
    EXPECT_EQ(colours,
              (std::vector<COLORREF>{basic[8], basic[17], basic[0], basic[47], custom_[0]}));
    EXPECT_EQ(dialog.GetColor(), custom_[0]);
}

TEST_F(ColorDialogTest, TypedFieldsMakeAnyColourAndAddKeepsItAsACustomColour) {
    CColorDialog dialog(0, CC_FULLOPEN | CC_ANYCOLOR);
    const INT_PTR result = Run(dialog, {[&](CColorDialog& d) {
                                   EXPECT_TRUE(d.IsFullOpen());
                                   TypeInto(d, CColorDialog::kRedEdit, "17");
                                   TypeInto(d, CColorDialog::kGreenEdit, "300");  // at most 255
                                   TypeInto(d, CColorDialog::kBlueEdit, "99");
                                   EXPECT_EQ(d.CurrentColour(), RGB(17, 255, 99));
                                   ::SendMessage(d.m_hWnd, WM_COMMAND, CColorDialog::kAddButton, 0);
                                   // Only blue is typed again; red and green keep their values,
                                   // which makes the second colour (17, 255, 0).
                                   TypeInto(d, CColorDialog::kBlueEdit, "0");
                                   ::SendMessage(d.m_hWnd, WM_COMMAND, CColorDialog::kAddButton, 0);
                                   // The first Add filled slot 0 and the second moved on to slot
                                   // 1, which is now the selected one.
                                   EXPECT_EQ(d.SelectedCustom(), 1);
                                   ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                               }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(17, 255, 0));
    EXPECT_EQ(custom_[0], RGB(17, 255, 99));
    EXPECT_EQ(custom_[1], RGB(17, 255, 0));
    EXPECT_EQ(custom_[2], RGB(255, 255, 255));

    // A click on a custom swatch picks the slot the next Add writes into; a cancel keeps what
    // was added and answers nothing.
    CColorDialog again(RGB(5, 6, 7), CC_FULLOPEN);
    EXPECT_EQ(Run(again, {[&](CColorDialog& d) { ClickAt(d.CustomSwatchRect(9)); },
                          [&](CColorDialog& d) {
                              TypeInto(d, CColorDialog::kRedEdit, "1");
                              ::SendMessage(d.m_hWnd, WM_COMMAND, CColorDialog::kAddButton, 0);
                              ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                          }}),
              IDCANCEL);
    // Picking slot 9 loaded its white into the fields, so typing red alone left green and blue at
    // 255. Add then wrote to the picked slot, not to the first one.
    EXPECT_EQ(custom_[9], RGB(1, 255, 255));
    EXPECT_EQ(again.GetColor(), RGB(5, 6, 7));
}

TEST_F(ColorDialogTest, TheCompactWindowOpensInFullOnRequestUnlessPrevented) {
    // The button that opens the full window is enabled only with no flags: one flag forbids
    // opening, and with the other the window is already open.
    const struct {
        DWORD flags;
        bool full;
        bool canOpen;
    } cases[] = {{0, false, true}, {CC_PREVENTFULLOPEN, false, false}, {CC_FULLOPEN, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        CColorDialog dialog(RGB(0, 0, 255), c.flags);
        // Measured inside the script, because the window is gone by the time the expectations
        // below run.
        int widthBefore = 0, widthAfter = 0;
        bool fieldsShown = false;
        Run(dialog, {[&](CColorDialog& d) {
                EXPECT_EQ(d.IsFullOpen(), c.full);
                EXPECT_EQ(::IsWindowVisible(::GetDlgItem(d.m_hWnd, CColorDialog::kRedEdit)) != 0,
                          c.full);
                EXPECT_EQ(
                    ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, CColorDialog::kDefineButton)) != 0,
                    c.canOpen);
                // A starting colour that is among the basic ones is already selected when the
                // dialog opens, in the compact window too.
                EXPECT_EQ(d.SelectedBasic(), cc::IndexOf(cc::BasicColours(), RGB(0, 0, 255)));
                RECT r{};
                ::GetWindowRect(d.m_hWnd, &r);
                widthBefore = r.right - r.left;
                // Sent, not posted: the window has its new size when the call returns, so the same
                // step can measure it again.
                if (c.canOpen) ::SendMessage(d.m_hWnd, WM_COMMAND, CColorDialog::kDefineButton, 0);
                ::GetWindowRect(d.m_hWnd, &r);
                widthAfter = r.right - r.left;
                fieldsShown = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, CColorDialog::kRedEdit));
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
            }});
        EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 255));
        if (c.canOpen) {
            // The full window must be more than half as wide again: from 200 pixels it has to pass
            // 300.
            EXPECT_GT(widthAfter, widthBefore * 3 / 2);
            EXPECT_TRUE(fieldsShown);
        } else {
            EXPECT_EQ(widthAfter, widthBefore);
            EXPECT_EQ(fieldsShown, c.full);
        }
    }
}

TEST_F(ColorDialogTest, EscapeCancelsAndTheRecordCallAnswersOnlyOnOk) {
    CColorDialog dialog(RGB(9, 9, 9), CC_FULLOPEN);
    EXPECT_EQ(Run(dialog, {[&](CColorDialog& d) {
                      // The swatch and Escape are queued together and handled in that order, so
                      // there is a choice to throw away when the dialog is cancelled.
                      ClickAt(d.BasicSwatchRect(2));
                      InjectColourKeys({VK_ESCAPE});
                  }}),
              IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(9, 9, 9));

    // ChooseColorA makes its own dialog object, so Run has nothing to set up here. The owner
    // window carries the script instead, and its handle in the record must stay valid for every
    // call below.
    DialogScriptOwnerOf<CColorDialog> owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    CHOOSECOLORA record;
    record.hwndOwner = owner.m_hWnd;
    record.rgbResult = RGB(0, 128, 0);
    record.lpCustColors = custom_;
    // With CC_RGBINIT, rgbResult is input as well as output: the dialog opens at (0, 128, 0), and
    // typing only blue brings back (0, 128, 200).
    record.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    std::vector<COLORREF> shown;
    owner.m_steps = {[&](CColorDialog& d) {
        shown.push_back(d.CurrentColour());
        TypeInto(d, CColorDialog::kBlueEdit, "200");
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
    }};
    ASSERT_TRUE(ChooseColorA(&record));
    EXPECT_EQ(shown, std::vector<COLORREF>{RGB(0, 128, 0)});
    EXPECT_EQ(record.rgbResult, RGB(0, 128, 200));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    // Without CC_RGBINIT the dialog starts at black; Escape leaves the record alone.
    owner.m_next = 0;
    // rgbResult still holds (0, 128, 200) from the first call, so a dialog that opens at black
    // shows that the value was not read.
    record.Flags = CC_FULLOPEN;
    shown.clear();
    owner.m_steps = {[&](CColorDialog& d) {
        shown.push_back(d.CurrentColour());
        InjectColourKeys({VK_ESCAPE});
    }};
    EXPECT_FALSE(ChooseColorA(&record));
    EXPECT_EQ(shown, std::vector<COLORREF>{RGB(0, 0, 0)});
    EXPECT_EQ(record.rgbResult, RGB(0, 128, 200));
    // FALSE together with an error of 0 is how a caller tells a cancelled dialog from a failed
    // call.
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    CHOOSECOLORA bad = record;
    bad.lStructSize = 4;
    EXPECT_FALSE(ChooseColorA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    // Copied afresh to restore the size, so that the missing array is the only thing wrong with
    // the record.
    bad = record;
    bad.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    owner.DestroyWindow();
}

TEST_F(ColorDialogTest, Screenshots) {
    custom_[0] = RGB(30, 60, 90);
    custom_[1] = RGB(200, 150, 100);
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        // Set before the dialog is built, so that its texts are made in this language.
        SetThreadLocale(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        // Zero flags give the compact window, and the picture's name is chosen by the same test.
        // Two languages and two windows make four files, from colour_dialog_en to
        // colour_dialog_compact_zh.
        for (const DWORD flags : {DWORD{CC_FULLOPEN | CC_ANYCOLOR}, DWORD{0}}) {
            CColorDialog dialog(RGB(255, 128, 0), flags);
            Run(dialog, {[&](CColorDialog& d) {
                    Picture(std::string(flags != 0 ? "colour_dialog" : "colour_dialog_compact") +
                            suffix);
                    ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                }});
        }
    }
}

}  // namespace
