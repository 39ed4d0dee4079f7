#include "console/frame/custom_menu.h"

#include "console/frame/command_bar_registry.h"
#include "platform/menu.h"
#include "platform/win_app.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kCustomKindPopup = 1;
constexpr int kCustomKindCommand = 16;
constexpr int kKindSeparator = 256;
constexpr int kStateDisabled = 0x2;
constexpr int kStateChecked = 0x8;
constexpr int kStateHidden = 0x10;

// The highlighted row of `menu`, or -1.
int HighlightedRow(HMENU menu) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state != 0xFFFFFFFF && (state & MF_HILITE)) return i;
    }
    return -1;
}

// The sub-menu of row `row` of `menu` when it shows, else null.
HMENU ShownSubMenu(HMENU menu, int row) {
    HMENU sub = row >= 0 ? ::GetSubMenu(menu, row) : nullptr;
    if (sub == nullptr) return nullptr;
    HWND window = tarvex::user::PopupMenuWindow(sub);
    return window != nullptr && ::IsWindowVisible(window) ? sub : nullptr;
}

}  // namespace

CCustomMenu::CCustomMenu() = default;

CCustomMenu::~CCustomMenu() {
    DestroyMenuWindow();
    if (m_bOwnsItems) FreeDSMenuItem(m_pRoot);
}

BOOL CCustomMenu::Create() {
    m_bCreated = true;
    return TRUE;
}

BOOL CCustomMenu::CreateIfNeeded() { return Create(); }

void CCustomMenu::LoadMenu(const char* key) {
    if (!m_bCreated) return;
    if (m_bOwnsItems) FreeDSMenuItem(m_pRoot);
    m_bOwnsItems = false;
    m_pRoot = key != nullptr ? FindCommandBar(key) : nullptr;
}

void CCustomMenu::SetMenuItem(DSMenuItem* root, bool owned) {
    if (m_bOwnsItems && root != m_pRoot) FreeDSMenuItem(m_pRoot);
    m_pRoot = root;
    m_bOwnsItems = owned;
}

int CCustomMenu::AppendMenu(const char* text, UINT flags, int commandId, const char* iconKey) {
    if (!m_bCreated) return 0;
    if (m_pRoot == nullptr) {
        m_pRoot = CreateDSMenuItem(0, kCustomKindPopup, 0, "POPMENU", "POPMENU", nullptr);
        if (m_pRoot == nullptr) return 0;
        m_bOwnsItems = true;
    }
    DSMenuItem* item = nullptr;
    if (flags & kAppendSeparator)
        item = CreateDSMenuItem(0, kKindSeparator, 0, "", "", nullptr);
    else if (flags & kAppendPopup)
        item = CreateDSMenuItem(0, kCustomKindPopup, 0, text, text, iconKey);
    else
        item = CreateDSMenuItem(commandId, kCustomKindCommand, 0, text, text, iconKey);
    if (item == nullptr) return 0;
    if (AppendDSMenuSubItem(m_pRoot, item) < 0) {
        FreeDSMenuItem(item);
        return 0;
    }
    return 1;
}

int CCustomMenu::AppendSubMenuItem(int index, int commandId, const char* text) {
    if (!m_bCreated || m_pRoot == nullptr) return 0;
    DSMenuItem* row = GetDSMenuSubItem(m_pRoot, index);
    if (row == nullptr) return 0;
    DSMenuItem* item = CreateDSMenuItem(commandId, kCustomKindCommand, 0, text, text, nullptr);
    if (item == nullptr) return 0;
    if (AppendDSMenuSubItem(row, item) < 0) {
        FreeDSMenuItem(item);
        return 0;
    }
    return 1;
}

int CCustomMenu::CheckRadioItem(DSMenuItem* item, int index) {
    DSMenuItem* list = item != nullptr ? item : m_pRoot;
    if (list == nullptr) return 0;
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        DSMenuItem* row = GetDSMenuSubItem(list, i);
        if (row == nullptr) continue;
        if (i == index)
            row->nState |= kStateChecked;
        else
            row->nState &= ~kStateChecked;
        changed = true;
    }
    return changed ? 1 : 0;
}

HMENU CCustomMenu::BuildMenu(const DSMenuItem* parent, std::vector<int>& commands) {
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) return nullptr;
    for (int i = 0; i < GetDSMenuSubItemCount(parent); ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(parent, i);
        if (item == nullptr || (item->nState & kStateHidden)) continue;
        UINT flags = MF_STRING;
        if (item->nState & kStateDisabled) flags |= MF_GRAYED;
        if (item->nState & kStateChecked) flags |= MF_CHECKED;
        if (item->nKind == kKindSeparator) {
            ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item->nKind == kCustomKindPopup) {
            HMENU sub = BuildMenu(item, commands);
            if (sub != nullptr && !::AppendMenu(menu, flags | MF_POPUP,
                                                reinterpret_cast<UINT_PTR>(sub), item->szCaption))
                ::DestroyMenu(sub);
        } else if (item->nKind & kCustomKindCommand) {
            // Rows are numbered from 1 (0 is "nothing chosen"); the number finds the command.
            commands.push_back(item->nCommandId);
            ::AppendMenu(menu, flags, commands.size(), item->szCaption);
        }
    }
    return menu;
}

BOOL CCustomMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* target) {
    CWnd* receiver = target != nullptr ? target : AfxGetMainWnd();
    const HWND owner = receiver != nullptr ? receiver->GetSafeHwnd() : nullptr;
    if (owner == nullptr || !::IsWindow(owner)) return FALSE;
    BOOL shown = FALSE;
    if (m_bCreated && m_hOpen == nullptr && !tarvex::user::MenuTracking()) {
        std::vector<int> commands;
        HMENU menu = BuildMenu(m_pRoot, commands);
        if (menu != nullptr) {
            shown = TRUE;
            m_hOpen = menu;
            const UINT align = (flags & kAlignRight) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
            const auto row = static_cast<std::size_t>(::TrackPopupMenu(
                menu, TPM_RETURNCMD | TPM_NONOTIFY | align, x, y, 0, owner, nullptr));
            m_hOpen = nullptr;
            ::DestroyMenu(menu);
            if (row >= 1 && row <= commands.size() && ::IsWindow(owner))
                ::PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(commands[row - 1]), 0);
        }
    }
    if (::IsWindow(owner)) ::PostMessage(owner, kMenuClosed, 0, 0);
    return shown;
}

void CCustomMenu::DestroyMenuWindow() {
    if (m_hOpen != nullptr && tarvex::user::PopupMenuWindow(m_hOpen) != nullptr) ::EndMenu();
    m_bCreated = false;
}

HWND CCustomMenu::GetPopupWindow() const {
    return m_hOpen != nullptr ? tarvex::user::PopupMenuWindow(m_hOpen) : nullptr;
}

bool CCustomMenu::KeyLeavesMenu(bool forward) const {
    if (m_hOpen == nullptr) return true;
    HMENU deepest = m_hOpen;
    while (HMENU sub = ShownSubMenu(deepest, HighlightedRow(deepest))) deepest = sub;
    if (!forward) return deepest == m_hOpen;
    const int row = HighlightedRow(deepest);
    if (row < 0) return true;
    const UINT state = ::GetMenuState(deepest, static_cast<UINT>(row), MF_BYPOSITION);
    return state == 0xFFFFFFFF || !(state & MF_POPUP) || (state & (MF_GRAYED | MF_DISABLED));
}
