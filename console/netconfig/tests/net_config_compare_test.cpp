// The configuration comparison on the headless desktop: the display walk of two texts into the
// gutter panes (colours, placeholder lines, numbers), the gutter's pixels, the panes scrolling
// together by their bars and not by the wheel, the version comparison dialog and the stored-file
// comparison over the stand-in web service (a file that cannot be fetched is an empty text), and
// their pictures in both languages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/net_config_compare_dlg.h"
#include "console/netconfig/rich_edit_ctrl_ex.h"
#include "console/netconfig/show_diff_colored.h"
#include "console/netconfig/text_compare_dlg.h"
#include "datalane/datalane.h"
#include "left_frame_fixture.h"
#include "linediff.h"
#include "platform/threads.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

// Runs the next step whenever a modal dialog's loop is idle; a script that runs out cancels.
template <class Dialog>
class CompareScriptOwner : public CWnd {
public:
    // Null until RunScripted sets it; until then idle messages go to the base class.
    Dialog* dialog = nullptr;
    // The steps usually capture the test's locals by reference, which holds because RunScripted
    // returns before those locals end.
    std::vector<std::function<void(Dialog&)>> steps;
    std::size_t next = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The modal loop sends WM_ENTERIDLE to the dialog's owner when its queue runs empty, with
        // the dialog's handle in lParam. Comparing the handle keeps another dialog opened
        // meanwhile from using up a step.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && dialog != nullptr &&
            reinterpret_cast<HWND>(lParam) == dialog->m_hWnd) {
            if (next < steps.size()) {
                // The index moves on before the step runs, so a step that pumps messages and
                // causes another idle message gets the following step and not itself again.
                steps[next++](*dialog);
                // The loop reports idle once each time its queue runs empty. The null message
                // wakes it, so that it falls idle again and the next step, or the final cancel,
                // gets its turn. The step may have closed the dialog, hence the window test.
                if (::IsWindow(dialog->m_hWnd)) ::PostMessage(dialog->m_hWnd, WM_NULL, 0, 0);
            } else {
                ::EndDialog(dialog->m_hWnd, IDCANCEL);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Blocks in DoModal until a step closes the dialog or the steps run out, and passes on the
// dialog's result. A failed owner window gives -2, which differs from the -1 that DoModal uses for
// its own failure.
template <class Dialog>
INT_PTR RunScripted(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    CompareScriptOwner<Dialog> owner;
    // As large as the desktop, so a dialog centred over it shows whole.
    if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr)) return -2;
    owner.dialog = &dialog;
    owner.steps = std::move(steps);
    // Set before DoModal, because the idle messages that drive the script go to the dialog's
    // owner.
    dialog.m_pParentWnd = &owner;
    const INT_PTR result = dialog.DoModal();
    owner.DestroyWindow();
    return result;
}

std::string PaneText(CWnd& pane) {
    CString text;
    pane.GetWindowText(text);
    return text.GetString();
}

// The colour of each line of a pane (its first byte's), 0xFE000000 for an empty line.
std::vector<COLORREF> LineColours(CRichEditCtrlEx& pane) {
    // Tells a line's colour by selecting its first character and reading the format. A line with
    // no character of its own has nothing to select and gets the marker colour instead.
    std::vector<COLORREF> colours;
    const std::string text = PaneText(pane);
    for (int line = 0; line < pane.GetLineCount(); ++line) {
        // In "a\n\r\nc\n" the lines start at 0, 2, 4 and 6: the second starts on a CR and the
        // fourth lies at the end of the text, so both count as empty.
        const int start = pane.LineIndex(line);
        if (start >= static_cast<int>(text.size()) || text[static_cast<size_t>(start)] == '\r' ||
            text[static_cast<size_t>(start)] == '\n') {
            colours.push_back(0xFE000000);
            continue;
        }
        pane.SetSel(start, start + 1);
        CHARFORMAT cf{};
        pane.GetSelectionCharFormat(cf);
        // With CFE_AUTOCOLOR set the control ignores crTextColor, so that field says nothing about
        // the colour shown.
        colours.push_back((cf.dwEffects & CFE_AUTOCOLOR) ? CRichEditCtrlEx::kDefaultColour
                                                         : cf.crTextColor);
    }
    // Drops the selection, so that it does not show in the pane afterwards.
    pane.SetSel(-1, -1);
    return colours;
}

