#include "console/frame/command_bar_registry.h"

#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_catalogue.h"
#include "foundation/containers/hash_table.h"
#include "platform/crt.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Null before RegisterCommandBars and after ReleaseCommandBars.
vorn::HashTable* CommandBarRegistry = nullptr;

constexpr int kDisabled = 0x1 | 0x2;
constexpr int kRegistryHidden = 0x10;
constexpr int kRegistryOpen = 0x10000;
constexpr int kPopupKind = 1;
constexpr int kRemoteToolsPosition = 17;

// The key's first byte as a signed char, remainder 32: every TOOL_ and TOPO_ key shares a chain,
// which is cheap for the few bars there are.
std::uint32_t FirstCharHash(const void* key) {
    const int first = static_cast<signed char>(*static_cast<const char*>(key));
    return static_cast<std::uint32_t>(first % 32);
}

int CommandBarKeyEquals(const void* searched, const void* stored) {
    return CompareMbcs(static_cast<const char*>(searched), static_cast<const char*>(stored)) == 0;
}

void FreeCommandBarEntry(void* bar) {
    if (bar != nullptr) FreeDSMenuItem(static_cast<DSMenuItem*>(bar));
}

void RepaintToolBarView(bool onlyWhenVisible) {
    HWND view = GetViewWindow(kViewCodeToolBarView);
    if (view == nullptr || !::IsWindow(view)) return;
    if (onlyWhenVisible && !::IsWindowVisible(view)) return;
    ::InvalidateRect(view, nullptr, TRUE);
}

void ApplyHiddenMask(DSMenuItem* list, std::uint32_t mask) {
    const int count = GetDSMenuSubItemCount(list);
    for (int i = 0; i < count; ++i) {
        DSMenuItem* item = GetDSMenuSubItem(list, i);
        if (item == nullptr) continue;
        if (mask & (1u << ((i + 1) % 32)))
            item->nState |= kRegistryHidden;
        else
            item->nState &= ~kRegistryHidden;
    }
}

}  // namespace

int CompareMbcs(const char* a, const char* b) {
    return _mbscmp(reinterpret_cast<const unsigned char*>(a),
                   reinterpret_cast<const unsigned char*>(b));
}

int RegisterCommandBars() {
    if (CommandBarRegistry == nullptr) {
        CommandBarRegistry = vorn::HashTableCreate(32, &FirstCharHash, &CommandBarKeyEquals,
                                                   nullptr, nullptr, &FreeCommandBarEntry);
        if (CommandBarRegistry == nullptr) return 0;
    }
    for (const CommandBarRow& row : CommandBarCatalogue())
        if (FindCommandBar(row.key) == nullptr) RegisterCommandBar(row.key, BuildCommandBar(row));
    return 1;
}

int RegisterCommandBar(const char* key, DSMenuItem* bar) {
    if (CommandBarRegistry == nullptr || key == nullptr || bar == nullptr ||
        FindCommandBar(key) != nullptr ||
        vorn::HashTableInsert(CommandBarRegistry, key, bar) == 0) {
        FreeDSMenuItem(bar);
        return 0;
    }
    return 1;
}

void ReleaseCommandBars() {
    if (CommandBarRegistry == nullptr) return;
    vorn::HashTableDestroy(CommandBarRegistry, 1);
    CommandBarRegistry = nullptr;
}

DSMenuItem* FindCommandBar(const char* key) {
    if (CommandBarRegistry == nullptr || key == nullptr) return nullptr;
    return static_cast<DSMenuItem*>(vorn::HashTableSearch(CommandBarRegistry, key));
}

DSMenuItem* FindCommandBarItem(const char* key, int position) {
    DSMenuItem* bar = FindCommandBar(key);
    if (bar == nullptr || position < 0 || position >= GetDSMenuSubItemCount(bar)) return nullptr;
    return GetDSMenuSubItem(bar, position);
}

DSMenuItem* EnableCommandItem(DSMenuItem* item, int enable) {
    if (item == nullptr) return nullptr;
    if (enable) {
        item->nState &= ~kDisabled;
        if (item->nKind == kPopupKind) item->nState |= kRegistryOpen;
    } else {
        item->nState |= kDisabled;
        if (item->nKind == kPopupKind) item->nState &= ~kRegistryOpen;
    }
    return item;
}

void EnableCommandBarItem(const char* key, int position, int enable) {
    EnableCommandItem(FindCommandBarItem(key, position), enable);
}

void EnableCommandBarItems(const char* key, const int* positions, int count, int enable) {
    if (positions != nullptr)
        for (int i = 0; i < count; ++i) EnableCommandBarItem(key, positions[i], enable);
    RepaintToolBarView(false);
}

void ShowAllCommandBarItems(const char* key) {
    DSMenuItem* bar = FindCommandBar(key);
    const int count = GetDSMenuSubItemCount(bar);
    for (int i = 0; i < count; ++i)
        if (DSMenuItem* item = GetDSMenuSubItem(bar, i)) item->nState &= ~kRegistryHidden;
}

void HideCommandBarItems(const char* key, const int* positions, int count, int show) {
    ShowAllCommandBarItems(key);
    if (positions != nullptr)
        for (int i = 0; i < count; ++i)
            if (DSMenuItem* item = FindCommandBarItem(key, positions[i])) {
                if (show)
                    item->nState &= ~kRegistryHidden;
                else
                    item->nState |= kRegistryHidden;
            }
    RepaintToolBarView(false);
}

void SetCommandBarHiddenMask(const char* key, std::uint32_t mask) {
    ApplyHiddenMask(FindCommandBar(key), mask);
    RepaintToolBarView(true);
}

void SetTopoToolsHiddenMask(std::uint32_t mask) {
    DSMenuItem* tools = FindCommandBarItem("TOPO_RIGHT_POP", kRemoteToolsPosition);
    if (tools == nullptr) return;
    ApplyHiddenMask(tools, mask);
    RepaintToolBarView(true);
}

void SetCommandBarItem(const char* key, int position, int commandId, const char* caption,
                       const char* tooltip, const char* iconKey) {
    DSMenuItem* item = FindCommandBarItem(key, position);
    if (item == nullptr) return;
    item->nCommandId = commandId;
    if (caption != nullptr)
        skin::CopyWholeCharacters(item->szCaption, sizeof item->szCaption, caption);
    if (tooltip != nullptr) skin::CopyWholeCharacters(item->szTip, sizeof item->szTip, tooltip);
    if (iconKey != nullptr)
        skin::CopyWholeCharacters(item->szIconKey, sizeof item->szIconKey, iconKey);
}
