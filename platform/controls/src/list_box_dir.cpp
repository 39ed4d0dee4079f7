// Folder listings: LB_DIR fills a list box with a folder's entries; DlgDirList and
// DlgDirListComboBox refill a dialog's list or combo box (and its path label) from a path,
// DlgDirSelectEx and DlgDirSelectComboBoxEx read the chosen entry back.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "list_box.h"
#include "list_box_state.h"
#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

// '*' any run of characters, '?' one character; "*.*" matches every name, also one without a dot.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    // Needs its own test, since the loop below would insist on a literal dot.
    if (pattern == "*.*") return true;
    // star remembers the last '*' seen, and resume the place in the name up to which that '*' has
    // matched so far.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The '*' first matches nothing; the branch below widens it when the rest does not
            // fit.
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Goes back to just after the '*' and lets it take one more character. For "*.txt" and
            // "a.b.txt", the first dot fits but 'b' does not match 't', so the '*' grows until it
            // covers "a.b". Only the last '*' ever needs retrying.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// LB_DIR: adds the folder's entries matching the pattern. Without DDL_EXCLUSIVE files come with
// whatever else is asked for; with it only the kinds named. Sub-folders ("[name]", whatever the
// pattern) and "[..]" come with DDL_DIRECTORY. Returns the index of the last entry added, LB_ERR
// for a missing folder or nothing added.
LRESULT ListFolder(ListBox* lb, UINT attributes, const char* wildcard) {
    namespace fs = std::filesystem;
    // Null is an error, while an empty text is read as "*" below.
    if (!wildcard) return LB_ERR;
    std::error_code ec;
    fs::path path = *wildcard ? fs::path(wildcard) : fs::path("*");
    fs::path folder;
    std::string pattern;
    if (fs::is_directory(path, ec)) {
        folder = path;
        pattern = "*";
    } else {
        folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        pattern = path.filename().string();
        if (pattern.empty()) pattern = "*";
    }
    fs::path absolute = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || !fs::is_directory(absolute, ec)) return LB_ERR;

    bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    bool hidden = (attributes & DDL_HIDDEN) != 0;
    std::vector<std::string> files, folders;
    fs::directory_iterator it(absolute, fs::directory_options::skip_permission_denied, ec);
    if (ec) return LB_ERR;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        bool dot = !name.empty() && name.front() == '.';
        // Names with a leading dot count as hidden, folders included.
        if (dot && !hidden) continue;
        // A separate error code keeps one unreadable entry from ending the listing; such an entry
        // is treated as a file.
        std::error_code statError;
        if (entry.is_directory(statError)) {
            if (attributes & DDL_DIRECTORY) folders.push_back("[" + name + "]");
            continue;
        }
        if (!MatchesPattern(pattern, name)) continue;
        // Asks whether this process may write the file, so the same file can count as read-only
        // for one user and as an archive file for another.
        bool readOnly = access(entry.path().c_str(), W_OK) != 0;
        bool wanted;
        if (!exclusive)
            wanted = true;
        else
            wanted = (dot && hidden) || ((attributes & DDL_READONLY) && readOnly) ||
                     ((attributes & DDL_ARCHIVE) && !readOnly && !dot);
        if (wanted) files.push_back(name);
    }
    // The directory iterator promises no order. The sort compares bytes, so upper-case names come
    // before lower-case ones.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> entries;
    // The root has no parent to go to, so it gets no "[..]".
    if ((attributes & DDL_DIRECTORY) && absolute.has_parent_path() &&
        absolute != absolute.root_path())
        entries.push_back("[..]");
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    lb->dirFolder = absolute.string();
    // The handle is copied because sending a message can run other code that destroys the window
    // and its state; after that lb must not be touched, so the loop checks the handle before each
    // item.
    const HWND self = lb->hwnd;
    LRESULT last = LB_ERR;
    for (const std::string& e : entries) {
        if (!IsWindow(self)) return LB_ERR;
        LRESULT at = SendMessage(self, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
        // A failed add keeps the index of the last entry that did go in.
        if (at >= 0) last = at;
    }
    return last;
}