// The gutter's numbers by line: 0 for a line without one.
std::vector<int> NumbersByLine(CRichEditCtrlEx& pane) {
    // Each number the gutter shows is matched to the line drawn at the same height. Lines scrolled
    // out of view keep 0 just as placeholders do, so the text has to fit in the pane for the
    // result to mean anything.
    std::vector<int> numbers(static_cast<size_t>(pane.GetLineCount()), 0);
    const auto shown = pane.VisibleNumbers();
    for (const auto& n : shown)
        for (int line = 0; line < pane.GetLineCount(); ++line)
            if (pane.PosFromChar(static_cast<UINT>(pane.LineIndex(line))).y == n.y)
                numbers[static_cast<size_t>(line)] = n.number;
    return numbers;
}

// Holds two comparison panes side by side on the host window. A test calls MakePanes first, with
// the height it needs, and then Show for each pair of texts.
class NetConfigCompareTest : public LeftFrameTest {
protected:
    void MakePanes(int height = 200) {
        for (int i = 0; i < 2; ++i) {
            // Created as plain rich edits and then subclassed, so the messages pass through
            // CRichEditCtrlEx. The panes stand at x = 10 and x = 260, each 240 wide, and do not
            // overlap.
            HWND pane = ::CreateWindowEx(
                0, RICHEDIT_CLASSA, "",
                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                    ES_AUTOVSCROLL | ES_READONLY,
                10 + 250 * i, 10, 240, height, host.m_hWnd, nullptr, nullptr, nullptr);
            ASSERT_NE(pane, nullptr);
            ::SendMessage(pane, WM_SETFONT,
                          reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
            ASSERT_TRUE((i == 0 ? left : right).SubclassWindow(pane));
        }
        // Linked both ways, so that a bar in either pane can move the other.
        left.SetPartner(&right);
        right.SetPartner(&left);
        display->PumpUntilIdle();
    }
    void TearDown() override {
        // The panes go before the base class tears down, as they are children of its host window.
        // The window test covers a test that failed before both were created.
        for (CRichEditCtrlEx* pane : {&left, &right})
            if (::IsWindow(pane->m_hWnd)) pane->DestroyWindow();
        LeftFrameTest::TearDown();
    }
    // Runs the whole path from two texts to two filled panes: clear, compare, walk the resulting
    // lists, paint. `common` is the colour for lines found in both texts.
    void Show(const std::string& first, const std::string& second, COLORREF common) {
        // The panes are used again from case to case. Clearing them drops the previous text and
        // its placeholder lines, which would otherwise shift the numbers of the next case.
        left.SetPaneText("");
        right.SetPaneText("");
        LineLists lists;
        CompareText(first.c_str(), static_cast<int32_t>(first.size()), second.c_str(),
                    static_cast<int32_t>(second.size()), &lists);
        ShowDiffColored(left, right, lists, common);
        display->PumpUntilIdle();
    }

    CRichEditCtrlEx left;
    CRichEditCtrlEx right;
};

constexpr COLORREF R = kDiffRed;
constexpr COLORREF G = kDiffDarkGreen;
// The same marker that LineColours returns. RGB() leaves the top byte zero, so no colour made with
// it can equal this value.
constexpr COLORREF E = 0xFE000000;  // an empty line

TEST_F(NetConfigCompareTest, TheWalkLinesBothSidesUpWithPlaceholdersOpposite) {
    MakePanes();
    // `first` and `second` are the input; the other fields give, for each side, the pane's text,
    // one colour per line and one gutter number per line, with 0 for none.
    struct Case {
        const char* what;
        std::string first, second;
        std::string left, right;
        std::vector<COLORREF> leftColours, rightColours;
        std::vector<int> leftNumbers, rightNumbers;
    };
    // The walk ends with a line end of its own, so three lines of text make four in the pane, the
    // last one empty but numbered. A placeholder is a bare CR LF without a number: for "a\nc"
    // against "a\nb\nc" the left pane holds a, placeholder, c and the closing line, numbered 1, 0,
    // 2, 3. A missing LF makes no difference, as "a" matches "a\n", but a CR belongs to its line,
    // so "a\r\n" and "a\n" are both red.
    const Case cases[] = {
        {"equal texts",
         "a\nb\nc",
         "a\nb\nc",
         "a\nb\nc\n",
         "a\nb\nc\n",
         {G, G, G, E},
         {G, G, G, E},
         {1, 2, 3, 4},
         {1, 2, 3, 4}},
        {"a line added in the second",
         "a\nc",
         "a\nb\nc",
         "a\n\r\nc\n",
         "a\nb\nc\n",
         {G, E, G, E},
         {G, R, G, E},
         {1, 0, 2, 3},
         {1, 2, 3, 4}},
        {"a line removed from the second",
         "a\nb\nc",
         "a\nc",
         "a\nb\nc\n",
         "a\n\r\nc\n",
         {G, R, G, E},
         {G, E, G, E},
         {1, 2, 3, 4},
         {1, 0, 2, 3}},
        {"a changed line",
         "a\nb\nc",
         "a\nB\nc",
         "a\nb\nc\n",
         "a\nB\nc\n",
         {G, R, G, E},
         {G, R, G, E},
         {1, 2, 3, 4},
         {1, 2, 3, 4}},
        {"the first ends first",
         "a",
         "a\nx\ny",
         "a\n\r\n\r\n",
         "a\nx\ny\n",
         {G, E, E, E},
         {G, R, R, E},
         {1, 0, 0, 2},
         {1, 2, 3, 4}},
        {"the second ends first",
         "a\nx\ny",
         "a",
         "a\nx\ny\n",
         "a\n\r\n\r\n",
         {G, R, R, E},
         {G, E, E, E},
         {1, 2, 3, 4},
         {1, 0, 0, 2}},
        {"texts ending in a line end: their empty last lines are common too",
         "a\nb\n",
         "a\nb\n",
         "a\nb\n\n",
         "a\nb\n\n",
         {G, G, E, E},
         {G, G, E, E},
         {1, 2, 3, 4},
         {1, 2, 3, 4}},
        {"CR LF against LF: the line ends differ",
         "a\r\nb",
         "a\nb",
         "a\r\nb\n",
         "a\nb\n",
         {R, G, E},
         {R, G, E},
         {1, 2, 3},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.first, c.second, kDiffDarkGreen);
        EXPECT_EQ(PaneText(left), c.left);
        EXPECT_EQ(PaneText(right), c.right);
        EXPECT_EQ(LineColours(left), c.leftColours);
        EXPECT_EQ(LineColours(right), c.rightColours);
        EXPECT_EQ(NumbersByLine(left), c.leftNumbers);
        EXPECT_EQ(NumbersByLine(right), c.rightNumbers);
    }
    // An empty text forgets the placeholders: numbers are plain again.
    left.SetPaneText("");
    EXPECT_TRUE(left.PlaceholderLines().empty());
    // Two lines that end in CR LF leave an empty third one, which is numbered as well.
    left.AppendColoredText("x\r\ny\r\n", R, true);
    EXPECT_EQ(NumbersByLine(left), (std::vector<int>{1, 2, 3}));
}

// A switch's running configuration is often far longer than a rich edit holds by default
// (32,767 characters): both panes show the whole texts, down to the changed last line.
TEST_F(NetConfigCompareTest, ConfigurationsLongerThanTheControlsDefaultLimitAreShownWhole) {
    MakePanes();
    // Ten lines come to 290 characters, well inside the default limit; 4000 lines come to 126,890,
    // far beyond it.
    for (int lines : {10, 4000}) {
        SCOPED_TRACE(lines);
        std::string first, second;
        for (int i = 0; i < lines; ++i) {
            const std::string line = "interface GigabitEthernet0/" + std::to_string(i) + "\n";
            first += line;
            // Just the last line differs, so text cut off at the end of a pane cannot go
            // unnoticed.
            second += i + 1 == lines ? " description the last line\n" : line;
        }
        Show(first, second, kDiffDarkGreen);
        // Each pane: its whole text, then at most the walk's closing line end.
        for (const auto& [pane, text] :
             {std::pair<CRichEditCtrlEx*, std::string*>{&left, &first}, {&right, &second}}) {
            CString shown;
            pane->GetWindowText(shown);
            const std::string got = shown.GetString();
            // A pane that was cut short gives a shorter string here and fails the comparison.
            EXPECT_EQ(got.substr(0, text->size()), *text);
            EXPECT_LE(got.size(), text->size() + 2);
        }
    }
}

TEST_F(NetConfigCompareTest, TheGutterIsYellowWithOrangeNumbersAndPlaceholdersBare) {
    MakePanes();
    Show("one\nthree\n", "one\ntwo\nthree\n", kDiffDarkGreen);
    ::InvalidateRect(left.m_hWnd, nullptr, TRUE);
    // The repaint has to be finished before the desktop is composed, since the pixels below are
    // read from the composed picture.
    display->PumpUntilIdle();
    display->Compose();
    RECT window;
    left.GetWindowRect(&window);
    CRect client;
    left.GetClientRect(&client);
    POINT origin{0, 0};
    // PosFromChar gives client positions while ComposedPixel takes desktop ones; this origin
    // converts between them.
    left.ClientToScreen(&origin);
    // The text starts after the gutter.
    EXPECT_GE(left.PosFromChar(0).x, CRichEditCtrlEx::kGutterWidth);
    // Counts the orange pixels in the gutter beside one line and fails on any pixel that is
    // clearly neither yellow nor orange.
    auto orangeIn = [&](int line) {
        const int top = origin.y + left.PosFromChar(static_cast<UINT>(left.LineIndex(line))).y;
        const int bottom = top + (left.PosFromChar(static_cast<UINT>(left.LineIndex(1))).y -
                                  left.PosFromChar(0).y);
        int orange = 0, other = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = origin.x; x < origin.x + CRichEditCtrlEx::kGutterWidth; ++x) {
                // Orange needs red above 230, blue below 40 and green below 240. The same with
                // green at 240 or more is almost the gutter's yellow and counts as neither orange
                // nor foreign.
                const COLORREF c = display->ComposedPixel(x, y);
                if (c == CRichEditCtrlEx::kGutterColour) continue;
                // Orange, or orange blended into the yellow at a glyph's edge.
                if (GetRValue(c) > 230 && GetBValue(c) < 40 && GetGValue(c) < 240)
                    ++orange;
                else if (GetRValue(c) < 230 || GetBValue(c) >= 40)
                    ++other;
            }
        EXPECT_EQ(other, 0) << "line " << line << ": only yellow and orange in the gutter";
        return orange;
    };
    // A low bound and not an exact count, because the number of pixels in a digit depends on the
    // font and its smoothing.
    EXPECT_GT(orangeIn(0), 5);
    EXPECT_EQ(orangeIn(1), 0) << "the placeholder line has no number";
    EXPECT_GT(orangeIn(2), 5);
    // Below the last line: bare yellow.
    EXPECT_EQ(display->ComposedPixel(origin.x + 4, origin.y + client.bottom - 3),
              CRichEditCtrlEx::kGutterColour);
}

