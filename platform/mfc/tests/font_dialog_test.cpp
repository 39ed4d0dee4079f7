// The font dialog on the headless display, answered by scripts run from its modal loop: face,
// style, size, effects and colour into the LOGFONT and the record, refused sizes and faces,
// Escape; the size, height, style and face rules by tables; screenshots in English and Chinese
// (<build>/artefacts/platform/mfc/).
#include "platform/font_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/common_file_dialogs.h"
#include "platform/display.h"
#include "platform/font_choice.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace {

namespace fc = tarvex::font_choice;

// Checks the font dialog at two levels: the pure conversion rules by tables, and the whole dialog
// by steps run while DoModal or ChooseFontA is still open. A step changes controls through Pick or
// SetDlgItemText and then presses OK or Escape, and the test reads the result from the dialog's
// LOGFONT and record after the loop has ended. Sizes are in tenths of a point and heights in
// pixels at 96 dpi, so many checks pair the two, such as 120 with -16. Keys for a message box are
// injected before the OK that raises it, because that send does not return until the box is
// answered.
void InjectFontKeys(const std::vector<int>& keys) {
    for (int vkey : keys)
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vkey;
            tarvex::user::InjectInput(e);
        }
}

// Builds the starting font. The structure is zeroed and at most LF_FACESIZE - 1 bytes are copied,
// so the name stays terminated even when it is cut. A negative height means character height, a
// positive one cell height.
LOGFONT Font(const char* face, LONG height, LONG weight = FW_NORMAL, bool italic = false) {
    LOGFONT lf{};
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = GB2312_CHARSET;
    return lf;
}

// Selects a row of a list or combo box as a click would, with its notification.
void Pick(CFontDialog& d, int id, const std::string& text) {
    HWND control = ::GetDlgItem(d.m_hWnd, id);
    // Only the colours sit in a combo box; faces, styles and sizes are list boxes, which have
    // their own message numbers for the same actions.
    const bool combo = id == CFontDialog::kColourCombo;
    const LRESULT row =
        ::SendMessage(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                      static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // A missing row gives -1. The assertion leaves Pick only, so the calling step goes on after
    // the failure is recorded. Setting the selection sends no notification, so the dialog would
    // not learn of the row without the WM_COMMAND that follows.
    ASSERT_GE(row, 0) << text;
    ::SendMessage(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(control));
}

std::string ItemText(CFontDialog& d, int id) {
    CString text;
    d.GetDlgItemText(id, text);
    return text.GetString();
}

void Ok(CFontDialog& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0); }

