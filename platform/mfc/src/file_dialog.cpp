/*
 * Runs a modal open/save window built from an in-memory template and leaves the answer in the
 * buffers m_ofn points at. DoModal() creates the window, OnInitDialog() picks type, patterns and
 * folder, and list events and typed text then meet in the name edit, which OnOK() reads. OnOK()
 * has the text judged by ResolveChoice(), lets Confirm() talk to the user, and stores the result
 * through Answer() or AnswerMany(). The handlers share m_folder, m_patterns and the two row
 * vectors, which Refill() rebuilds together. The path getters read m_ofn afterwards, so they need
 * an answered dialog.
 */
#include "platform/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/dialog_manager.h"
#include "platform/edit.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/threads.h"

namespace {

using tarvex::file_dialog::Choice;
using tarvex::file_dialog::ChoiceResult;

// SendMessage() returns after the control has handled the message, so callers may pass pointers to
// local strings and vectors.
LRESULT ItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(::GetDlgItem(dialog, id), message, wParam, lParam);
}

// Texts of the window are in the process code page.
std::string Shown(const char* utf8) { return tarvex::from_utf8(utf8); }

// The window's own words in the thread's language.
struct FileDialogWords {
    // Both tables in Words() fill these fields by position, so a field added or moved here must be
    // added or moved in both.
    const char* open;
    const char* save;
    const char* cancel;
    const char* folder;
    const char* name;
    const char* type;
    const char* up;
    const char* missingFile;  // the path, then the reason
    const char* missingFolder;
    // Appended straight to the path like the two texts above, so it brings its own leading space.
    const char* replace;
    const char* allFiles;
};

// The tables are static, so the returned reference stays valid. Their bytes are UTF-8 and must
// pass through Shown() before they reach a control or message box.
const FileDialogWords& Words() {
    static const FileDialogWords english{
        "Open",
        "Save",
        "Cancel",
        "Look in:",
        "File name:",
        "Files of type:",
        "Up",
        "\nFile not found.\nCheck the file name and try again.",
        "\nThe folder does not exist.\nCheck the path and try again.",
        " already exists.\nDo you want to replace it?",
        "All files (*.*)"};
    static const FileDialogWords chinese{
        "\xe6\x89\x93\xe5\xbc\x80",
        "\xe4\xbf\x9d\xe5\xad\x98",
        "\xe5\x8f\x96\xe6\xb6\x88",
        "\xe6\x9f\xa5\xe6\x89\xbe\xe8\x8c\x83\xe5\x9b\xb4\xef\xbc\x9a",
        "\xe6\x96\x87\xe4\xbb\xb6\xe5\x90\x8d\xef\xbc\x9a",
        "\xe6\x96\x87\xe4\xbb\xb6\xe7\xb1\xbb\xe5\x9e\x8b\xef\xbc\x9a",
        "\xe5\x90\x91\xe4\xb8\x8a",
        "\n\xe6\x89\xbe\xe4\xb8\x8d\xe5\x88\xb0\xe6\x96\x87\xe4\xbb\xb6\xe3\x80\x82\n\xe8\xaf\xb7"
        "\xe6\xa3\x80\xe6\x9f\xa5\xe6\x96\x87\xe4\xbb\xb6\xe5\x90\x8d\xe5\x90\x8e\xe9\x87\x8d\xe8"
        "\xaf\x95\xe3\x80\x82",
        "\n\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9\xe4\xb8\x8d\xe5\xad\x98\xe5\x9c\xa8\xe3\x80\x82\n"
        "\xe8\xaf\xb7\xe6\xa3\x80\xe6\x9f\xa5\xe8\xb7\xaf\xe5\xbe\x84\xe5\x90\x8e\xe9\x87\x8d\xe8"
        "\xaf\x95\xe3\x80\x82",
        " \xe5\xb7\xb2\xe5\xad\x98\xe5\x9c\xa8\xe3\x80\x82\n\xe8\xa6\x81\xe6\x9b\xbf\xe6\x8d\xa2"
        "\xe5\xae\x83\xe5\x90\x97\xef\xbc\x9f",
        "\xe6\x89\x80\xe6\x9c\x89\xe6\x96\x87\xe4\xbb\xb6 (*.*)"};
    // Asked on each call, so a later window follows a change of the thread's locale; any locale
    // other than 2052 gets English.
    return GetThreadLocale() == 2052 ? chinese : english;
}

