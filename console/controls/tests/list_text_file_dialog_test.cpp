// The tab-separated export of a skinned list through the real save dialog, answered by scripts
// run from its modal loop as an operator would: the proposed name stands in the name field, a
// typed path is written and the export told, Cancel writes and tells nothing; screenshots of the
// dialog in English and Chinese (<build>/artefacts/console/controls/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/list_export.h"
#include "controls_fixture.h"
#include "platform/file_dialog.h"
#include "platform/win_app.h"
#include "skin/controls/ds_list_ctrl.h"
#include "testing/dialog_script_owner.h"
#include "testing/temp_folder.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ListTextFileDialogTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        if (AfxGetApp() == nullptr) app_ = std::make_unique<CWinApp>();
        ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 400, 200), &parent, 40));
        list_.InsertColumn(0, "Port", LVCFMT_LEFT, 80);
        list_.InsertColumn(1, "Peer", LVCFMT_LEFT, 80);
        list_.InsertItem(0, "1");
        list_.SetItemText(0, 1, "core");
        list_.InsertItem(1, "2");
        list_.SetItemText(1, 1, "edge");
        display->PumpUntilIdle();
    }
    void TearDown() override {
        list_.DestroyWindow();
        ControlsTest::TearDown();
        app_.reset();
    }
    // The export run with the dialog owned by the script's window (the console's main window).
    void Export(std::vector<std::function<void(CFileDialog&)>> steps) {
        RunDialogScriptWith<CFileDialog>(std::move(steps), [&](CWnd& owner) {
            CWinApp* app = AfxGetApp();
            CWnd* before = app->m_pMainWnd;
            app->m_pMainWnd = &owner;
            ExportListToTextFile("Ports of a/b:c", list_);
            app->m_pMainWnd = before;
            return INT_PTR{0};
        });
    }
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    static std::string NameField(CFileDialog& dialog) {
        CString text;
        dialog.GetDlgItemText(CFileDialog::kNameEdit, text);
        return text.GetString();
    }

    std::unique_ptr<CWinApp> app_;
    CDSListCtrl list_;
};

TEST_F(ListTextFileDialogTest, ATypedPathIsWrittenAndToldCancelDoesNothing) {
    tarvex_test::TempFolder folder("list-text-dialog");
    std::vector<std::string> told;
    TextFileExportHooks hooks;
    hooks.notice = [&](const std::string& text) { told.push_back(text); };
    const TextFileExportHooks before = SetTextFileExportHooks(hooks);
    // The dialog opens on the working folder: the test's own, so that its picture is the same
    // wherever the tests run.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    for (LCID locale : {1033, 2052}) {
        SCOPED_TRACE(locale);
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        const std::string path = folder.File("ports-" + language + ".txt");
        told.clear();
        std::string proposed;
        Export({[&](CFileDialog& dialog) {
            proposed = NameField(dialog);
            Shot("list_text_file_dialog_" + language);
            dialog.SetDlgItemText(CFileDialog::kNameEdit, path.c_str());
            ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(proposed, "Ports of a-b-c.txt");
        EXPECT_EQ(ReadWholeFile(path), "Port\tPeer\t\r\n1\tcore\t\r\n2\tedge\t\r\n");
        EXPECT_EQ(told, std::vector<std::string>{host_.LoadText(33265)});

        // Cancelled with a name typed: no file, no notice.
        told.clear();
        const std::string cancelled = folder.File("cancelled-" + language + ".txt");
        Export({[&](CFileDialog& dialog) {
            dialog.SetDlgItemText(CFileDialog::kNameEdit, cancelled.c_str());
            ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_FALSE(std::filesystem::exists(cancelled));
        EXPECT_TRUE(told.empty());
    }
    std::filesystem::current_path(working);
    SetTextFileExportHooks(before);
}

}  // namespace