class FontDialogTest : public ::testing::Test {
protected:
    // The thread's locale outlives a test, and Screenshots changes it.
    void TearDown() override { SetThreadLocale(1033); }
    INT_PTR Run(CFontDialog& dialog, std::vector<std::function<void(CFontDialog&)>> steps) {
        return RunDialogScriptWith<CFontDialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    void Picture(const std::string& name) {
        // Pending paint messages are handled first, or the picture could show a half-drawn window.
        display_.PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/platform/mfc");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_.Capture(folder + "/" + name + ".png"));
    }
    tarvex::display::HeadlessDisplay display_{800, 600};
};

TEST(FontChoice, SizesHeightsStylesAndFaces) {
    // Accepted sizes run from 1 to 1638 points with at most one digit after the point: 10.5 gives
    // 105, while 10.55 is refused. Blanks around the number are dropped, but a blank inside it is
    // not.
    const struct {
        const char* text;
        bool ok;
        int tenths;
    } sizes[] = {{"9", true, 90},    {" 12 ", true, 120}, {"10.5", true, 105},
                 {"10.", true, 100}, {"1", true, 10},     {"1638", true, 16380},
                 {"0", false, 0},    {"0.5", false, 0},   {"1639", false, 0},
                 {"", false, 0},     {"abc", false, 0},   {"10.55", false, 0},
                 {"-3", false, 0},   {"1 2", false, 0},   {"99999999999", false, 0}};
    for (const auto& s : sizes) {
        int tenths = 0;
        EXPECT_EQ(fc::ParsePointSize(s.text, tenths), s.ok) << s.text;
        // On a refused text the output value is left unchecked, so callers have no promise about
        // it.
        if (s.ok) {
            EXPECT_EQ(tenths, s.tenths) << s.text;
        }
    }
    EXPECT_EQ(fc::PointSizeText(90), "9");
    EXPECT_EQ(fc::PointSizeText(105), "10.5");

    // Points at 96 dpi: 9 pt is 12 pixels, 12 pt 16; a cell height reads the same.
    const struct {
        int tenths;
        LONG height;
    } heights[] = {{90, -12}, {120, -16}, {100, -13}, {360, -48}, {80, -11}};
    // The height is points times 96 / 72, rounded and negated: 10 pt is 13.33 and gives -13, 8 pt
    // is 10.67 and gives -11.
    for (const auto& h : heights) EXPECT_EQ(fc::HeightFromTenths(h.tenths), h.height) << h.tenths;
    EXPECT_EQ(fc::TenthsFromHeight(-12), 90);
    EXPECT_EQ(fc::TenthsFromHeight(16), 120);
    // 13 pixels are 9.75 pt, or 97.5 tenths. So 10 pt turned into a height and back reads 98, not
    // 100: the round trip can lose a little.
    EXPECT_EQ(fc::TenthsFromHeight(-13), 98);  // rounded to the nearest tenth

    const struct {
        LONG weight;
        bool italic;
        int style;
    } styles[] = {{FW_NORMAL, false, 0}, {FW_NORMAL, true, 1},    {FW_BOLD, false, 2},
                  {FW_BOLD, true, 3},    {FW_SEMIBOLD, false, 2}, {0, false, 0},
                  {300, true, 1}};
    // The style number adds 1 for italic and 2 for bold. Semibold counts as bold and 300 as
    // normal, so a weight cannot be recovered from its style.
    for (const auto& s : styles) {
        EXPECT_EQ(fc::StyleOf(s.weight, s.italic), s.style) << s.weight;
        EXPECT_EQ(fc::ItalicOfStyle(s.style), s.italic);
    }
    EXPECT_EQ(fc::WeightOfStyle(3), FW_BOLD);
    EXPECT_EQ(fc::WeightOfStyle(1), FW_NORMAL);

    const auto plain = fc::OfferedFaces("");
    EXPECT_TRUE(std::is_sorted(plain.begin(), plain.end()));
    EXPECT_NE(std::find(plain.begin(), plain.end(), "Tahoma"), plain.end());
    EXPECT_NE(std::find(plain.begin(), plain.end(), tarvex::from_utf8("宋体")), plain.end());
    EXPECT_EQ(fc::OfferedFaces("tahoma").size(), plain.size()) << "known without case";
    const auto more = fc::OfferedFaces("Bitstream Vera");
    // A face outside the list is added in its sorted place, so a font that names it can still be
    // shown as selected.
    EXPECT_EQ(more.size(), plain.size() + 1);
    EXPECT_TRUE(std::is_sorted(more.begin(), more.end()));

    // 31 bytes at most, never half a character.
    EXPECT_EQ(fc::FitFaceName("Tahoma"), "Tahoma");
    // LF_FACESIZE is 32 bytes, one of them for the terminator.
    EXPECT_EQ(fc::FitFaceName(std::string(40, 'a')), std::string(31, 'a'));
    const std::string han = "宋体宋体宋体宋体宋体宋体";  // 12 characters of 3 bytes
    // Ten characters fill 30 bytes, and byte 31 would be the first of the next character, so the
    // cut falls at 30. With a one-byte letter in front, the same ten characters end at exactly 31.
    EXPECT_EQ(fc::FitFaceName(han), han.substr(0, 30));
    EXPECT_EQ(fc::FitFaceName("a" + han), "a" + han.substr(0, 30));
}

TEST_F(FontDialogTest, TheChoiceGoesIntoTheFontTheSizeAndTheColour) {
    const LOGFONT initial = Font("Tahoma", -12);
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_EFFECTS);
    dialog.m_cf.rgbColors = RGB(0, 0, 128);
    std::vector<std::string> shown;
    LOGFONT current{};
    const INT_PTR result =
        Run(dialog, {[&](CFontDialog& d) {
                // Read before the picks, so these are the texts the dialog made from its input:
                // height -12 as 9 and RGB(0, 0, 128) as Navy.
                shown = {ItemText(d, CFontDialog::kFaceEdit), ItemText(d, CFontDialog::kSizeEdit),
                         ItemText(d, CFontDialog::kColourCombo)};
                Pick(d, CFontDialog::kFaceList, "Times New Roman");
                Pick(d, CFontDialog::kSizeList, "12");
                Pick(d, CFontDialog::kStyleList, "Bold Italic");
                ::CheckDlgButton(d.m_hWnd, CFontDialog::kUnderlineCheck, BST_CHECKED);
                ::SendMessage(d.m_hWnd, WM_COMMAND,
                              MAKEWPARAM(CFontDialog::kUnderlineCheck, BN_CLICKED), 0);
                Pick(d, CFontDialog::kColourCombo, "Red");
                // Taken while the dialog is still open, to show that the current choice can be
                // asked for before OK stores it in m_lf.
                d.GetCurrentFont(&current);
                Ok(d);
            }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"Tahoma", "9", "Navy"}));
    EXPECT_STREQ(current.lfFaceName, "Times New Roman") << "the font shown while open";
    EXPECT_STREQ(dialog.m_lf.lfFaceName, "Times New Roman");
    EXPECT_EQ(std::string(dialog.GetFaceName()), "Times New Roman");
    // 12 pt at 96 dpi is 16 pixels, stored negative as a character height.
    EXPECT_EQ(dialog.m_lf.lfHeight, -16);
    EXPECT_EQ(dialog.GetSize(), 120);
    EXPECT_EQ(dialog.GetWeight(), FW_BOLD);
    EXPECT_TRUE(dialog.IsItalic());
    EXPECT_TRUE(dialog.IsUnderline());
    EXPECT_FALSE(dialog.IsStrikeOut());
    EXPECT_EQ(dialog.m_lf.lfCharSet, GB2312_CHARSET) << "the character set stays";
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(std::string(dialog.GetStyleName()), "Bold Italic");
    EXPECT_EQ(dialog.m_cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
}