tarvex::res::DialogItem Item(const char* cls, int id, const std::string& text, DWORD style, short x,
                             short y, short cx, short cy) {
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

// The argument many must agree with MultiSelect(): OnListChange() asks for the selection with
// messages that suit an extended-selection list only when MultiSelect() is true. The list has no
// LBS_SORT, because row numbers must match the order in which Refill() adds names.
tarvex::res::DialogTemplate FileDialogTemplate(bool open, const char* title, bool many) {
    const FileDialogWords& words = Words();
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.cx = 300;
    t.cy = 200;
    // A caller's title is used as it stands; the built-in words alone are converted from UTF-8.
    t.caption = title != nullptr && *title != '\0' ? std::string(title)
                                                   : Shown(open ? words.open : words.save);
    t.has_font = true;
    t.point_size = 9;
    t.face = "Tahoma";
    t.items = {
        Item("Static", CFileDialog::kFolderLabel, Shown(words.folder), SS_LEFT, 7, 9, 56, 10),
        Item("Static", CFileDialog::kFolderText, "", SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS, 64, 9,
             190, 10),
        Item("Button", CFileDialog::kUpButton, Shown(words.up), BS_PUSHBUTTON | WS_TABSTOP, 258, 6,
             35, 14),
        Item("ListBox", CFileDialog::kFileList, "",
             LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
                 (many ? LBS_EXTENDEDSEL : 0),
             7, 24, 286, 118),
        Item("Static", CFileDialog::kNameLabel, Shown(words.name), SS_LEFT, 7, 152, 56, 10),
        Item("Edit", CFileDialog::kNameEdit, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 64, 150,
             172, 13),
        Item("Static", CFileDialog::kTypeLabel, Shown(words.type), SS_LEFT, 7, 172, 56, 10),
        Item("ComboBox", CFileDialog::kTypeCombo, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
             64, 170, 172, 80),
        Item("Button", IDOK, Shown(open ? words.open : words.save), BS_DEFPUSHBUTTON | WS_TABSTOP,
             243, 149, 50, 14),
        Item("Button", IDCANCEL, Shown(words.cancel), BS_PUSHBUTTON | WS_TABSTOP, 243, 169, 50, 14),
    };
    return t;
}

// Works on the text alone: "/a/b.txt" gives "/a", "/b.txt" gives "/", and "b.txt" gives an empty
// string. The root is its own folder, since "/" gives "/" again.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The error_code form keeps a removed or unreadable working directory from throwing; the root then
// stands in for it.
std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

}  // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
ON_BN_CLICKED(kUpButton, OnUp)
ON_LBN_SELCHANGE(kFileList, OnListChange)
ON_LBN_DBLCLK(kFileList, OnListDoubleClick)
ON_CBN_SELCHANGE(kTypeCombo, OnTypeChange)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
    m_pParentWnd = pParentWnd;
    if (lpszDefExt != nullptr) m_defaultExtension = lpszDefExt;
    // Copies at most one byte less than the buffer holds, so a longer initial name is cut.
    if (lpszFileName != nullptr) std::strncpy(m_szFileName, lpszFileName, sizeof(m_szFileName) - 1);
    if (lpszFilter != nullptr) m_filter = tarvex::file_dialog::FilterFromBars(lpszFilter);
    m_ofn.Flags = dwFlags;
    // From here m_ofn points into this object's own buffers and strings. Changing m_filter or
    // m_defaultExtension later could leave these pointers stale unless they are set again.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    // The filter holds embedded NULs and is read up to its double NUL. A null pointer makes
    // OnInitDialog() fall back to the all-files type.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
}

