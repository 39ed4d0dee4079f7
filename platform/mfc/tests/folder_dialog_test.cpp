// The folder chooser on the headless display, answered by scripts run from its modal loop: the
// listing of subfolders, opening one and going up, a typed folder (relative or absolute) in the
// edit box, a typed folder that does not exist (told, the window stays), the answer as an item
// list and its path, Cancel; its picture in English and Chinese (<build>/artefacts/platform/mfc/).
#include "platform/folder_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "testing/dialog_script_owner.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

// Drives CFolderDialog through window messages from inside its own modal loop and compares the
// answers with a small tree of folders on disk. The steps go in through Run or straight into an
// owner's m_steps, and they get the open dialog while the modal call has not yet returned. The
// fixture makes the temporary folder the current one and goes back afterwards, so it is the folder
// a new dialog shows. Keys that answer a message box must be injected before the send that opens
// the box, because that send returns only when the box has closed.
void PressFolderKeys(const std::vector<int>& keys) {
    for (int vkey : keys)
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vkey;
            tarvex::user::InjectInput(e);
        }
}

class FolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.File("results"));
        // Makes scripts as well as nested, so the root lists two folders and scripts lists one.
        std::filesystem::create_directories(folder_.File("scripts/nested"));
        // Serves two tests: a name the listing must leave out, and a typed name that exists
        // without being a folder.
        folder_.Write("file.txt", "x");
        std::error_code error;
        // Read before the change on the next line, or TearDown would have nowhere to go back to.
        saved_ = std::filesystem::current_path(error);
        std::filesystem::current_path(folder_.Path());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time folder_ goes. The error_code form keeps a failed return from throwing.
    void TearDown() override {
        std::error_code error;
        std::filesystem::current_path(saved_, error);
        SetThreadLocale(1033);
    }
    INT_PTR Run(CFolderDialog& dialog, std::vector<std::function<void(CFolderDialog&)>> steps) {
        return RunDialogScriptWith<CFolderDialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    tarvex::display::HeadlessDisplay display_{800, 600};
    tarvex_test::TempFolder folder_{"folder_dialog"};
    std::filesystem::path saved_;
};

TEST_F(FolderDialogTest, TheListingOpensFoldersAndOkAnswersTheChoice) {
    // The answers are compared as text, so symbolic links in the temporary path are resolved
    // first.
    const std::string root = std::filesystem::weakly_canonical(folder_.Path()).string();
    struct Case {
        const char* what;
        std::function<void(CFolderDialog&)> act;
        std::string chosen;
    };
    const Case cases[] = {
        {"the folder shown", [](CFolderDialog& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0); },
         root},
        {"a selected listed folder",
         [](CFolderDialog& d) {
             ::SendMessage(::GetDlgItem(d.m_hWnd, CFolderDialog::kFolderList), LB_SETCURSEL, 1, 0);
             ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
         },
         root + "/scripts"},
        {"a folder opened, then up and a typed name",
         [](CFolderDialog& d) {
             ::SendMessage(::GetDlgItem(d.m_hWnd, CFolderDialog::kFolderList), LB_SETCURSEL, 1, 0);
             // LB_SETCURSEL sends no notification, so the double click is sent by hand with the
             // list's handle in LPARAM. Row 1 counts from zero: in results, scripts it is scripts.
             HWND list = ::GetDlgItem(d.m_hWnd, CFolderDialog::kFolderList);
             ::SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(CFolderDialog::kFolderList, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(list));
             EXPECT_EQ(d.ListedFolders(), std::vector<std::string>{"nested"});
             ::SendMessage(d.m_hWnd, WM_COMMAND, CFolderDialog::kUpButton, 0);
             // A relative name is joined to the folder shown. Without the step up this would mean
             // scripts/results, which does not exist.
             d.SetDlgItemText(CFolderDialog::kNameEdit, "results");
             ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
         },
         root + "/results"},
        {"an absolute typed folder",
         [&](CFolderDialog& d) {
             d.SetDlgItemText(CFolderDialog::kNameEdit, (root + "/scripts/nested").c_str());
             ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
         },
         root + "/scripts/nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFolderDialog dialog("Choose the results folder", true);
        std::vector<std::string> listed;
        const INT_PTR result = Run(dialog, {[&](CFolderDialog& d) {
                                       // Copied before the act, which may open another folder and
                                       // then ends the dialog.
                                       listed = d.ListedFolders();
                                       c.act(d);
                                   }});
        EXPECT_EQ(listed, (std::vector<std::string>{"results", "scripts"})) << "folders only";
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dialog.GetChosenFolder(), c.chosen);
    }
}

TEST_F(FolderDialogTest, AMissingTypedFolderIsToldAndTheWindowStays) {
    CFolderDialog dialog("", true);
    const INT_PTR result = Run(dialog, {[](CFolderDialog& d) {
                                   // Queued first, because the IDOK below opens the message inside
                                   // its own send and waits there for this Return.
                                   PressFolderKeys({VK_RETURN});  // the message's OK
                                   d.SetDlgItemText(CFolderDialog::kNameEdit, "file.txt");
                                   ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                               }});
    EXPECT_NE(result, IDOK) << "a file is no folder: the script's end closes the window";
    EXPECT_TRUE(dialog.GetChosenFolder().empty());
}

TEST_F(FolderDialogTest, TheCallAnswersAnItemListOfThePath) {
    const std::string root = std::filesystem::weakly_canonical(folder_.Path()).string();
    DialogScriptOwnerOf<CFolderDialog> owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // Set before the call, which makes its own dialog and returns only once that has closed; the
    // steps reach it through the owner window.
    owner.m_steps = {[](CFolderDialog& d) {
        d.SetDlgItemText(CFolderDialog::kNameEdit, "results");
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
    }};
    char name[MAX_PATH] = {};
    BROWSEINFO info;
    info.hwndOwner = owner.m_hWnd;
    info.lpszTitle = "目录选择";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
    info.pszDisplayName = name;
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    ASSERT_NE(list, nullptr);
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDList(list, path));
    EXPECT_EQ(std::string(path), root + "/results");
    EXPECT_STREQ(name, "results");
    // The list belongs to the caller, who frees it after the path has been read from it.
    CoTaskMemFree(list);
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));

    // Cancelled: no list.
    owner.m_steps = {[](CFolderDialog& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0); }};
    // The owner is used again, so its script goes back to the first step.
    owner.m_next = 0;
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    owner.DestroyWindow();
}

TEST_F(FolderDialogTest, Screenshots) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        SetThreadLocale(language);
        CFolderDialog dialog(language == 1033 ? "Choose a folder" : "目录选择", true);
        Run(dialog, {[&](CFolderDialog& d) {
                d.SetDlgItemText(CFolderDialog::kNameEdit, "results");
                // Lets the typed text be painted before the picture is taken.
                display_.PumpUntilIdle();
                const std::string folder = tarvex_test::BuildPath("artefacts/platform/mfc");
                std::filesystem::create_directories(folder);
                EXPECT_TRUE(display_.Capture(folder + "/folder_dialog" +
                                             (language == 1033 ? "_en" : "_zh") + ".png"));
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            }});
    }
}

}  // namespace