TEST_F(FontDialogTest, AnUnchangedDialogGivesBackWhatItWasGiven) {
    // A semibold face not offered, a size between the listed ones, a colour outside the list.
    const struct {
        LOGFONT font;
        COLORREF colour;
        DWORD flags;
        int tenths;
    } cases[] = {
        {Font("Bitstream Vera", -14, FW_SEMIBOLD, true), RGB(1, 2, 3), CF_SCREENFONTS | CF_EFFECTS,
         105},
        {Font("宋体", -12), RGB(0, 128, 0), CF_SCREENFONTS | CF_EFFECTS, 90},
        // Without effects the colour and the underline are left alone.
        {Font("Arial", -16), RGB(7, 7, 7), CF_SCREENFONTS, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.lfFaceName);
        LOGFONT given = c.font;
        // Set in every case, including the one without effects, where the dialog has to hand the
        // flag back although it was not asked to offer it.
        given.lfUnderline = 1;
        CFontDialog dialog(&given, c.flags);
        dialog.m_cf.rgbColors = c.colour;
        bool listed = false;
        ASSERT_EQ(Run(dialog, {[&](CFontDialog& d) {
                          const auto& faces = d.ListedFaces();
                          listed = std::find(faces.begin(), faces.end(), c.font.lfFaceName) !=
                                   faces.end();
                          Ok(d);
                      }}),
                  IDOK);
        EXPECT_TRUE(listed);
        EXPECT_STREQ(dialog.m_lf.lfFaceName, c.font.lfFaceName);
        // The first case is semibold, shown as a bold style. A dialog that rebuilt the weight from
        // the style on OK would give FW_BOLD here, so an untouched style must keep the weight it
        // came with.
        EXPECT_EQ(dialog.m_lf.lfWeight, c.font.lfWeight);
        EXPECT_EQ(dialog.m_lf.lfItalic, c.font.lfItalic);
        EXPECT_EQ(dialog.m_lf.lfUnderline, 1);
        EXPECT_EQ(dialog.GetColor(), c.colour);
        // Height -14 is 10.5 pt, hence 105 for the first case.
        EXPECT_EQ(dialog.GetSize(), c.tenths);
    }
}

