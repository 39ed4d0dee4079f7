/*
 * Lets the user pick a folder in a modal dialog built in memory, and answers the shell calls that
 * open it and read its result. ShowFolder is the centre: opening the dialog, the Up button and a
 * double click lead there, and it keeps m_folder, m_listed and the list box in step. OnOK turns
 * the typed name, the selected row or the shown folder into m_chosen. SHBrowseForFolderA then
 * hands that path out as a heap string behind an LPITEMIDLIST, which SHGetPathFromIDListA reads
 * and CoTaskMemFree releases.
 */
#include "platform/folder_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/dialog_manager.h"
#include "platform/edit.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "platform/win_app.h"

namespace {

LRESULT FolderItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(::GetDlgItem(dialog, id), message, wParam, lParam);
}

struct FolderDialogWords {
    const char* caption;
    const char* ok;
    const char* cancel;
    const char* up;
    const char* folder;
    const char* missing;
};

// Both tables hold UTF-8 and live for the whole run, so the returned reference stays valid. Thread
// locale 2052 selects the Chinese one and any other value falls back to English.
const FolderDialogWords& FolderWords() {
    static const FolderDialogWords english{
        "Browse for folder", "OK", "Cancel", "Up", "Folder:", "\nThe folder does not exist."};
    static const FolderDialogWords chinese{
        "\xe6\xb5\x8f\xe8\xa7\x88\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9",
        "\xe7\xa1\xae\xe5\xae\x9a",
        "\xe5\x8f\x96\xe6\xb6\x88",
        "\xe5\x90\x91\xe4\xb8\x8a",
        "\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9\xef\xbc\x9a",
        "\n\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9\xe4\xb8\x8d\xe5\xad\x98\xe5\x9c\xa8\xe3\x80\x82"};
    return GetThreadLocale() == 2052 ? chinese : english;
}

std::string FolderShown(const char* utf8) { return tarvex::from_utf8(utf8); }

tarvex::res::DialogItem FolderItem(const char* cls, int id, const std::string& text, DWORD style,
                                   short x, short y, short cx, short cy) {
    tarvex::res::DialogItem item;
    item.class_name = cls;
    item.id = id;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// Positions are in dialog units. The list ends at 38 + 132 = 170 and the buttons start at 199,
// which leaves the gap where the optional edit box sits at 178 to 191.
tarvex::res::DialogTemplate FolderDialogTemplate(const std::string& instruction, bool editBox) {
    const FolderDialogWords& words = FolderWords();
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.cx = 240;
    t.cy = 220;
    t.caption = FolderShown(words.caption);
    t.has_font = true;
    t.point_size = 9;
    t.face = "Tahoma";
    t.items = {
        FolderItem("Static", CFolderDialog::kInstruction, instruction, SS_LEFT, 7, 7, 226, 10),
        FolderItem("Static", CFolderDialog::kFolderText, "", SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS, 7,
                   22, 186, 10),
        FolderItem("Button", CFolderDialog::kUpButton, FolderShown(words.up),
                   BS_PUSHBUTTON | WS_TABSTOP, 198, 19, 35, 14),
        FolderItem("ListBox", CFolderDialog::kFolderList, "",
                   LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 38,
                   226, 132),
        FolderItem("Button", IDOK, FolderShown(words.ok), BS_DEFPUSHBUTTON | WS_TABSTOP, 128, 199,
                   50, 14),
        FolderItem("Button", IDCANCEL, FolderShown(words.cancel), BS_PUSHBUTTON | WS_TABSTOP, 183,
                   199, 50, 14),
    };
    if (editBox)
        t.items.push_back(FolderItem("Edit", CFolderDialog::kNameEdit, "",
                                     ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 178, 226, 13));
    return t;
}

// "/a/b" gives "/a", "/a" gives "/", and "/" gives itself, so going up from the root just lists
// the root again. A path without a slash gives an empty string, which OnUp takes as nowhere to go.
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFolderDialog, CDialog)
ON_BN_CLICKED(CFolderDialog::kUpButton, OnUp)
ON_LBN_DBLCLK(CFolderDialog::kFolderList, OnListDoubleClick)
END_MESSAGE_MAP()

CFolderDialog::CFolderDialog(const char* instruction, bool editBox, CWnd* parent)
    : m_instruction(instruction != nullptr ? instruction : ""), m_bEditBox(editBox) {
    m_pParentWnd = parent;
}

INT_PTR CFolderDialog::DoModal() {
    tarvex::controls::EnsureControlsRegistered();
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
    }
    // The resolved owner stands in for m_pParentWnd only while the window is created. It is put
    // back before the result is tested, so a failed creation leaves the member as it was too.
    CWnd* saved = m_pParentWnd;
    m_pParentWnd = owner != nullptr ? CWnd::FromHandle(owner) : nullptr;
    const BOOL created = CreateIndirect(FolderDialogTemplate(m_instruction, m_bEditBox));
    m_pParentWnd = saved;
    if (!created) return -1;
    HWND dialog = m_hWnd;
    // Each message is offered to the window it is for and then to its parents, up to the dialog
    // itself. The first PreTranslateMessage that returns true ends the walk and marks the message
    // as handled.
    return tarvex::user::RunModalDialog(dialog, owner, [dialog](MSG& msg) {
        for (HWND h = msg.hwnd; h != nullptr; h = ::GetParent(h)) {
            if (CWnd* w = CWnd::FromHandlePermanent(h))
                if (w->PreTranslateMessage(&msg)) return true;
            if (h == dialog) break;
        }
        return false;
    });
}

