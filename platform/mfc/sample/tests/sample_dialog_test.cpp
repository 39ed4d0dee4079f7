// The connection settings sample end to end on the headless display: the dialog from its resource
// script with the real standard controls, run modally by CDialog::DoModal and driven only by
// scripted input (clicks at the controls' screen positions, typing, Tab, arrows, Space, Alt,
// Enter, Escape). Screenshots go to the artefacts folder and are checked by their structure.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "sample_dialog.h"
#include "sample_options.h"
#include "testing/test_paths.h"

using tarvex::display::HeadlessDisplay;

namespace {

// Validation messages in the order they were raised. SetUp installs the recorder and empties the
// list, so a test sees only its own.
std::vector<std::string> g_notices;
void record_notice(CWnd*, LPCSTR text) { g_notices.emplace_back(text); }

using Step = std::function<void(CSampleDialog&)>;

// The dialog's owner: hidden. Each time the modal loop has nothing left to
// do (input routed, paint done) it runs the next step of the script; a script that runs out
// while the dialog is still open ends it with IDABORT, so a test never hangs.
class ScriptOwner : public CWnd {
public:
    // Not owned. Null until Run sets it, and idle notices are ignored until then.
    CSampleDialog* m_pDialog = nullptr;
    std::vector<Step> m_steps;
    // Index of the next step, which is also the number of steps started so far.
    std::size_t m_next = 0;
    bool m_bRanOut = false;

protected:
    // One step runs per idle notice. A step can therefore send keys and leave it to the following
    // step to look at their effect, which is how the scripts below are cut into pieces.
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        // An idle notice for a menu or for some other dialog must not use up a step of this
        // script.
        if (reason != MSGF_DIALOGBOX || m_pDialog == nullptr ||
            reinterpret_cast<HWND>(dialog) != m_pDialog->m_hWnd)
            return 0;
        if (m_next < m_steps.size()) {
            // The index moves on before the step is called, so an idle notice arriving while the
            // step still runs would get the following step, not the same one again.
            m_steps[m_next++](*m_pDialog);
        } else {
            // Set before the dialog ends, so that Run can tell a script that ran out from a dialog
            // that a step ended.
            m_bRanOut = true;
            ::EndDialog(m_pDialog->m_hWnd, IDABORT);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

std::string artefact(const std::string& name) {
    return tarvex_test::BuildPath("artefacts/sample-dialog/") + name;
}

int focus_id() { return GetDlgCtrlID(GetFocus()); }

std::string text_of(CSampleDialog& d, int id) {
    CString text;
    d.GetDlgItemText(id, text);
    return text.GetString();
}

// An id the dialog does not have gives an empty rectangle at 0,0 instead of a crash.
RECT screen_rect(CSampleDialog& d, int id) {
    RECT r{};
    if (CWnd* c = d.GetDlgItem(id)) c->GetWindowRect(&r);
    return r;
}

// A missing control counts as not enabled.
bool enabled(CSampleDialog& d, int id) {
    return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowEnabled();
}

// Each test gets a display of its own, since display_ is a member and is built before SetUp runs.
// Tests write their steps as lambdas and hand them to Run, which returns once the dialog has
// ended, so the steps may capture the test's locals by reference.
class SampleDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fonts are pinned before a dialog exists, because the pictures and their comparison
        // with a stored reference depend on the glyphs.
        tarvex::gfx::UseFontConfigFile(tarvex_test::SourcePath("platform/gfx/tests/fonts.conf"));
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
    }
    void SetUp() override {
        // The locale decides the language of the texts, and most tests expect the English ones.
        SetThreadLocale(1033);
        g_notices.clear();
        tarvex::mfc::set_validation_notice(&record_notice);
        display_.PumpUntilIdle();
    }
    // The notice function and the thread locale live outside the fixture, so both are put back for
    // whatever runs next in this process.
    void TearDown() override {
        tarvex::mfc::set_validation_notice(nullptr);
        SetThreadLocale(1033);
        // Lookups such as GetDlgItem may create temporary CWnd objects in MFC; they are dropped
        // here so that none outlives its test.
        AfxDeleteTempMap();
    }

    // Runs the dialog modally under a script; the result of DoModal.
    INT_PTR Run(CSampleDialog& dialog, std::vector<Step> steps) {
        // The owner lives on the stack for the whole modal run, because the idle notices that
        // drive the script are sent to it.
        ScriptOwner owner;
        // -2 is none of the button ids the tests compare with, so a failed creation shows up as a
        // wrong result.
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_pDialog = &dialog;
        owner.m_steps = std::move(steps);
        // DoModal takes its owner from here, so this has to be set before the call.
        dialog.m_pParentWnd = &owner;
        INT_PTR result = dialog.DoModal();
        // Copied out of the owner, which is gone when Run returns.
        ran_out_ = owner.m_bRanOut;
        steps_run_ = owner.m_next;
        owner.DestroyWindow();
        return result;
    }