TEST_F(NetConfigCompareTest, TheBarsScrollBothPanesAndTheWheelNeither) {
    // Lower than the default, so that 60 lines do not fit and the bars have a range to move in.
    MakePanes(120);
    std::string first, second;
    for (int i = 0; i < 60; ++i) {
        first += "line " + std::to_string(i) + "\n";
        second += (i % 10 == 5 ? "changed " : "line ") + std::to_string(i) + "\n";
    }
    Show(first, second, kDiffDarkGreen);
    ASSERT_EQ(left.GetFirstVisibleLine(), 0);
    // `first` is the line expected on top after the step; -1 means it is not known beforehand, as
    // a page depends on how many lines fit.
    struct Step {
        CRichEditCtrlEx* pane;
        WPARAM code;
        int first;
    };
    for (const Step& s : {Step{&left, SB_LINEDOWN, 1}, Step{&left, SB_PAGEDOWN, -1},
                          Step{&right, MAKEWPARAM(SB_THUMBTRACK, 20), 20},
                          Step{&right, SB_LINEUP, 19}, Step{&left, SB_TOP, 0}}) {
        const int before = left.GetFirstVisibleLine();
        s.pane->SendMessage(WM_VSCROLL, s.code, 0);
        display->PumpUntilIdle();
        // For the page step the left pane's own position becomes the expected value, so the checks
        // below still require the right pane and both bars to agree with it.
        const int want = s.first < 0 ? left.GetFirstVisibleLine() : s.first;
        if (s.first < 0) {
            EXPECT_GT(want, before) << "a page down moved";
        }
        EXPECT_EQ(left.GetFirstVisibleLine(), want);
        EXPECT_EQ(right.GetFirstVisibleLine(), want);
        // The bar's position is counted in lines, so it equals the first visible line.
        EXPECT_EQ(left.GetScrollPos(SB_VERT), want);
        EXPECT_EQ(right.GetScrollPos(SB_VERT), want);
    }
    // The wheel over either pane moves neither.
    for (CRichEditCtrlEx* pane : {&left, &right}) {
        RECT r;
        pane->GetWindowRect(&r);
        display->MoveMouse(r.left + 60, r.top + 40);
        // The pane gets both the pointer and the focus, so the wheel reaches it whichever of the
        // two decides the target.
        pane->SetFocus();
        display->Wheel(-3);
        display->PumpUntilIdle();
        EXPECT_EQ(left.GetFirstVisibleLine(), 0);
        EXPECT_EQ(right.GetFirstVisibleLine(), 0);
    }
}