BOOL CFolderDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    ShowFolder(error ? std::string("/") : current.string());
    return TRUE;
}

// Row i of the list box must stay m_listed[i], because the other handlers turn a row back into a
// name by index. The box has no LBS_SORT style, so the rows keep the order in which they are added
// here.
void CFolderDialog::ShowFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    m_folder = error ? folder : path.string();
    SetDlgItemText(kFolderText, m_folder.c_str());
    m_listed.clear();
    // A folder that cannot be opened yields an empty list but still becomes the current one. An
    // error part of the way through ends the loop and keeps the names found so far.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A separate error code keeps one entry that cannot be examined from ending the whole
        // listing; that entry is just left out.
        std::error_code kindError;
        if (!name.empty() && name[0] != '.' && it->is_directory(kindError))
            m_listed.push_back(name);
    }
    std::sort(m_listed.begin(), m_listed.end());
    FolderItemMessage(m_hWnd, kFolderList, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : m_listed) {
        // The brackets are for display only, which is why paths are built from m_listed and not
        // from the row's text.
        const std::string shown = "[" + name + "]";
        FolderItemMessage(m_hWnd, kFolderList, LB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(shown.c_str()));
    }
}

void CFolderDialog::OnUp() {
    const std::string parent = ParentOf(m_folder);
    if (!parent.empty()) ShowFolder(parent);
}

void CFolderDialog::OnListDoubleClick() {
    // With no selection the list box returns -1, which becomes the largest size_t and so fails the
    // range test below.
    const auto row =
        static_cast<std::size_t>(FolderItemMessage(m_hWnd, kFolderList, LB_GETCURSEL, 0, 0));
    if (row < m_listed.size())
        ShowFolder((std::filesystem::path(m_folder) / m_listed[row]).string());
}

// A typed name wins over a selected row, and a row wins over the folder on show. With "/a" shown,
// typing "b" gives "/a/b", while typing "/c" is taken as an absolute path.
void CFolderDialog::OnOK() {
    std::string chosen = m_folder;
    CString typed;
    if (m_bEditBox) GetDlgItemText(kNameEdit, typed);
    const std::string name = typed.GetString();
    const auto row =
        static_cast<std::size_t>(FolderItemMessage(m_hWnd, kFolderList, LB_GETCURSEL, 0, 0));
    if (!name.empty()) {
        chosen = name[0] == '/' ? name : (std::filesystem::path(m_folder) / name).string();
    } else if (row < m_listed.size()) {
        chosen = (std::filesystem::path(m_folder) / m_listed[row]).string();
    }
    std::error_code error;
    // A missing path, a plain file and a failed lookup all end in the same message. Returning
    // without EndDialog keeps the dialog open for another try.
    if (!std::filesystem::is_directory(chosen, error)) {
        const FolderDialogWords& words = FolderWords();
        ::MessageBox(m_hWnd, (chosen + FolderShown(words.missing)).c_str(),
                     FolderShown(words.caption).c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    const std::filesystem::path path = std::filesystem::weakly_canonical(chosen, error);
    m_chosen = error ? chosen : path.string();
    EndDialog(IDOK);
}

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info) {
    if (info == nullptr) return nullptr;
    CFolderDialog dialog(info->lpszTitle, (info->ulFlags & BIF_EDITBOX) != 0,
                         info->hwndOwner != nullptr ? CWnd::FromHandle(info->hwndOwner) : nullptr);
    if (dialog.DoModal() != IDOK) return nullptr;
    const std::string& chosen = dialog.GetChosenFolder();
    if (info->pszDisplayName != nullptr) {
        // "/a/b" shows as "b". For the root nothing follows the slash, so the whole path is used
        // instead. The name is cut to MAX_PATH - 1 bytes to leave room for the terminator.
        const std::size_t slash = chosen.rfind('/');
        std::string own = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
        if (own.empty()) own = chosen;
        const std::size_t n = std::min<std::size_t>(own.size(), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, own.c_str(), n);
        info->pszDisplayName[n] = '\0';
    }
    // The result is a zero-terminated path and not a real item list, so it fits only the two
    // functions below. The caller owns it and releases it with CoTaskMemFree.
    auto* copy = static_cast<char*>(std::malloc(chosen.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, chosen.c_str(), chosen.size() + 1);
    return reinterpret_cast<LPITEMIDLIST>(copy);
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) {
    if (list == nullptr || path == nullptr) return FALSE;
    const char* text = reinterpret_cast<const char*>(list);
    const std::size_t size = std::strlen(text);
    // The caller's buffer is taken to hold MAX_PATH bytes. A longer path is refused whole, with
    // the buffer untouched, and not cut short.
    if (size + 1 > MAX_PATH) return FALSE;
    std::memcpy(path, text, size + 1);
    return TRUE;
}

void CoTaskMemFree(void* memory) { std::free(memory); }