    // Aims at the middle of the control in screen coordinates, so the click has to find its window
    // by position as a real one does.
    void Click(CSampleDialog& d, int id) {
        RECT r = screen_rect(d, id);
        display_.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Shift is held down around the key press and released after it, otherwise the keys that
    // follow would be typed with Shift.
    void Tab(bool back = false) {
        if (back) display_.KeyDown(VK_SHIFT);
        display_.PressKey(VK_TAB);
        if (back) display_.KeyUp(VK_SHIFT);
    }
    // Takes the capital letter: the virtual key codes of letters equal their upper-case ASCII
    // codes. 'W' is 0x57, the W key, while 'w' is 0x77, which is VK_F8.
    void Alt(char letter) {
        display_.KeyDown(VK_MENU);
        display_.PressKey(letter);
        display_.KeyUp(VK_MENU);
    }
    void Shot(const std::string& name) {
        // A fatal assertion leaves only this helper. The step that called it goes on and still
        // sends its remaining keys, so the dialog can end normally.
        ASSERT_TRUE(display_.Capture(artefact(name))) << artefact(name);
    }

    // The size and the desktop colour are repeated in expect_dialog_structure and have to change
    // together with it.
    HeadlessDisplay display_{480, 360, RGB(0, 96, 128)};
    bool ran_out_ = false;
    std::size_t steps_run_ = 0;
};

// ---- Screenshot structure -----------------------------------------------------------------------

struct Picture {
    tarvex::DecodedImage image;
    // A probe outside the picture gives CLR_INVALID, which no pixel can equal because RGB leaves
    // the top byte 0. A misplaced probe thus fails an equality check instead of reading beyond the
    // pixels.
    COLORREF at(int x, int y) const {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return CLR_INVALID;
        // Rows follow each other without gaps. A pixel holds red in bits 16 to 23 and blue in the
        // lowest byte, while a COLORREF has them the other way round: the pixel 0x006080 is RGB(0,
        // 96, 128), stored as 0x00806000. The pixel's top byte is dropped.
        std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels inside `r` (screen coordinates, shrunk by `inset`) that are far from `background`:
    // the glyphs drawn there.
    int inked(RECT r, COLORREF background, int inset = 3) const {
        // The inset keeps the border of an edit out of the count, so an empty field can be
        // expected to give exactly 0.
        int n = 0;
        for (int y = r.top + inset; y < r.bottom - inset; ++y)
            for (int x = r.left + inset; x < r.right - inset; ++x) {
                COLORREF c = at(x, y);
                // The distance is the largest difference in one channel. Against white, a grey of
                // 158 differs by 97 and counts, while 159 differs by 96 and does not, so faint
                // edges of smoothed glyphs are left out.
                int d = std::max({std::abs(GetRValue(c) - GetRValue(background)),
                                  std::abs(GetGValue(c) - GetGValue(background)),
                                  std::abs(GetBValue(c) - GetBValue(background))});
                if (d > 96) ++n;
            }
        return n;
    }
};

// A failed load is reported with its path but does not stop the test; the probes that follow then
// add their own failures.
Picture load(const std::string& path) {
    Picture p;
    EXPECT_EQ(tarvex::LoadImageFile(path, &p.image), tarvex::ImageError::None) << path;
    return p;
}

// Where the structural probes look, read from the live dialog before the picture is taken.
struct Layout {
    // All in screen coordinates. They serve as picture coordinates too, because Shot captures the
    // whole display from its corner at 0,0.
    RECT window{}, client{}, ok{}, cancel{}, server{}, port{}, user{}, password{};
};

// Has to run inside a step, while the dialog's windows exist; after DoModal there is nothing left
// to measure.
Layout layout_of(CSampleDialog& d) {
    Layout l;
    d.GetWindowRect(&l.window);
    d.GetClientRect(&l.client);
    // GetClientRect starts at 0,0 of the client area, so both corners are moved to the screen to
    // match the other rectangles.
    d.ClientToScreen(&l.client);
    l.ok = screen_rect(d, IDOK);
    l.cancel = screen_rect(d, IDCANCEL);
    l.server = screen_rect(d, IDC_SAMPLE_SERVER);
    l.port = screen_rect(d, IDC_SAMPLE_PORT);
    l.user = screen_rect(d, IDC_SAMPLE_USER);
    l.password = screen_rect(d, IDC_SAMPLE_PASSWORD);
    return l;
}

// The parts every picture of the dialog shows: the desktop around it, the active caption bar,
// the dialog face, and the default button's frame (a dark outer line that Cancel lacks).
void expect_dialog_structure(const Picture& p, const Layout& l) {
    EXPECT_EQ(p.image.width, 480);
    EXPECT_EQ(p.image.height, 360);
    EXPECT_EQ(p.at(2, 2), RGB(0, 96, 128)) << "desktop outside the dialog";
    // Halfway between the top of the window and the top of its client area, which lies within the
    // caption bar.
    int captionY = (l.window.top + l.client.top) / 2;
    // 60 pixels from the right edge keeps clear of a caption button in the corner and of the title
    // at the left end.
    EXPECT_EQ(p.at(l.window.right - 60, captionY), GetSysColor(COLOR_ACTIVECAPTION))
        << "caption bar";
    EXPECT_EQ(p.at(l.client.left + 2, l.client.bottom - 2), GetSysColor(COLOR_BTNFACE))
        << "dialog face";
    int okY = (l.ok.top + l.ok.bottom) / 2, cancelY = (l.cancel.top + l.cancel.bottom) / 2;
    // Callers take their pictures with the focus in an edit. A push button that has the focus
    // takes over the default frame, and with the focus on Cancel these checks would turn round.
    EXPECT_EQ(p.at(l.ok.left, okY), GetSysColor(COLOR_WINDOWFRAME)) << "default button frame";
    EXPECT_NE(p.at(l.cancel.left, cancelY), GetSysColor(COLOR_WINDOWFRAME))
        << "Cancel is no default button";
    EXPECT_NE(p.at(l.ok.left + 1, okY), p.at(l.cancel.left + 1, cancelY))
        << "the default frame is one pixel thicker";
}

// ---- Keyboard round trip ------------------------------------------------------------------------

TEST_F(SampleDialogTest, TypedValuesAndKeyboardChoicesComeBackOnEnter) {
    CSampleDialog dlg;
    // Each step first notes the focus, so an entry tells where the last key of the step before it
    // led. The 13 steps give the 13 ids compared below.
    std::vector<int> focus;
    Layout before, after;
    std::vector<Step> steps = {
        [&](CSampleDialog& d) {
            // The layout is read in the same step as the picture, so the two describe the same
            // state.
            before = layout_of(d);
            Shot("initial.png");
            focus.push_back(focus_id());
            display_.TypeText("db.example.org");
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            display_.TypeText("9443");  // Tab selected "8123": typing replaces it
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            display_.PressKey(VK_DOWN);  // TCP -> HTTP -> HTTPS
            display_.PressKey(VK_DOWN);
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            display_.TypeText("operator");
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            display_.TypeText("S3cret!");
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            display_.PressKey(VK_SPACE);  // ticks "Remember password"
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            // An arrow key moves both the focus and the mark inside a radio group.
            display_.PressKey(VK_RIGHT);  // within the radio group: Password -> Token
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            // Tab leaves the group as a whole: from Token it goes on to OK and does not visit the
            // third choice.
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            Tab();
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            Tab();  // wraps round to the first field
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            // Shift+Tab on the first field wraps the other way, to Cancel; the Tab in the next
            // step returns to the server.
            Tab(true);
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            Tab();
        },
        [&](CSampleDialog& d) {
            focus.push_back(focus_id());
            after = layout_of(d);
            Shot("after-input.png");
            display_.PressKey(VK_RETURN);  // from an edit: the default button
        },
    };
    EXPECT_EQ(Run(dlg, steps), IDOK);
    EXPECT_FALSE(ran_out_);
    const std::vector<int> expected = {IDC_SAMPLE_SERVER,
                                       IDC_SAMPLE_PORT,
                                       IDC_SAMPLE_PROTOCOL,
                                       IDC_SAMPLE_USER,
                                       IDC_SAMPLE_PASSWORD,
                                       IDC_SAMPLE_REMEMBER,
                                       IDC_SAMPLE_SIGNIN_PASSWORD,
                                       IDC_SAMPLE_SIGNIN_TOKEN,
                                       IDOK,
                                       IDCANCEL,
                                       IDC_SAMPLE_SERVER,
                                       IDCANCEL,
                                       IDC_SAMPLE_SERVER};
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(dlg.m_strServer, "db.example.org");
    EXPECT_EQ(dlg.m_nPort, 9443);
    EXPECT_EQ(dlg.m_nProtocol, CSampleDialog::kProtocolHttps);
    EXPECT_EQ(dlg.m_strUser, "operator");
    // The password and the tick were entered while the password sign-in was chosen, and both are
    // expected back although Token is the final choice.
    EXPECT_EQ(dlg.m_strPassword, "S3cret!");
    EXPECT_EQ(dlg.m_nRemember, 1);
    EXPECT_EQ(dlg.m_nSignIn, CSampleDialog::kSignInToken);
    // The window is gone once DoModal has returned; only the members carry the result.
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    Picture initial = load(artefact("initial.png"));
    expect_dialog_structure(initial, before);
    COLORREF field = GetSysColor(COLOR_WINDOW);
    // The limit is a low floor: it tells text from an empty field but not which text it is. The
    // exact values are checked through the members above.
    EXPECT_GT(initial.inked(before.port, field), 20) << "the port shows 8123";
    // Exactly 0 can be asked because the focus, and with it the caret, is in the server field at
    // that moment.
    EXPECT_EQ(initial.inked(before.user, field), 0) << "the user field starts empty";
    Picture typed = load(artefact("after-input.png"));
    expect_dialog_structure(typed, after);
    EXPECT_GT(typed.inked(after.user, field), 20) << "the typed user name shows";
    // "db.example.org" has 14 characters against 8 in "operator".
    EXPECT_GT(typed.inked(after.server, field), typed.inked(after.user, field))
        << "the longer server name has more ink";
}

// ---- Validation ---------------------------------------------------------------------------------

TEST_F(SampleDialogTest, FailedValidationKeepsTheDialogOpenOnTheFailingField) {
    CSampleDialog dlg;
    std::vector<std::string> seen;
    // Notes where a failed Enter has left the focus and that the dialog is still showing, for
    // example the server's id followed by " open".
    auto state = [&](CSampleDialog& d) {
        seen.push_back(std::to_string(focus_id()) + (d.IsWindowVisible() ? " open" : " closed"));
    };
    Layout failed;
    std::vector<Step> steps = {
        [&](CSampleDialog&) {
            // The port is out of range from the start, but the server is checked before it and the
            // first failure ends the exchange. The port's notice therefore comes only after the
            // server is filled in.
            Tab();
            display_.TypeText("70000");
            display_.PressKey(VK_RETURN);  // the server is still empty
        },
        [&](CSampleDialog& d) {
            state(d);
            display_.TypeText("  ");  // blanks are no server either
            display_.PressKey(VK_RETURN);
        },
        [&](CSampleDialog& d) {
            state(d);
            // Surrounding blanks are trimmed on exchange, so the value is "db" whether or not the
            // two blanks are still in the field.
            display_.TypeText("db");
            display_.PressKey(VK_RETURN);  // now the port is out of range
        },
        [&](CSampleDialog& d) {
            state(d);
            failed = layout_of(d);
            Shot("after-failed-validation.png");
            display_.TypeText("80x0");  // the whole bad text was selected: this replaces it
            display_.PressKey(VK_RETURN);
        },
        [&](CSampleDialog& d) {
            state(d);
            // The rejected text stays in the field for correction. That it reads exactly 80x0 also
            // shows that 70000 was replaced, not added to.
            seen.push_back("port text " + text_of(d, IDC_SAMPLE_PORT));
            display_.TypeText("8080");
            display_.PressKey(VK_RETURN);
        },
    };
    EXPECT_EQ(Run(dlg, steps), IDOK);
    EXPECT_FALSE(ran_out_);
    const std::string server = std::to_string(IDC_SAMPLE_SERVER),
                      port = std::to_string(IDC_SAMPLE_PORT);
    EXPECT_EQ(seen, (std::vector<std::string>{server + " open", server + " open", port + " open",
                                              port + " open", "port text 80x0"}));
    // Four failed Enters give four notices, and the fifth Enter gives none. 70000 is a number
    // outside the range, while 80x0 is no number at all, hence the two different texts for the
    // port.
    EXPECT_EQ(g_notices,
              (std::vector<std::string>{
                  "The server must not be empty.", "The server must not be empty.",
                  "Please enter an integer between 1 and 65535.", "Please enter an integer."}));
    EXPECT_EQ(dlg.m_strServer, "db");
    EXPECT_EQ(dlg.m_nPort, 8080);

    Picture p = load(artefact("after-failed-validation.png"));
    expect_dialog_structure(p, failed);
    // The floor is lower than elsewhere because "db" has only two glyphs.
    EXPECT_GT(p.inked(failed.server, GetSysColor(COLOR_WINDOW)), 10)
        << "the corrected server shows";
}

// ---- Cancel
// ---------------------------------------------------------------------------------------

TEST_F(SampleDialogTest, EscapeCancelsAndLeavesTheValuesAsTheyWere) {
    CSampleDialog dlg;
    // None of these equals its default, so a value that was reset would be noticed as well as one
    // that was overwritten.
    dlg.m_strServer = "keep.example";
    dlg.m_nPort = 2000;
    dlg.m_strUser = "keeper";
    dlg.m_strPassword = "pw";
    dlg.m_nRemember = 1;
    dlg.m_nProtocol = CSampleDialog::kProtocolHttp;
    dlg.m_nSignIn = CSampleDialog::kSignInAnonymous;
    std::vector<std::string> shown;
    std::vector<int> focus;
    std::vector<Step> steps = {
        [&](CSampleDialog& d) {
            // Read before anything is typed, which shows that the members reached the controls
            // when the dialog opened.
            shown = {text_of(d, IDC_SAMPLE_SERVER), text_of(d, IDC_SAMPLE_PORT),
                     text_of(d, IDC_SAMPLE_PROTOCOL), text_of(d, IDC_SAMPLE_USER)};
            shown.push_back(IsDlgButtonChecked(d.m_hWnd, IDC_SAMPLE_SIGNIN_ANONYMOUS) == BST_CHECKED
                                ? "anonymous"
                                : "?");
            shown.push_back(enabled(d, IDC_SAMPLE_PASSWORD) ? "password enabled"
                                                            : "password disabled");
            display_.TypeText("changed");  // the first field's text was selected: replaced
            Tab();
        },
        [&](CSampleDialog&) {
            // The first Tab goes from the port to the protocol list, the second to the user field.
            display_.TypeText("3000");
            Tab();
            Tab();
        },
        [&](CSampleDialog& d) {
            focus.push_back(focus_id());  // user
            Tab();                        // password and remember are disabled: skipped
            // Proves that the controls really held the new texts before Escape; otherwise
            // unchanged members would say nothing.
            shown.push_back(text_of(d, IDC_SAMPLE_SERVER) + " " + text_of(d, IDC_SAMPLE_PORT));
        },
        [&](CSampleDialog&) {
            focus.push_back(focus_id());
            display_.PressKey(VK_ESCAPE);
        },
    };
    EXPECT_EQ(Run(dlg, steps), IDCANCEL);
    EXPECT_FALSE(ran_out_);
    EXPECT_EQ(shown, (std::vector<std::string>{"keep.example", "2000", "HTTP", "keeper",
                                               "anonymous", "password disabled", "changed 3000"}));
    // Tab enters the sign-in group on its checked button, the one tab stop of the group.
    EXPECT_EQ(focus, (std::vector<int>{IDC_SAMPLE_USER, IDC_SAMPLE_SIGNIN_ANONYMOUS}));
    // Cancelling ends the dialog without copying the controls back, so "changed" and 3000 are
    // lost.
    EXPECT_EQ(dlg.m_strServer, "keep.example");
    EXPECT_EQ(dlg.m_nPort, 2000);
    EXPECT_EQ(dlg.m_strUser, "keeper");
    EXPECT_EQ(dlg.m_strPassword, "pw");
    EXPECT_EQ(dlg.m_nRemember, 1);
    EXPECT_EQ(dlg.m_nProtocol, CSampleDialog::kProtocolHttp);
    EXPECT_EQ(dlg.m_nSignIn, CSampleDialog::kSignInAnonymous);
}

// ---- Mouse and mnemonics ------------------------------------------------------------------------

TEST_F(SampleDialogTest, ClicksAndAltMnemonicsReachTheControls) {
    CSampleDialog dlg;
    // As in the tests above, a step notes what the previous step's click or mnemonic did before it
    // sends input of its own.
    std::vector<std::string> seen;
    std::vector<Step> steps = {
        [&](CSampleDialog& d) { Click(d, IDC_SAMPLE_USER); },
        [&](CSampleDialog&) {
            seen.push_back("focus " + std::to_string(focus_id()));
            display_.TypeText("alice");
            Alt('W');  // "Pass&word:" labels the password field
        },
        [&](CSampleDialog&) {
            seen.push_back("focus " + std::to_string(focus_id()));
            display_.TypeText("pw");
            Alt('R');  // "&Remember password": focused and ticked
        },
        [&](CSampleDialog& d) {
            seen.push_back("focus " + std::to_string(focus_id()) + " checked " +
                           std::to_string(IsDlgButtonChecked(d.m_hWnd, IDC_SAMPLE_REMEMBER)));
            Click(d, IDC_SAMPLE_SIGNIN_ANONYMOUS);
        },
        [&](CSampleDialog& d) {
            // Joined with "or" so that " fields disabled" needs both fields to be disabled. The
            // later step joins with "and", so its " fields enabled" needs both to be enabled; a
            // dialog that switched only one of them fails in either place.
            seen.push_back(
                std::string("anonymous ") +
                std::to_string(IsDlgButtonChecked(d.m_hWnd, IDC_SAMPLE_SIGNIN_ANONYMOUS)) +
                (enabled(d, IDC_SAMPLE_PASSWORD) || enabled(d, IDC_SAMPLE_REMEMBER)
                     ? " fields enabled"
                     : " fields disabled"));
            // The radio button answers to P and the edit's label to W, so the two password texts
            // do not compete for one letter.
            Alt('P');  // the "&Password" sign-in radio button
        },
        [&](CSampleDialog& d) {
            seen.push_back("focus " + std::to_string(focus_id()) +
                           (enabled(d, IDC_SAMPLE_PASSWORD) && enabled(d, IDC_SAMPLE_REMEMBER)
                                ? " fields enabled"
                                : " fields disabled"));
            // The letter belongs to the server's label, which cannot take the focus and passes it
            // to the edit after it.
            Alt('S');
        },
        [&](CSampleDialog& d) {
            seen.push_back("focus " + std::to_string(focus_id()));
            display_.TypeText("host");
            Click(d, IDOK);
        },
    };
    EXPECT_EQ(Run(dlg, steps), IDOK);
    EXPECT_FALSE(ran_out_);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "focus " + std::to_string(IDC_SAMPLE_USER),
                        "focus " + std::to_string(IDC_SAMPLE_PASSWORD),
                        "focus " + std::to_string(IDC_SAMPLE_REMEMBER) + " checked 1",
                        "anonymous 1 fields disabled",
                        "focus " + std::to_string(IDC_SAMPLE_SIGNIN_PASSWORD) + " fields enabled",
                        "focus " + std::to_string(IDC_SAMPLE_SERVER),
                    }));
    EXPECT_EQ(dlg.m_strServer, "host");
    EXPECT_EQ(dlg.m_strUser, "alice");
    // The password and the tick outlast the change to anonymous and back: disabling the fields
    // does not clear them.
    EXPECT_EQ(dlg.m_strPassword, "pw");
    EXPECT_EQ(dlg.m_nRemember, 1);
    EXPECT_EQ(dlg.m_nSignIn, CSampleDialog::kSignInPassword);
}

