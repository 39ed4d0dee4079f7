// The common file dialogs on the headless display, answered by scripts run from their modal
// loops: the listing by file type and typed pattern, folders, the answer and its offsets, the
// default extension, the overwrite question, a buffer too small; the filter and choice rules by
// tables; screenshots in English and Chinese (<build>/artefacts/platform/mfc/).
#include "platform/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/threads.h"
#include "testing/dialog_script_owner.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using tarvex::file_dialog::Choice;

// Queues a press and a release for each key without waiting for them to be handled. Keys meant for
// a message box must therefore be queued before the call that opens it. An empty list queues
// nothing.
void PressKeys(const std::vector<int>& keys) {
    for (int vkey : keys)
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vkey;
            tarvex::user::InjectInput(e);
        }
}

// Gives each test its own display and a small folder tree. Tests drive the dialog through Run,
// whose steps act on it while DoModal is still running.
class FileDialogTest : public ::testing::Test {
protected:
    // The names are chosen for the listing rules: B.XLS for upper case, notes.txt for a second
    // type, a dot file that listings leave out, and a folder with a file of its own.
    void SetUp() override {
        folder_.Write("a.xlsx", "x");
        folder_.Write("B.XLS", "x");
        folder_.Write("notes.txt", "x");
        folder_.Write(".hidden.xlsx", "x");
        // The folder has to exist before a file is written into it.
        std::filesystem::create_directories(folder_.File("sub"));
        folder_.Write("sub/inner.xlsx", "x");
    }
    // Screenshots changes the thread's locale, which outlives the fixture, so it is set back for
    // the tests that follow.
    void TearDown() override { SetThreadLocale(1033); }
    // The helper supplies the owner window and the script; the lambda ties the dialog to that
    // owner before DoModal, so that the steps reach it. The result is DoModal's own, and the
    // caller can still read the dialog afterwards.
    INT_PTR Run(CFileDialog& dialog, std::vector<std::function<void(CFileDialog&)>> steps) {
        return RunDialogScriptWith<CFileDialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // SendMessage returns only after the dialog has handled the button, so a step can read the new
    // listing on its next line. If the name raises a message box, Type does not return until that
    // box is answered.
    static void Type(CFileDialog& d, const char* name) {
        d.SetDlgItemText(CFileDialog::kNameEdit, name);
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
    }
    // Painting is finished first, since a capture taken earlier could show a half-drawn dialog.
    // The folder is created on demand.
    void Picture(const std::string& name) {
        display_.PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/platform/mfc");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_.Capture(folder + "/" + name + ".png"));
    }
    tarvex::display::HeadlessDisplay display_{800, 600};
    tarvex_test::TempFolder folder_{"file_dialog"};
};

// A plain TEST, because these rules work on strings and need neither a display nor files.
TEST(FileDialogChoice, FiltersAndPatterns) {
    const std::string filter =
        tarvex::file_dialog::FilterFromBars("Workbooks(*.xls;*.xlsx)|*.xls; *.xlsx|All|*.*||");
    // ParseFilter gets a bare pointer without a length, so the end of the list must be found in
    // the data itself.
    const auto types = tarvex::file_dialog::ParseFilter(filter.c_str());
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].text, "Workbooks(*.xls;*.xlsx)");
    // The pattern part is split at ';' and the blank after it is dropped. The shown text keeps its
    // own semicolon.
    EXPECT_EQ(types[0].patterns, (std::vector<std::string>{"*.xls", "*.xlsx"}));
    EXPECT_EQ(types[1].patterns, std::vector<std::string>{"*.*"});
    // A filter without its closing bars still ends; a lone shown text is dropped.
    EXPECT_EQ(tarvex::file_dialog::ParseFilter(
                  tarvex::file_dialog::FilterFromBars("Text|*.txt|Orphan").c_str())
                  .size(),
              1u);
    EXPECT_TRUE(tarvex::file_dialog::ParseFilter(nullptr).empty());

    // The rows cover letter case, the whole name having to match (.xlsm is not *.xls), *.* taking
    // a name without a dot, and ? standing for one character.
    const struct {
        const char* name;
        std::vector<std::string> patterns;
        bool matches;
    } cases[] = {
        {"Book.XLSX", {"*.xls", "*.xlsx"}, true},  {"book.xls", {"*.xls"}, true},
        {"book.xlsm", {"*.xls", "*.xlsx"}, false}, {"README", {"*.*"}, true},
        {"report.txt", {"rep?rt.*"}, true},        {"report.txt", {"*.csv"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tarvex::file_dialog::MatchesAny(c.name, c.patterns), c.matches) << c.name;
}

// Calls the decision function directly, without a dialog, so each outcome can be checked without
// answering message boxes.
TEST_F(FileDialogTest, WhatTheAnswerButtonMakesOfATypedName) {
    const std::string f = folder_.Path();
    const struct {
        std::string typed;
        bool save;
        DWORD flags;
        // The extension may be given with or without its dot: "txt" and ".txt" both turn "notes"
        // into notes.txt.
        const char* ext;
        Choice choice;
        std::string path;
    } cases[] = {
        {"  ", false, OFN_FILEMUSTEXIST, nullptr, Choice::kNothing, ""},
        {"*.txt", false, OFN_FILEMUSTEXIST, nullptr, Choice::kPattern, ""},
        {"sub", false, OFN_FILEMUSTEXIST, nullptr, Choice::kFolder, f + "/sub"},
        {"a.xlsx", false, OFN_FILEMUSTEXIST, nullptr, Choice::kAccept, f + "/a.xlsx"},
        {"missing.xlsx", false, OFN_FILEMUSTEXIST, nullptr, Choice::kMissingFile,
         f + "/missing.xlsx"},
        {"nowhere/a.xlsx", false, OFN_FILEMUSTEXIST, nullptr, Choice::kMissingFolder,
         f + "/nowhere/a.xlsx"},
        // Saving names a new file: only the folder must be there.
        {"new", true, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "txt", Choice::kAccept,
         f + "/new.txt"},
        {"notes", true, OFN_OVERWRITEPROMPT, "txt", Choice::kAskReplace, f + "/notes.txt"},
        {"notes", true, 0, ".txt", Choice::kAccept, f + "/notes.txt"},
        {"nowhere/x", true, OFN_PATHMUSTEXIST, "txt", Choice::kMissingFolder, f + "/nowhere/x.txt"},
        // Opening a name that exists as typed keeps it; an absolute name ignores the folder.
        {f + "/sub/inner.xlsx", false, OFN_FILEMUSTEXIST, "txt", Choice::kAccept,
         f + "/sub/inner.xlsx"},
    };
    for (const auto& c : cases) {
        // The path is filled for refusals too, as for missing.xlsx. Only blank input and a pattern
        // leave it empty.
        const auto result = tarvex::file_dialog::ResolveChoice(f, c.typed, c.save, c.flags, c.ext);
        EXPECT_EQ(result.choice, c.choice) << c.typed;
        EXPECT_EQ(result.path, c.path) << c.typed;
    }
    WORD name = 0, extension = 0;
    tarvex::file_dialog::PathOffsets("/tmp/a.b/book", name, extension);
    // "/tmp/" is 5 characters and "a.b/" 4 more, so the name starts at 9. The dot in the folder
    // name must not count as the start of an extension; with none found, the offset is 9 + 4 = 13.
    EXPECT_EQ(name, 9);
    EXPECT_EQ(extension, 13);  // no extension: the length
    tarvex::file_dialog::PathOffsets("/tmp/book.xlsx", name, extension);
    // The name starts at 5 and its dot is at 9, so the extension begins at 10, after the dot.
    EXPECT_EQ(extension, 10);
}

TEST_F(FileDialogTest, OpenListsTheTypeThenATypedPatternAndAnswersAPath) {
    CFileDialog dialog(TRUE, nullptr, "*.xls;*.xlsx", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Workbooks(*.xls;*.xlsx)|*.xls;*.xlsx|Text|*.txt||");
    const std::string initial = folder_.Path();
    // The record holds a bare pointer, so the string lives in a local that outlasts DoModal.
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    std::vector<std::vector<std::string>> listings;
    const INT_PTR result =
        Run(dialog, {
                        [&](CFileDialog& d) {
                            listings.push_back(d.ListedNames());
                            Type(d, "*.txt");  // a pattern: listed, nothing answered
                            listings.push_back(d.ListedNames());
                            d.ShowFolder(folder_.File("sub"));
                            listings.push_back(d.ListedNames());
                            Type(d, "..");  // a folder name opens it
                            Type(d, "a.xlsx");
                        },
                    });
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(listings.size(), 3u);
    // Folders come first, then files with capitals before small letters, so B.XLS precedes a.xlsx.
    // The dot file is left out although it matches *.xlsx.
    EXPECT_EQ(listings[0], (std::vector<std::string>{"sub", "B.XLS", "a.xlsx"}));
    // A typed pattern takes the place of the type's patterns for files, while folders stay listed.
    EXPECT_EQ(listings[1], (std::vector<std::string>{"sub", "notes.txt"}));
    EXPECT_EQ(listings[2], (std::vector<std::string>{}));  // *.txt still
    // The step went into "sub" and back out through "..", so the plain name is resolved against
    // the starting folder again.
    EXPECT_EQ(std::string(dialog.GetPathName()), folder_.File("a.xlsx"));
    EXPECT_EQ(std::string(dialog.GetFileName()), "a.xlsx");
    EXPECT_EQ(std::string(dialog.GetFileExt()), "xlsx");
    EXPECT_EQ(std::string(dialog.GetFileTitle()), "a");
    EXPECT_EQ(std::string(dialog.GetFolderPath()), folder_.Path());
}

TEST_F(FileDialogTest, TheTypeBoxAndTheListChooseTheFile) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Workbooks|*.xlsx|Text|*.txt||");
    const std::string initial = folder_.Path();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    const INT_PTR result = Run(
        dialog, {[&](CFileDialog& d) {
            // CB_SETCURSEL sends no notification, so the step sends the CBN_SELCHANGE a user's
            // choice would cause. Row 1 is the Text type.
            HWND combo = ::GetDlgItem(d.m_hWnd, CFileDialog::kTypeCombo);
            ::SendMessage(combo, CB_SETCURSEL, 1, 0);
            ::SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(CFileDialog::kTypeCombo, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo));
            EXPECT_EQ(d.ListedNames(), (std::vector<std::string>{"sub", "notes.txt"}));
            // Row 0 is the folder "sub", so row 1 is notes.txt. The double click both picks the
            // file and answers the dialog.
            HWND list = ::GetDlgItem(d.m_hWnd, CFileDialog::kFileList);
            ::SendMessage(list, LB_SETCURSEL, 1, 0);
            ::SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(CFileDialog::kFileList, LBN_DBLCLK),
                          reinterpret_cast<LPARAM>(list));
        }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName()), folder_.File("notes.txt"));
    // The filter index counts from 1, so row 1 of the box is reported as 2.
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, SeveralFilesAnswerTheFolderAndEachName) {
    EXPECT_EQ(CFileDialog::QuotedNames("\"a.xlsx\" \"B.XLS\""),
              (std::vector<std::string>{"a.xlsx", "B.XLS"}));
    EXPECT_EQ(CFileDialog::QuotedNames("plain name.txt"),
              std::vector<std::string>{"plain name.txt"});
    // An empty pair of quotes and a name without its closing quote are dropped, which leaves only
    // "a".
    EXPECT_EQ(CFileDialog::QuotedNames("\"a\" \"\" \"unclosed"), std::vector<std::string>{"a"});
    EXPECT_TRUE(CFileDialog::QuotedNames("").empty());

    const std::string initial = folder_.Path();
    struct Case {
        const char* what;
        std::vector<int> rows;  // picked in the listing (folders first: 0 is "sub")
        std::vector<std::string> paths;
        std::string raw;  // the buffer up to its double NUL
    };
    // Several files answer the folder followed by bare names; one file answers a single full path.
    // The explicit lengths keep the NULs inside the literals, where a plain conversion would stop
    // at the first.
    const Case cases[] = {
        {"two files",
         {1, 2},
         {folder_.File("B.XLS"), folder_.File("a.xlsx")},
         initial + std::string("\0B.XLS\0a.xlsx\0\0", 16)},
        {"one file",
         {2},
         {folder_.File("a.xlsx")},
         folder_.File("a.xlsx") + std::string("\0\0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                           "Workbooks|*.xls;*.xlsx||");
        dialog.m_ofn.lpstrInitialDir = initial.c_str();
        std::string shown;
        const INT_PTR result =
            Run(dialog, {[&](CFileDialog& d) {
                    HWND list = ::GetDlgItem(d.m_hWnd, CFileDialog::kFileList);
                    // LB_SETSEL changes the rows silently, so one LBN_SELCHANGE is sent after all
                    // of them are set. The dialog then fills the name box from the selection.
                    for (int row : c.rows) ::SendMessage(list, LB_SETSEL, TRUE, row);
                    ::SendMessage(d.m_hWnd, WM_COMMAND,
                                  MAKEWPARAM(CFileDialog::kFileList, LBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(list));
                    // The name box is read before IDOK, while the dialog's window still exists.
                    CString text;
                    d.GetDlgItemText(CFileDialog::kNameEdit, text);
                    shown = text.GetString();
                    ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                }});
        ASSERT_EQ(result, IDOK);
        // Quotes appear only when more than one file is picked.
        EXPECT_EQ(shown, c.rows.size() > 1 ? "\"B.XLS\" \"a.xlsx\"" : "a.xlsx");
        std::vector<std::string> got;
        // The loop has no step of its own: GetNextPathName moves pos on and makes it null after
        // the last name.
        for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
            got.push_back(dialog.GetNextPathName(pos).GetString());
        EXPECT_EQ(got, c.paths);
        // The string is built with a length so that the comparison runs across the NULs between
        // the names.
        EXPECT_EQ(std::string(dialog.m_ofn.lpstrFile, c.raw.size()), c.raw);
    }

    // A named file that is missing stops the answer; a buffer too small gives none.
    CFileDialog missing(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                        "All|*.*||");
    missing.m_ofn.lpstrInitialDir = initial.c_str();
    EXPECT_NE(Run(missing, {[](CFileDialog& d) {
                      // The Return is queued first because the message opens inside Type; a key
                      // sent after that call would come too late to close it.
                      PressKeys({VK_RETURN});  // the missing file's message
                      Type(d, "\"a.xlsx\" \"gone.xlsx\"");
                  }}),
              IDOK);
    EXPECT_EQ(missing.GetStartPosition(), nullptr) << "nothing answered";
    char tiny[8] = {};
    CFileDialog small(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "All|*.*||");
    small.m_ofn.lpstrInitialDir = initial.c_str();
    small.m_ofn.lpstrFile = tiny;
    // Eight bytes cannot hold the folder and both names. The dialog must then refuse, and
    // AnswerDidNotFit tells this case from an ordinary cancel.
    small.m_ofn.nMaxFile = sizeof tiny;
    EXPECT_NE(Run(small, {[](CFileDialog& d) { Type(d, "\"a.xlsx\" \"B.XLS\""); }}), IDOK);
    EXPECT_TRUE(small.AnswerDidNotFit());
}

TEST_F(FileDialogTest, SaveAddsTheExtensionAndAsksBeforeReplacing) {
    const struct {
        const char* typed;
        // Empty where no question is expected. VK_RIGHT moves from Yes to No, and VK_SPACE presses
        // it.
        std::vector<int> answer;  // keys for the question, if one comes
        INT_PTR result;
        std::string path;
    } cases[] = {
        {"fresh", {}, IDOK, folder_.File("fresh.txt")},
        {"notes", {VK_RETURN}, IDOK, folder_.File("notes.txt")},  // Yes is the default
        {"notes", {VK_RIGHT, VK_SPACE}, IDABORT, ""},             // No: the dialog stays
    };
    for (const auto& c : cases) {
        CFileDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Text files (*.txt)|*.txt||");
        const std::string initial = folder_.Path();
        dialog.m_ofn.lpstrInitialDir = initial.c_str();
        const INT_PTR result = Run(dialog, {[&](CFileDialog& d) {
                                       PressKeys(c.answer);
                                       Type(d, c.typed);
                                   }});
        EXPECT_EQ(result, c.result) << c.typed;
        // A refused replacement has no answer, so the path is compared only after IDOK.
        if (result == IDOK) {
            EXPECT_EQ(std::string(dialog.GetPathName()), c.path) << c.typed;
        }
    }
}

TEST_F(FileDialogTest, TheRecordCallsAnswerInTheCallersBuffers) {
    // The buffer works both ways: it brings in the starting name and takes back the full path.
    char file[260] = "a.xlsx";
    char title[8] = {};
    const std::string initial = folder_.Path();
    // The record calls take no CFileDialog, so Run cannot be used. The test creates the scripted
    // owner itself and passes its handle in the record.
    DialogScriptOwnerOf<CFileDialog> owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // The name is already in the record, so the step only has to press the answer button.
    owner.m_steps = {[](CFileDialog& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0); }};
    OPENFILENAMEA ofn;
    ofn.hwndOwner = owner.m_hWnd;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof(title);
    ofn.lpstrInitialDir = initial.c_str();
    ofn.Flags = OFN_FILEMUSTEXIST;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(file), folder_.File("a.xlsx"));
    EXPECT_EQ(std::string(title), "a.xlsx");
    // nFileOffset is an index into the caller's own buffer, so adding it to file gives the bare
    // name.
    EXPECT_EQ(std::string(file + ofn.nFileOffset), "a.xlsx");
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    // Too small for the path: no answer, and the reason.
    char tiny[8] = "a.xlsx";
    // Rewinds the script so that the same step runs for the next dialog.
    owner.m_next = 0;
    ofn.lpstrFile = tiny;
    ofn.nMaxFile = sizeof(tiny);
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // Cancel: no answer, no reason.
    owner.m_next = 0;
    owner.m_steps = {[](CFileDialog& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0); }};
    // The large buffer is put back, so that the cancel is the one reason for having no answer. The
    // zero error below also shows that the earlier buffer error does not linger.
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    OPENFILENAMEA bad;
    // The first record passed with its default size. A size of 3 is refused, with an error code of
    // its own.
    bad.lStructSize = 3;
    EXPECT_FALSE(GetOpenFileNameA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    owner.DestroyWindow();
}

// Checks only that each picture can be written; nothing is compared with a stored image.
TEST_F(FileDialogTest, Screenshots) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        SetThreadLocale(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        // Two languages with two dialogs each give four pictures, from file_open_en to
        // file_save_zh. The locale is set before the dialog is built.
        for (const BOOL open : {TRUE, FALSE}) {
            CFileDialog dialog(
                open, "txt", open ? "*.xls;*.xlsx" : "list.txt",
                open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST
                     : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                open ? "Workbooks (*.xls;*.xlsx)|*.xls;*.xlsx||" : "Text files (*.txt)|*.txt||");
            const std::string initial = folder_.Path();
            dialog.m_ofn.lpstrInitialDir = initial.c_str();
            Run(dialog, {[&](CFileDialog& d) {
                    // The picture has to be taken inside the step, since the dialog is on the
                    // display only while DoModal runs.
                    Picture(std::string(open ? "file_open" : "file_save") + suffix);
                    ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                }});
        }
    }
}

}  // namespace