// Shared by the list and combo forms: `combo` says which messages the control takes.
int DirList(HWND dlg, LPSTR path, int id, int idStaticPath, UINT fileType, bool combo) {
    namespace fs = std::filesystem;
    HWND control = GetDlgItem(dlg, id);
    if (!control) return FALSE;
    HWND list = control;
    if (combo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (!GetComboBoxInfo(control, &info) || !info.hwndList) return FALSE;
        // The remembered folder lives in the drop-down list, so it is asked for there, while the
        // refill messages go to the combo box itself.
        list = info.hwndList;
    }
    std::string wildcard = path && *path ? path : "*";
    std::error_code ec;
    fs::path full(wildcard);
    if (full.is_relative()) {
        const char* last = reinterpret_cast<const char*>(SendMessage(list, kListDirFolder, 0, 0));
        // Relative paths continue from the folder listed last: after "/srv/data", the path "sub/"
        // means "/srv/data/sub/". The answer is copied into a path here, before the refill
        // replaces the string it points to.
        fs::path base = last && *last ? fs::path(last) : fs::current_path(ec);
        if (ec) return FALSE;
        full = base / full;
    }
    fs::path folder;
    std::string pattern;
    if (fs::is_directory(full, ec)) {
        folder = full;
        pattern = "*";
    } else {
        folder = full.parent_path();
        pattern = full.filename().string();
        if (pattern.empty()) pattern = "*";
    }
    folder = fs::weakly_canonical(folder, ec);
    // Checked before the control is emptied, so a bad path leaves the old entries standing.
    if (ec || !fs::is_directory(folder, ec)) return FALSE;
    // The full path is handed on, so the listing does not depend on the current folder.
    std::string listed = (folder / pattern).string();
    UINT type = fileType & ~static_cast<UINT>(DDL_POSTMSGS);
    if (combo) {
        SendMessage(control, CB_RESETCONTENT, 0, 0);
        SendMessage(control, CB_DIR, type, reinterpret_cast<LPARAM>(listed.c_str()));
    } else {
        SendMessage(control, LB_RESETCONTENT, 0, 0);
        SendMessage(control, LB_DIR, type, reinterpret_cast<LPARAM>(listed.c_str()));
    }
    // An id of 0 means the dialog has no path label.
    if (idStaticPath) {
        if (HWND label = GetDlgItem(dlg, idStaticPath))
            SetWindowText(label, folder.string().c_str());
    }
    // The caller's buffer held the whole path; the pattern alone goes back when it fits.
    if (path && std::strlen(path) >= pattern.size())
        std::memcpy(path, pattern.c_str(), pattern.size() + 1);
    return TRUE;
}

BOOL DirSelect(HWND dlg, LPSTR out, int count, int id, bool combo) {
    if (!out || count <= 0) return FALSE;
    // Emptied early, so that FALSE with an empty text means nothing was read, while FALSE with a
    // text means a file was chosen.
    out[0] = '\0';
    HWND control = GetDlgItem(dlg, id);
    if (!control) return FALSE;
    UINT getSel = combo ? CB_GETCURSEL : LB_GETCURSEL;
    UINT getLen = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
    LRESULT sel = SendMessage(control, getSel, 0, 0);
    if (sel < 0) return FALSE;
    LRESULT n = SendMessage(control, getLen, static_cast<WPARAM>(sel), 0);
    if (n < 0) return FALSE;
    // One extra byte for the terminator that the text message writes; the resize below then cuts
    // the string at it.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessage(control, getText, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    // The length test keeps a lone "[" from making size() - 2 wrap around.
    bool folder = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    // Undoes the brackets added by ListFolder: "[docs]" becomes "docs/" and "[..]" becomes "../",
    // which DirList accepts as its next path.
    if (folder) text = text.substr(1, text.size() - 2) + "/";
    // A text that is too long is cut: with count 4, "docs/" arrives as "doc".
    size_t copy = std::min(text.size(), static_cast<size_t>(count - 1));
    std::memcpy(out, text.data(), copy);
    out[copy] = '\0';
    return folder ? TRUE : FALSE;
}

}  // namespace

LRESULT OnDir(ListBox* lb, WPARAM wp, LPARAM lp) {
    return ListFolder(lb, static_cast<UINT>(wp), reinterpret_cast<const char*>(lp));
}

}  // namespace tarvex::controls::lists

// The last argument, false, selects the LB_ messages and asks the control itself for its last
// folder.
int DlgDirList(HWND dlg, LPSTR path, int idListBox, int idStaticPath, UINT fileType) {
    return tarvex::controls::lists::DirList(dlg, path, idListBox, idStaticPath, fileType, false);
}

int DlgDirListComboBox(HWND dlg, LPSTR path, int idComboBox, int idStaticPath, UINT fileType) {
    return tarvex::controls::lists::DirList(dlg, path, idComboBox, idStaticPath, fileType, true);
}

BOOL DlgDirSelectEx(HWND dlg, LPSTR out, int count, int idListBox) {
    return tarvex::controls::lists::DirSelect(dlg, out, count, idListBox, false);
}

// Passing true makes DirSelect read through the CB_ messages; brackets and truncation are treated
// the same as for a list box.
BOOL DlgDirSelectComboBoxEx(HWND dlg, LPSTR out, int count, int idComboBox) {
    return tarvex::controls::lists::DirSelect(dlg, out, count, idComboBox, true);
}