// A group box that comes before the buttons it frames lies above them; a click inside it still
// reaches the button beneath.
TEST_F(SampleDialogTest, ClickInsideAGroupBoxReachesTheButtonBeneathIt) {
    // Built by hand and created without a modal loop, so no ScriptOwner takes part and the test
    // has to pump the display itself.
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
    t.x = 10;
    t.y = 10;
    t.cx = 140;
    t.cy = 60;
    t.caption = "frame";
    t.has_font = true;
    t.point_size = 8;
    t.face = "Tahoma";
    tarvex::res::DialogItem frame;
    frame.class_name = "Button";
    frame.text = "Frame";
    frame.id = 1;
    frame.style = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
    frame.x = 4;
    frame.y = 4;
    frame.cx = 130;
    frame.cy = 50;
    // Starts as a copy for the shared class name; the style is replaced as a whole, so nothing of
    // the group box style is left in it.
    tarvex::res::DialogItem inside = frame;
    inside.text = "Inside";
    inside.id = 2;
    inside.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    // In dialog units the button's middle is at 42,25, well inside the frame, which spans 4 to 134
    // across and 4 to 54 down. A click there hits both rectangles.
    inside.x = 12;
    inside.y = 20;
    inside.cx = 60;
    inside.cy = 10;
    // The order matters: the frame comes first and so lies above the button, which is the case
    // under test.
    t.items = {frame, inside};
    HWND dialog = CreateDialogIndirectParam(nullptr, t, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    // The dialog has to be shown and settled before a click by position can find it; the second
    // pump delivers the click.
    ASSERT_TRUE(display_.PumpUntilIdle());
    RECT r;
    GetWindowRect(GetDlgItem(dialog, 2), &r);
    display_.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(display_.PumpUntilIdle());
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), static_cast<UINT>(BST_CHECKED));
    DestroyWindow(dialog);
}

