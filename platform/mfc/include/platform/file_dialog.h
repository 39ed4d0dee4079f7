// CFileDialog: the framework's open and save dialog (common_file_dialogs.h tells what the
// window does). The caller gives the kind, the default extension, the initial name, the flags
// and a filter in the "text|patterns|...||" form, may change m_ofn (the initial folder, the
// title) before DoModal, and reads the answer with the getters after IDOK.
#pragma once

#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/common_file_dialogs.h"
#include "platform/dialog.h"
#include "platform/file_dialog_choice.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // Ids of the window's controls.
    static constexpr int kFolderText = 1088;
    static constexpr int kUpButton = 1089;
    static constexpr int kNameLabel = 1090;
    static constexpr int kTypeLabel = 1091;
    static constexpr int kFolderLabel = 1092;
    static constexpr int kFileList = 1120;
    static constexpr int kTypeCombo = 1136;
    static constexpr int kNameEdit = 1152;

    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr,
                         LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK with the answer, IDCANCEL, or -1 when the window could not be made (or the answer
    // did not fit m_ofn's buffer).
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // The chosen files one by one (OFN_ALLOWMULTISELECT): null when there are none; each call
    // gives the next full path and moves the position on, to null after the last.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    // Splits a name box text of quoted names ("a" "b"); a text without quotes is one name.
    static std::vector<std::string> QuotedNames(const std::string& typed);

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;

    // The folder shown and its listed entries (folders first, then the files of the type).
    const std::string& ShownFolder() const { return m_folder; }
    const std::vector<std::string>& ListedNames() const { return m_listed; }
    // After DoModal answered -1: the window was made but the answer did not fit m_ofn.lpstrFile.
    bool AnswerDidNotFit() const { return m_tooSmall; }
    // Shows another folder (what a double click on a listed folder does).
    void ShowFolder(const std::string& folder);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUp();
    void OnListChange();
    void OnListDoubleClick();
    void OnTypeChange();
    DECLARE_MESSAGE_MAP()

private:
    void Refill();
    bool Answer(const std::string& path);
    bool AnswerMany(const std::vector<std::string>& paths);
    bool MultiSelect() const;
    bool Confirm(const tarvex::file_dialog::ChoiceResult& result);

    char m_szFileName[4096] = {};
    char m_szFileTitle[512] = {};
    std::string m_filter;
    std::string m_defaultExtension;
    std::vector<tarvex::file_dialog::FileType> m_types;
    std::vector<std::string> m_patterns;
    std::string m_folder;
    std::vector<std::string> m_listed;
    std::vector<bool> m_listedFolder;
    bool m_tooSmall = false;
};