// Gives -1 when there is no answer buffer, when the window can't be created, or when the answer
// didn't fit; otherwise the code passed to EndDialog(). The owner is hwndOwner first, then the
// parent window, then the main window.
INT_PTR CFileDialog::DoModal() {
    if (m_ofn.lpstrFile == nullptr || m_ofn.nMaxFile == 0) return -1;
    HWND owner = m_ofn.hwndOwner;
    if (owner == nullptr && m_pParentWnd != nullptr) owner = m_pParentWnd->m_hWnd;
    if (owner == nullptr) {
        if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
    }
    // The member holds the resolved owner only while the window is created. It is put back before
    // the failure check, so a failed creation restores it too.
    CWnd* saved = m_pParentWnd;
    m_pParentWnd = owner != nullptr ? CWnd::FromHandle(owner) : nullptr;
    const BOOL created = CreateIndirect(
        FileDialogTemplate(m_bOpenFileDialog != FALSE, m_ofn.lpstrTitle, MultiSelect()));
    m_pParentWnd = saved;
    if (!created) return -1;
    HWND dialog = m_hWnd;
    // Cleared for each run, or one answer that was too long would turn later runs of the same
    // object into -1.
    m_tooSmall = false;
    // Offers each message to the windows from its target up to the dialog, and the first that
    // translates it consumes it. Handles without a permanent CWnd are passed over.
    const INT_PTR result = tarvex::user::RunModalDialog(dialog, owner, [dialog](MSG& msg) {
        for (HWND h = msg.hwnd; h != nullptr; h = ::GetParent(h)) {
            if (CWnd* w = CWnd::FromHandlePermanent(h))
                if (w->PreTranslateMessage(&msg)) return true;
            // Stops at the dialog because GetParent() of a popup can return its owner, whose own
            // translation must not see the dialog's keys.
            if (h == dialog) break;
        }
        return false;
    });
    // An answer that doesn't fit closes the window with IDCANCEL; the flag tells that apart from a
    // real cancel.
    return m_tooSmall ? -1 : result;
}

// Patterns must be settled before ShowFolder(), since that fills the list by them. The combo is
// filled from m_types in order, so its row numbers index that vector.
BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_types = tarvex::file_dialog::ParseFilter(m_ofn.lpstrFilter);
    // Guarantees at least one type, which makes the index lookups below valid.
    if (m_types.empty()) m_types.push_back({Shown(Words().allFiles), {"*"}});
    // nFilterIndex counts from 1, while the combo and m_types count from 0. With three types, 0 or
    // 5 becomes 1 and so selects row 0.
    if (m_ofn.nFilterIndex == 0 || m_ofn.nFilterIndex > m_types.size()) m_ofn.nFilterIndex = 1;
    for (const auto& type : m_types)
        ItemMessage(m_hWnd, kTypeCombo, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(type.text.c_str()));
    ItemMessage(m_hWnd, kTypeCombo, CB_SETCURSEL, m_ofn.nFilterIndex - 1, 0);
    m_patterns = m_types[m_ofn.nFilterIndex - 1].patterns;

    // The initial name: a pattern lists by it; a path with a folder opens in that folder.
    std::string initial = m_ofn.lpstrFile;
    // A given initial directory wins over the folder contained in the initial name.
    std::string folder = m_ofn.lpstrInitialDir != nullptr && *m_ofn.lpstrInitialDir != '\0'
                             ? m_ofn.lpstrInitialDir
                             : std::string();
    if (tarvex::file_dialog::HasWildcards(initial)) {
        // Replaces the selected type's patterns until another type is chosen or another pattern is
        // typed.
        m_patterns = tarvex::file_dialog::SplitPatterns(initial);
    } else if (initial.find('/') != std::string::npos) {
        // With no initial directory, "/home/a/x.txt" opens "/home/a" and leaves "x.txt" in the
        // edit.
        if (folder.empty()) folder = FolderOf(initial);
        initial = initial.substr(initial.rfind('/') + 1);
    }
    std::error_code error;
    // An empty, missing or unreadable folder, or a path to a plain file, falls back to the working
    // directory.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) folder = CurrentFolder();
    SetDlgItemText(kNameEdit, initial.c_str());
    ShowFolder(folder);
    GotoDlgCtrl(GetDlgItem(kNameEdit));
    // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

// Resolving dots and links first lets OnUp() find the parent by cutting the text. If resolving
// fails, the folder is kept as given.
void CFileDialog::ShowFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    m_folder = error ? folder : path.string();
    SetDlgItemText(kFolderText, m_folder.c_str());
    Refill();
}