// ---- Password field -----------------------------------------------------------------------------

// The password edit shows one mask character per character typed: its picture equals that of an
// edit holding "******", and differs from one showing the typed text.
TEST_F(SampleDialogTest, PasswordFieldShowsMaskCharactersNeverTheText) {
    CSampleDialog dlg;
    Layout l;
    std::vector<Step> steps = {
        [&](CSampleDialog&) {
            // The server field gets the plain text. Three Tabs lead over the port and the protocol
            // to the user field, which gets the literal asterisks, and one more leads to the
            // password.
            display_.TypeText("secret");
            Tab();
            Tab();
            Tab();
            display_.TypeText("******");
            Tab();
            display_.TypeText("secret");
            Tab();  // off the edits, so no caret shows in them
        },
        [&](CSampleDialog& d) {
            l = layout_of(d);
            Shot("password.png");
            display_.PressKey(VK_ESCAPE);
        },
    };
    EXPECT_EQ(Run(dlg, steps), IDCANCEL);
    Picture p = load(artefact("password.png"));
    // The loop below uses the password field's width as the range for all three fields, so it
    // makes sense only if they are equally wide.
    ASSERT_EQ(l.password.right - l.password.left, l.user.right - l.user.left);
    ASSERT_EQ(l.password.right - l.password.left, l.server.right - l.server.left);
    int width = l.password.right - l.password.left, height = l.password.bottom - l.password.top;
    int sameAsMask = 0, sameAsText = 0, total = 0;
    // Two pixels on each side are left out to skip the border. The offsets count from each field's
    // own corner, so equal texts land on equal pixels.
    for (int y = 2; y < height - 2; ++y)
        for (int x = 2; x < width - 2; ++x) {
            COLORREF pw = p.at(l.password.left + x, l.password.top + y);
            // A comparison adds 1 for an equal pixel and 0 for a different one.
            sameAsMask += pw == p.at(l.user.left + x, l.user.top + y);
            sameAsText += pw == p.at(l.server.left + x, l.server.top + y);
            ++total;
        }
    EXPECT_EQ(sameAsMask, total) << "the password field looks exactly like a field showing ******";
    // The background is the same in both fields, so many pixels agree even when the texts differ;
    // only full agreement would mean that the text is shown.
    EXPECT_LT(sameAsText, total) << "the password field does not show the typed text";
    // Two blank fields would also look alike, so the match above counts only if something is
    // drawn.
    EXPECT_GT(p.inked(l.password, GetSysColor(COLOR_WINDOW)), 20) << "the mask characters show";
}