TEST_F(FontDialogTest, BadSizesAndUnknownFacesKeepTheDialogOpen) {
    const LOGFONT initial = Font("Tahoma", -12);
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_EFFECTS | CF_LIMITSIZE | CF_FORCEFONTEXIST);
    dialog.m_cf.nSizeMin = 8;
    dialog.m_cf.nSizeMax = 12;
    int stepsRun = 0;
    // Makes a step that types a bad value and presses OK. id and text are captured by value
    // because the step runs after this call has returned; the counter is shared by reference.
    auto refused = [&](int id, const char* text) {
        return [&stepsRun, id, text](CFontDialog& d) {
            ++stepsRun;
            // Must come before Ok, which does not return until the message box has been answered.
            InjectFontKeys({VK_RETURN});  // answers the message
            d.SetDlgItemText(id, text);
            Ok(d);
        };
    };
    // With limits of 8 to 12 the sizes fail for different reasons: no number, above the maximum,
    // empty, below the minimum. Had one of them been accepted, the dialog would have closed and
    // the later steps would not have run.
    const INT_PTR result =
        Run(dialog,
            {refused(CFontDialog::kSizeEdit, "big"), refused(CFontDialog::kSizeEdit, "14"),
             refused(CFontDialog::kSizeEdit, ""), refused(CFontDialog::kSizeEdit, "7.5"),
             [&](CFontDialog& d) {
                 // A good size goes in before the faces are tried, so that the refusals after it
                 // can only come from the face.
                 d.SetDlgItemText(CFontDialog::kSizeEdit, "11.5");
                 ++stepsRun;
             },
             refused(CFontDialog::kFaceEdit, "No Such Face"), refused(CFontDialog::kFaceEdit, "  "),
             [&](CFontDialog& d) {
                 ++stepsRun;
                 d.SetDlgItemText(CFontDialog::kFaceEdit, "Verdana");
                 Ok(d);
             }});
    ASSERT_EQ(result, IDOK);
    // Four refused sizes, one corrected size, two refused faces and the final answer.
    EXPECT_EQ(stepsRun, 8) << "every refused answer kept the dialog";
    EXPECT_STREQ(dialog.m_lf.lfFaceName, "Verdana");
    EXPECT_EQ(dialog.GetSize(), 115);
    // 11.5 pt is 15.33 pixels, rounded to 15.
    EXPECT_EQ(dialog.m_lf.lfHeight, -15);

    // Without CF_FORCEFONTEXIST a typed face is taken as typed.
    CFontDialog free(&initial, CF_SCREENFONTS);
    ASSERT_EQ(Run(free, {[](CFontDialog& d) {
                      // The blanks around the name are trimmed before it is stored.
                      d.SetDlgItemText(CFontDialog::kFaceEdit, " Typed Face ");
                      Ok(d);
                  }}),
              IDOK);
    EXPECT_STREQ(free.m_lf.lfFaceName, "Typed Face");
}

TEST_F(FontDialogTest, EscapeCancelsAndTheRecordCallWritesOnlyAnAnswer) {
    const LOGFONT initial = Font("Tahoma", -12);
    CFontDialog dialog(&initial);
    EXPECT_EQ(Run(dialog, {[](CFontDialog& d) {
                      Pick(d, CFontDialog::kSizeList, "20");
                      // The key is only queued here; the modal loop meets it after the step has
                      // returned, and the size picked above is then dropped.
                      InjectFontKeys({VK_ESCAPE});
                  }}),
              IDCANCEL);
    EXPECT_EQ(dialog.m_lf.lfHeight, -12);

    DialogScriptOwnerOf<CFontDialog> owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    LOGFONT font = Font("Courier New", -13);
    CHOOSEFONTA record;
    record.hwndOwner = owner.m_hWnd;
    record.lpLogFont = &font;
    record.Flags = 257 | CF_INITTOLOGFONTSTRUCT;  // screen fonts and effects
    record.rgbColors = RGB(0, 0, 255);
    owner.m_steps = {[](CFontDialog& d) {
        Pick(d, CFontDialog::kSizeList, "9");
        Pick(d, CFontDialog::kColourCombo, "Teal");
        Ok(d);
    }};
    // On OK the call writes to three places: the LOGFONT behind the pointer, the size in tenths
    // and the colour.
    ASSERT_TRUE(ChooseFontA(&record));
    EXPECT_STREQ(font.lfFaceName, "Courier New");
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(record.iPointSize, 90);
    EXPECT_EQ(record.rgbColors, RGB(0, 128, 128));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    // The same owner serves a second call, so the script position is set back along with the new
    // steps.
    owner.m_next = 0;
    owner.m_steps = {[](CFontDialog& d) {
        Pick(d, CFontDialog::kSizeList, "72");
        InjectFontKeys({VK_ESCAPE});
    }};
    EXPECT_FALSE(ChooseFontA(&record));
    EXPECT_EQ(font.lfHeight, -12) << "a cancel writes nothing";
    // A cancel and a failure both return FALSE; only the extended error tells them apart, and for
    // a cancel it is zero.
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    CHOOSEFONTA bad = record;
    bad.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFontA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    // Copied again from the good record, so the null font pointer of the previous check cannot be
    // what fails this one.
    bad = record;
    bad.lStructSize = 8;
    EXPECT_FALSE(ChooseFontA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    owner.DestroyWindow();
}

TEST_F(FontDialogTest, Screenshots) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        // Set before the dialog is built, so its texts are made in that language.
        SetThreadLocale(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        const LOGFONT initial = Font(language == 1033 ? "Times New Roman" : "微软雅黑", -16);
        CFontDialog dialog(&initial, CF_SCREENFONTS | CF_EFFECTS);
        dialog.m_cf.rgbColors = RGB(128, 0, 0);
        Run(dialog, {[&](CFontDialog& d) {
                Picture("font_dialog" + suffix);
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            }});
    }
}

}  // namespace