// Rebuilds the list so that row i, m_listed[i] and m_listedFolder[i] describe the same entry. The
// selection handlers depend on this, so the three must change together.
void CFileDialog::Refill() {
    std::vector<std::string> folders, files;
    std::error_code error;
    // An error ends the walk without throwing: a folder that can't be opened shows an empty list,
    // and one that fails midway shows what was read so far.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from the loop's error, so one entry whose kind can't be read doesn't end the
        // listing; it is then treated as a file.
        std::error_code kindError;
        if (it->is_directory(kindError))
            folders.push_back(name);
        else if (tarvex::file_dialog::MatchesAny(name, m_patterns))
            files.push_back(name);
    }
    // Compares bytes, so "B" comes before "a". Folders are sorted apart because they are listed
    // ahead of the files.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    m_listed.clear();
    m_listedFolder.clear();
    ItemMessage(m_hWnd, kFileList, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : folders) {
        // The brackets are for display only; m_listed keeps the bare name, which is what gets
        // joined to the folder.
        const std::string shown = "[" + name + "]";
        ItemMessage(m_hWnd, kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        m_listed.push_back(name);
        m_listedFolder.push_back(true);
    }
    for (const std::string& name : files) {
        ItemMessage(m_hWnd, kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        m_listed.push_back(name);
        m_listedFolder.push_back(false);
    }
}

void CFileDialog::OnUp() {
    const std::string parent = FolderOf(m_folder);
    // At the root the parent is "/" again, so the button simply lists the root anew.
    if (!parent.empty()) ShowFolder(parent);
}

// The flag counts only for opening; a save dialog stays single even when the caller sets it.
bool CFileDialog::MultiSelect() const {
    return m_bOpenFileDialog != FALSE && (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
}

void CFileDialog::OnListChange() {
    if (MultiSelect()) {
        // The selected files, quoted when more than one.
        const auto count = static_cast<int>(ItemMessage(m_hWnd, kFileList, LB_GETSELCOUNT, 0, 0));
        // LB_GETSELCOUNT can return a negative error value, which must not become a huge vector
        // size.
        std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)));
        if (count > 0)
            ItemMessage(m_hWnd, kFileList, LB_GETSELITEMS, static_cast<WPARAM>(count),
                        reinterpret_cast<LPARAM>(rows.data()));
        std::vector<std::string> names;
        for (int row : rows)
            if (static_cast<std::size_t>(row) < m_listed.size() &&
                !m_listedFolder[static_cast<std::size_t>(row)])
                names.push_back(m_listed[static_cast<std::size_t>(row)]);
        // When only folders are selected, the edit keeps its text, so a typed name isn't lost.
        if (names.empty()) return;
        std::string text = names.size() == 1 ? names[0] : std::string();
        // Choosing a.txt and b.txt gives "a.txt" "b.txt", the form QuotedNames() takes apart
        // again.
        if (names.size() > 1)
            for (const std::string& name : names)
                text += (text.empty() ? "\"" : " \"") + name + "\"";
        SetDlgItemText(kNameEdit, text.c_str());
        return;
    }
    // With no row selected the result is -1, which becomes the largest size_t and fails the bound
    // check below.
    const auto index = static_cast<std::size_t>(ItemMessage(m_hWnd, kFileList, LB_GETCURSEL, 0, 0));
    if (index < m_listed.size() && !m_listedFolder[index])
        SetDlgItemText(kNameEdit, m_listed[index].c_str());
}

// Text without a quote is one name, inner spaces included. Once there is a quote, only the quoted
// parts count: "a b.txt" x "c.txt" gives a b.txt and c.txt. Empty pairs are skipped, and an
// unclosed quote ends the search.
std::vector<std::string> CFileDialog::QuotedNames(const std::string& typed) {
    std::vector<std::string> names;
    if (typed.find('"') == std::string::npos) {
        if (!typed.empty()) names.push_back(typed);
        return names;
    }
    for (std::size_t open = typed.find('"'); open != std::string::npos;) {
        const std::size_t close = typed.find('"', open + 1);
        if (close == std::string::npos) break;
        if (close > open + 1) names.push_back(typed.substr(open + 1, close - open - 1));
        open = typed.find('"', close + 1);
    }
    return names;
}