// ---- Texts by language --------------------------------------------------------------------------

TEST_F(SampleDialogTest, TextsFollowTheThreadLocale) {
    struct Case {
        LCID locale;
        const char* caption;
        const char* serverLabel;
        const char* ok;
        const char* emptyServer;
    } cases[] = {
        {1033, "Connection settings", "&Server:", "OK", "The server must not be empty."},
        {2052, "连接设置", "服务器(&S):", "确定", "服务器不能为空。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before the dialog is constructed, so that every text it loads comes in the case's
        // language.
        SetThreadLocale(c.locale);
        g_notices.clear();
        CSampleDialog dlg;
        std::vector<std::string> texts;
        std::vector<Step> steps = {
            [&](CSampleDialog& d) {
                CString caption;
                d.GetWindowText(caption);
                texts = {caption.GetString(), text_of(d, IDC_SAMPLE_SERVER_LABEL),
                         text_of(d, IDOK)};
                if (c.locale == 2052) Shot("chinese.png");
                // The failed validation keeps the dialog open, which is why a second step is
                // needed to close it.
                display_.PressKey(VK_RETURN);  // empty server: the notice in the same language
            },
            [&](CSampleDialog&) { display_.PressKey(VK_ESCAPE); },
        };
        EXPECT_EQ(Run(dlg, steps), IDCANCEL);
        EXPECT_EQ(texts, (std::vector<std::string>{c.caption, c.serverLabel, c.ok}));
        // Compares the whole list, so exactly one notice is expected. The list is emptied for each
        // case because SetUp runs only once for both.
        EXPECT_EQ(g_notices, std::vector<std::string>{c.emptyServer});
    }
}

// The rendering is deterministic (pinned fonts, fixed desktop): the first picture of the dialog
// matches the kept reference within a small tolerance for glyph rasterising.
// TARVEX_UPDATE_REFERENCES=1 rewrites the reference.
TEST_F(SampleDialogTest, InitialPictureMatchesTheReference) {
    CSampleDialog dlg;
    std::vector<Step> steps = {
        [&](CSampleDialog&) {
            display_.PressKey(VK_TAB);  // off the first edit: no caret to blink in the picture
        },
        [&](CSampleDialog&) {
            Shot("reference-candidate.png");
            display_.PressKey(VK_ESCAPE);
        },
    };
    EXPECT_EQ(Run(dlg, steps), IDCANCEL);
    std::string got_path = artefact("reference-candidate.png");
    std::string reference =
        tarvex_test::SourcePath("platform/mfc/sample/tests/reference/connection_settings.png");
    // The presence of the variable counts, whatever its value. The comparison below still runs,
    // then against the copy just made.
    if (std::getenv("TARVEX_UPDATE_REFERENCES"))
        std::filesystem::copy_file(got_path, reference,
                                   std::filesystem::copy_options::overwrite_existing);
    Picture got = load(got_path), want = load(reference);
    // Fatal on purpose: the loop indexes both pictures with one counter bounded by the first.
    ASSERT_EQ(got.image.width, want.image.width);
    ASSERT_EQ(got.image.height, want.image.height);
    int differing = 0;
    for (std::size_t i = 0; i < got.image.pixels.size(); ++i) {
        std::uint32_t a = got.image.pixels[i], b = want.image.pixels[i];
        int d = 0;
        // The shifts pick blue, green and red in turn; the top byte is ignored.
        for (int s : {0, 8, 16})
            d = std::max(
                d, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
        // A channel of 0x80 against 0xB0 differs by 48 and still passes; against 0xB1 the pixel
        // counts.
        if (d > 48) ++differing;
    }
    // 40 out of 480 x 360 = 172800 pixels.
    EXPECT_LE(differing, 40) << "pixels differing from the reference";
}

// ---- The program
// ----------------------------------------------------------------------------------

struct ProgramRun {
    // Stays -1 unless the program ran and exited normally, a value that no case expects.
    int exit = -1;
    std::string out, err;
};

// Inside single quotes the shell leaves everything alone, so the backslashes of the --type texts
// arrive unchanged. A single quote itself closes the quotes, is added escaped and opens them
// again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs tarvex-sample-dialog on the headless display with the test fonts.
ProgramRun run_program(const std::vector<std::string>& args) {
    // Standard error goes to a file of this run alone (tests run in parallel processes).
    static int runs = 0;
    std::string err =
        (std::filesystem::temp_directory_path() /
         ("tarvex-sample-stderr-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
            .string();
    // Assignments in front of a command hold for that command only, so the environment of the test
    // process stays as it is.
    std::string cmd = "TARVEX_DISPLAY=headless TARVEX_FONTCONFIG_FILE=" +
                      shell_quoted(tarvex_test::SourcePath("platform/gfx/tests/fonts.conf")) + " " +
                      shell_quoted(tarvex_test::BuildPath("bin/tarvex-sample-dialog"));
    for (const std::string& a : args) cmd += " " + shell_quoted(a);
    cmd += " 2>" + shell_quoted(err);
    ProgramRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (pipe == nullptr) return run;
    // Longer lines arrive in pieces and are joined again. The pipe is read to its end before it is
    // closed, so the program can finish writing.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    // Waits for the command to end, so the file with its standard error is complete when it is
    // read below.
    int status = ::pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = slurp(err);
    std::filesystem::remove(err);
    return run;
}

// The escapes reach the program as a backslash and a letter, and its own parser turns them into
// keys. In the second case the Tabs lead to the "remember" box, the blank ticks it, and two
// Shift+Tabs go back over the password to the user field for "bob".
TEST(SampleProgramTest, RunsTheDialogAndReportsWhatItExchanged) {
    struct Case {
        std::vector<std::string> args;
        // 0 for OK, 1 for cancelled, 3 when the keys leave the dialog open, 2 for bad options or
        // another failure. A screenshot that cannot be written gives 2 even though "cancelled" has
        // been printed.
        int exit;
        std::string out;          // expected standard output (exactly)
        // Left empty, standard error is not checked.
        std::string errContains;  // a part of the standard error
    } cases[] = {
        {{"--type", "db1\\t\\t\\tadmin\\tpw\\n"},
         0,
         "server: db1\nport: 8123\nprotocol: TCP\nuser: admin\npassword: 2 characters\nremember: "
         "no\nsign-in: password\n",
         ""},
        {{"--type", "h\\t443\\t\\d\\d\\t\\t\\t \\T\\Tbob\\n"},
         0,
         "server: h\nport: 443\nprotocol: HTTPS\nuser: bob\npassword: 0 characters\nremember: "
         "yes\nsign-in: password\n",
         ""},
        {{"--type", "\\e"}, 1, "cancelled\n", ""},
        {{"--lang", "2052", "--type", "\\n\\e"}, 1, "cancelled\n", "服务器不能为空。"},
        {{"--type", "\\n\\e"}, 1, "cancelled\n", "The server must not be empty."},
        {{"--type", "db1"}, 3, "", "did not end the dialog"},
        {{}, 2, "", "--type"},
        {{"--lang", "1040", "--type", "\\e"}, 2, "", "--lang takes 1033"},
        {{"--bogus"}, 2, "", "unknown option --bogus"},
        {{"--type"}, 2, "", "--type needs a value"},
        {{"--type", "\\q"}, 2, "", "unknown escape \\q"},
        {{"--type", "a\\"}, 2, "", "lone backslash"},
        {{"--screenshot", ""}, 2, "", "needs a file name"},
        {{"--screenshot", "/nonexistent-folder/x.png", "--type", "\\e"},
         2,
         "cancelled\n",
         "cannot write"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        ProgramRun run = run_program(c.args);
        EXPECT_EQ(run.exit, c.exit) << run.err;
        EXPECT_EQ(run.out, c.out);
        if (!c.errContains.empty()) {
            EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
        }
    }
}

TEST(SampleProgramTest, ScreenshotShowsTheDialogAfterItsFirstPaint) {
    std::string path = artefact("program.png");
    // A picture left by an earlier run must not pass for the one this run should write.
    std::filesystem::remove(path);
    ProgramRun run = run_program({"--screenshot", path, "--type", "\\e"});
    // Escape makes it 1; a failed capture would have turned it into 2.
    EXPECT_EQ(run.exit, 1) << run.err;
    Picture p = load(path);
    // The picture is the dialog alone: its caption bar along the top, its face at the bottom.
    EXPECT_GT(p.image.width, 300);
    EXPECT_GT(p.image.height, 200);
    // The dialog lived in another process, so no Layout is at hand; the probes are fixed distances
    // from the picture's edges.
    EXPECT_EQ(p.at(p.image.width - 60, 12), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(p.at(6, p.image.height - 6), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