class TextCompareDlgTest : public LeftFrameTest {};

TEST_F(TextCompareDlgTest, TheVersionsAreShownAlignedAndCommandEightCloses) {
    CTextCompareDlg dialog;
    // The second text has one line more, so the left pane needs a placeholder between "hostname a"
    // and "ntp server 1".
    dialog.SetCompareTexts("hostname a\r\nntp server 1\r\nend\r\n",
                           "hostname a\r\nsnmp-server x\r\nntp server 1\r\nend\r\n");
    // Filled inside the step, because the panes' windows are gone once DoModal has returned.
    std::string left, right;
    std::vector<COLORREF> colours;
    bool partners = false;
    const INT_PTR result = RunScripted<CTextCompareDlg>(
        dialog, {[&](CTextCompareDlg& d) {
            left = PaneText(d.m_left);
            right = PaneText(d.m_right);
            colours = LineColours(d.m_right);
            partners = d.m_left.GetPartner() == &d.m_right && d.m_right.GetPartner() == &d.m_left;
            d.SendMessage(WM_COMMAND, CTextCompareDlg::kCloseCommand, 0);
        }});
    EXPECT_EQ(result, IDCANCEL);
    // Both texts end in a line end: their empty last lines are common.
    EXPECT_EQ(left, "hostname a\r\n\r\nntp server 1\r\nend\r\n\n");
    // Six lines in the pane: the four of the text, the empty one after its last CR LF and the one
    // made by the walk's closing LF. The colours below follow that order, with two empty entries
    // at the end.
    EXPECT_EQ(right, "hostname a\r\nsnmp-server x\r\nntp server 1\r\nend\r\n\n");
    // Common lines keep the pane's own colour.
    EXPECT_EQ(colours, (std::vector<COLORREF>{CRichEditCtrlEx::kDefaultColour, R,
                                              CRichEditCtrlEx::kDefaultColour,
                                              CRichEditCtrlEx::kDefaultColour, E, E}));
    EXPECT_TRUE(partners);
}