// A folder is opened in place. A file is put in the edit and taken through OnOK(), so it meets the
// same checks as a typed name.
void CFileDialog::OnListDoubleClick() {
    const auto index = static_cast<std::size_t>(ItemMessage(m_hWnd, kFileList, LB_GETCURSEL, 0, 0));
    if (index >= m_listed.size()) return;
    if (m_listedFolder[index]) {
        ShowFolder((std::filesystem::path(m_folder) / m_listed[index]).string());
        return;
    }
    SetDlgItemText(kNameEdit, m_listed[index].c_str());
    OnOK();
}

void CFileDialog::OnTypeChange() {
    const LRESULT index = ItemMessage(m_hWnd, kTypeCombo, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= m_types.size()) return;
    // Written back at once, so the caller finds the last chosen type here after the window closes.
    m_ofn.nFilterIndex = static_cast<DWORD>(index) + 1;
    m_patterns = m_types[static_cast<std::size_t>(index)].patterns;
    Refill();
}

// Returns true when the path may be answered. A missing file or folder is reported and refused,
// and replacing needs a Yes. The callers deal with empty text, patterns and folders themselves, so
// those never count as consent.
bool CFileDialog::Confirm(const ChoiceResult& result) {
    const FileDialogWords& words = Words();
    const std::string caption = m_ofn.lpstrTitle != nullptr && *m_ofn.lpstrTitle != '\0'
                                    ? m_ofn.lpstrTitle
                                    : Shown(m_bOpenFileDialog ? words.open : words.save);
    switch (result.choice) {
        case Choice::kMissingFile:
            ::MessageBox(m_hWnd, (result.path + Shown(words.missingFile)).c_str(), caption.c_str(),
                         MB_OK | MB_ICONWARNING);
            return false;
        case Choice::kMissingFolder:
            ::MessageBox(m_hWnd, (result.path + Shown(words.missingFolder)).c_str(),
                         caption.c_str(), MB_OK | MB_ICONWARNING);
            return false;
        case Choice::kAskReplace:
            return ::MessageBox(m_hWnd, (result.path + Shown(words.replace)).c_str(),
                                caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
        case Choice::kAccept:
            return true;
        default:
            return false;
    }
}

// Checks the size before writing, so a path that doesn't fit leaves the caller's buffer as it was.
// "/a/b" needs 5 bytes, or 6 when several files may be chosen.
bool CFileDialog::Answer(const std::string& path) {
    // A multiple choice ends its answer with a second NUL.
    const std::size_t room = path.size() + (MultiSelect() ? 2 : 1);
    if (room > m_ofn.nMaxFile) {
        m_tooSmall = true;
        return false;
    }
    std::memcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
    if (MultiSelect()) m_ofn.lpstrFile[path.size() + 1] = '\0';
    // Must come before the title is cut out below, which starts at the new nFileOffset.
    tarvex::file_dialog::PathOffsets(path, m_ofn.nFileOffset, m_ofn.nFileExtension);
    if (m_ofn.lpstrFileTitle != nullptr && m_ofn.nMaxFileTitle > 0) {
        const std::string title = path.substr(m_ofn.nFileOffset);
        // Unlike the path, a title that is too long is shortened to fit, with one byte kept for
        // the NUL.
        const std::size_t n = std::min<std::size_t>(title.size(), m_ofn.nMaxFileTitle - 1);
        std::memcpy(m_ofn.lpstrFileTitle, title.c_str(), n);
        m_ofn.lpstrFileTitle[n] = '\0';
    }
    return true;
}

// The window closes only through EndDialog(), so each plain return leaves it open for another try.
// Two or more quoted names take the first branch; all else is judged as one text.
void CFileDialog::OnOK() {
    CString typed;
    GetDlgItemText(kNameEdit, typed);
    const std::vector<std::string> many =
        MultiSelect() ? QuotedNames(typed.GetString()) : std::vector<std::string>();
    if (many.size() > 1) {
        // Every named file must pass the checks before any is answered.
        std::vector<std::string> paths;
        for (const std::string& name : many) {
            // The save argument is false because several names are possible only when opening.
            const ChoiceResult one = tarvex::file_dialog::ResolveChoice(
                m_folder, name, false, m_ofn.Flags, m_ofn.lpstrDefExt);
            if (one.choice == Choice::kNothing || one.choice == Choice::kPattern ||
                one.choice == Choice::kFolder)
                return;
            if (!Confirm(one)) return;
            paths.push_back(one.path);
        }
        EndDialog(AnswerMany(paths) ? IDOK : IDCANCEL);
        return;
    }
    const ChoiceResult result = tarvex::file_dialog::ResolveChoice(
        m_folder, typed.GetString(), m_bOpenFileDialog == FALSE, m_ofn.Flags, m_ofn.lpstrDefExt);
    switch (result.choice) {
        case Choice::kNothing:
            return;
        case Choice::kPattern:
            // The typed pattern filters the current folder, while the type combo and nFilterIndex
            // stay as they were.
            m_patterns = result.patterns;
            Refill();
            return;
        case Choice::kFolder:
            // Without clearing, a second OK after typing "sub" would look for "sub" again inside
            // the folder just opened.
            SetDlgItemText(kNameEdit, "");
            ShowFolder(result.path);
            return;
        default:
            break;
    }
    if (!Confirm(result)) return;
    if (!Answer(result.path)) {
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}

bool CFileDialog::AnswerMany(const std::vector<std::string>& paths) {
    const std::string folder = FolderOf(paths.front());
    std::string answer = folder;
    answer += '\0';
    for (const std::string& path : paths) {
        if (FolderOf(path) != folder) return false;
        // The root already ends in the slash, so one byte is cut there; for "/a" it is three, the
        // folder and its slash.
        answer += path.substr(folder == "/" ? 1 : folder.size() + 1);
        answer += '\0';
    }
    answer += '\0';
    if (answer.size() > m_ofn.nMaxFile) {
        m_tooSmall = true;
        return false;
    }
    std::memcpy(m_ofn.lpstrFile, answer.data(), answer.size());
    // Points at the first name, just past the folder's NUL: 3 for "/a".
    m_ofn.nFileOffset = static_cast<WORD>(folder.size() + 1);
    m_ofn.nFileExtension = 0;
    return true;
}

// The position is a plain pointer into lpstrFile, so the buffer must stay in place and unchanged
// during the walk. Null means there is nothing to read.
POSITION CFileDialog::GetStartPosition() const {
    if (m_ofn.lpstrFile == nullptr || m_ofn.lpstrFile[0] == '\0') return nullptr;
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

// With /a, x.txt and y.txt stored, the first call returns /a/x.txt and moves pos to y.txt; the
// second returns /a/y.txt and sets pos to null. A null pos gives an empty string.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
    const char* at = reinterpret_cast<const char*>(pos);
    if (at == nullptr) return CString();
    const char* start = m_ofn.lpstrFile;
    // Stops at the first NUL, so it is either the whole single path or the shared folder. The byte
    // after that NUL tells which, but only when MultiSelect() holds, as Answer() writes a second
    // NUL only then.
    const std::string first = start;
    // A single answer: the one full path.
    if (!MultiSelect() || start[first.size() + 1] == '\0') {
        pos = nullptr;
        return CString(first.c_str());
    }
    // The folder first, then the names: the position points at the next name.
    if (at == start) at = start + first.size() + 1;
    const std::string name = at;
    const char* next = at + name.size() + 1;
    // An empty string after this name is the closing NUL of the list.
    pos = *next == '\0' ? nullptr : reinterpret_cast<POSITION>(const_cast<char*>(next));
    const std::string path = first == "/" ? "/" + name : first + "/" + name;
    return CString(path.c_str());
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
    return CString(std::string(m_ofn.lpstrFile).substr(m_ofn.nFileOffset).c_str());
}

// A path without an extension has its offset at the end of the text, which gives an empty string
// here.
CString CFileDialog::GetFileExt() const {
    const std::string path = m_ofn.lpstrFile;
    return CString(m_ofn.nFileExtension < path.size() ? path.substr(m_ofn.nFileExtension).c_str()
                                                      : "");
}

CString CFileDialog::GetFileTitle() const {
    std::string name = std::string(m_ofn.lpstrFile).substr(m_ofn.nFileOffset);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "b.tar.gz" becomes "b.tar".
    if (dot != std::string::npos) name.resize(dot);
    return CString(name.c_str());
}

CString CFileDialog::GetFolderPath() const { return CString(FolderOf(m_ofn.lpstrFile).c_str()); }
