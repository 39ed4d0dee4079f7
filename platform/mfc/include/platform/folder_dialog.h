// The folder chooser: the operator picks a folder in a window of our own (the instruction text,
// the folder shown, its subfolders, an Up button and, with BIF_EDITBOX, a box to type a folder
// in), run modally over the owner. SHBrowseForFolderA answers the chosen folder as an item list
// (an allocated copy of its path, freed with CoTaskMemFree) or null on Cancel;
// SHGetPathFromIDListA copies the path out (MAX_PATH bytes at most).
//
// The window starts in the current folder. A double click opens a listed folder; OK takes the
// typed folder (absolute, or below the folder shown) when the box holds one, else the selected
// listed folder, else the folder shown. A typed folder that does not exist is told and the window
// stays. The callback (lpfn) and the root (pidlRoot) are kept and not used. Texts follow the
// calling thread's language. One thread: the user-interface thread of the owner.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/win_types.h"

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_VALIDATE = 0x0020;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFOA {
    HWND hwndOwner = nullptr;
    LPCITEMIDLIST pidlRoot = nullptr;
    LPSTR pszDisplayName = nullptr;  // out: the chosen folder's own name (MAX_PATH bytes)
    LPCSTR lpszTitle = nullptr;      // the instruction above the listing
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};
using BROWSEINFO = BROWSEINFOA;

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path);
void CoTaskMemFree(void* memory);
inline LPITEMIDLIST SHBrowseForFolder(BROWSEINFOA* info) { return SHBrowseForFolderA(info); }
inline BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path) {
    return SHGetPathFromIDListA(list, path);
}

// The window of SHBrowseForFolderA.
class CFolderDialog : public CDialog {
public:
    static constexpr int kInstruction = 1101;
    static constexpr int kFolderText = 1102;
    static constexpr int kUpButton = 1103;
    static constexpr int kFolderList = 1104;
    static constexpr int kNameEdit = 1105;

    CFolderDialog(const char* instruction, bool editBox, CWnd* parent = nullptr);
    INT_PTR DoModal() override;

    void ShowFolder(const std::string& folder);
    const std::string& ShownFolder() const { return m_folder; }
    const std::vector<std::string>& ListedFolders() const { return m_listed; }
    // The answer after IDOK.
    const std::string& GetChosenFolder() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUp();
    void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    std::string m_instruction;
    bool m_bEditBox;
    std::string m_folder;
    std::vector<std::string> m_listed;
    std::string m_chosen;
};