TEST_F(TextCompareDlgTest, Screenshots) {
    std::string first, second;
    // The second text gains a description before interface 4, loses interface 9 and gains a ".1"
    // after interface 14, so the picture shows placeholders on both sides.
    for (int i = 1; i <= 30; ++i) {
        first += "interface GigabitEthernet1/0/" + std::to_string(i) + "\r\n";
        if (i == 4) second += " description uplink\r\n";
        if (i != 9) second += "interface GigabitEthernet1/0/" + std::to_string(i) + "\r\n";
        if (i == 14) second += "interface GigabitEthernet1/0/" + std::to_string(i) + ".1\r\n";
    }
    // Language 1 goes with locale 1033 and the "en" picture, language 2 with 2052 and "zh".
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        CTextCompareDlg dialog;
        dialog.SetCompareTexts(first, second);
        RunScripted<CTextCompareDlg>(
            dialog, {[&](CTextCompareDlg&) {
                // Lets the dialog and its panes finish painting before the picture is taken.
                display->PumpUntilIdle();
                Screenshot(std::string("netconfig_text_compare_") + (language == 1 ? "en" : "zh"));
            }});
    }
    // The thread's locale would otherwise stay at 2052 for the tests that run after this one.
    SetThreadLocale(1033);
}

// The stored-file comparison against the stand-in web service over the sample set: the switch
// 1.SD.4 keeps an import (NetProperty.2) and a version of it (NetProperty.2.1).
class NetConfigCompareDlgTest : public LeftFrameTest, public CNetConfigCompareDlg::KeySource {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-netconfig-compare-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        // Copied before the data server is started on the directory, so that it starts with the
        // sample set in place.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        // Known once the data server runs, which is why the web service is set up second.
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        // Taken down in the opposite order: the web service before the data server it depends on,
        // and the files after both.
        web_.reset();
        data_.reset();
        LeftFrameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string GetFirstCompareKey() const override { return first; }
    std::string GetSecondCompareKey() const override { return second; }

    // The screenshot test uses these two keys as they stand; the comparison test sets its own for
    // each case.
    std::string first = "1.SD.4.NetProperty.2";
    std::string second = "1.SD.4.NetProperty.2.1";
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;

private:
    std::filesystem::path dir_;
};

TEST_F(NetConfigCompareDlgTest, BothFilesAreFetchedAndAFailedFetchIsAnEmptyText) {
    // `firstText` and `secondText` are the files as fetched; `left` and `right` are what the panes
    // show after the walk has added placeholders and its closing LF.
    struct Case {
        const char* what;
        std::string first, second;
        std::string firstText, secondText;
        std::string left, right;
    };
    const std::string base = "hostname core-sw01\r\nsnmp-server location DC1\r\nend\r\n";
    const std::string version =
        "hostname core-sw01\r\nsnmp-server location DC1\r\nntp server 10.10.1.1\r\nend\r\n";
    // With nothing fetched for the second key, the right pane holds three placeholders opposite
    // the three lines of `base`, then the empty common line with the closing LF.
    const Case cases[] = {
        {"a file and its version", "1.SD.4.NetProperty.2", "1.SD.4.NetProperty.2.1", base, version,
         "hostname core-sw01\r\nsnmp-server location DC1\r\n\r\nend\r\n\n", version + "\n"},
        // The empty text is one empty line, common with the other's last.
        {"a key the server does not hold", "1.SD.4.NetProperty.2", "1.SD.4.NetProperty.99", base,
         "", base + "\n", "\r\n\r\n\r\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first = c.first;
        second = c.second;
        // Built anew for each case, after the keys are set, so that nothing fetched for the
        // previous pair carries over.
        CNetConfigCompareDlg dialog(*this, "127.0.0.1", web_->port(), "{console}");
        std::string left, right;
        std::vector<COLORREF> colours;
        // The panes are read while the dialog is open; the fetched texts are plain members and can
        // still be checked after it has closed.
        RunScripted<CNetConfigCompareDlg>(dialog, {[&](CNetConfigCompareDlg& d) {
                                              left = PaneText(d.m_left);
                                              right = PaneText(d.m_right);
                                              colours = LineColours(d.m_left);
                                          }});
        EXPECT_EQ(dialog.m_strFirstText, c.firstText);
        EXPECT_EQ(dialog.m_strSecondText, c.secondText);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        if (c.secondText.empty()) {
            // Against an empty text the three lines of `base` are red, and the two empty ones
            // after them have no colour.
            EXPECT_EQ(colours, (std::vector<COLORREF>{R, R, R, E, E}));
        } else {
            // The third entry is the placeholder opposite the version's additional ntp line; the
            // last two are the empty lines at the end.
            EXPECT_EQ(colours, (std::vector<COLORREF>{G, G, E, G, E, E}))
                << "common lines dark green";
        }
    }
}

TEST_F(NetConfigCompareDlgTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        CNetConfigCompareDlg dialog(*this, "127.0.0.1", web_->port(), "{console}");
        RunScripted<CNetConfigCompareDlg>(
            dialog, {[&](CNetConfigCompareDlg&) {
                display->PumpUntilIdle();
                Screenshot(std::string("netconfig_file_compare_") + (language == 1 ? "en" : "zh"));
            }});
    }
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
