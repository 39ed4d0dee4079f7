#include "console/navigation/dynamic_menu.h"

#include <cstring>
#include <list>
#include <memory>

#include "arborstore/arborstore.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_properties.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr unsigned kOpenKeyPath = 8;
constexpr int kMenuCommandKind = 16;
constexpr int kMenuSeparatorKind = 256;

bool IsKeyHandle(void* handle) {
    return handle != nullptr && handle != reinterpret_cast<void*>(-1);
}

// A key handle of the local template cache, closed when it goes.
struct DynamicMenuKey {
    void* key = reinterpret_cast<void*>(-1);
    DynamicMenuKey() = default;
    DynamicMenuKey(const DynamicMenuKey&) = delete;
    DynamicMenuKey& operator=(const DynamicMenuKey&) = delete;
    ~DynamicMenuKey() {
        if (IsKeyHandle(key)) ARB_CloseARBHandle(key);
    }
};

// Opens `owner`'s key in the source's tree and moves to its menu key; the menu key's path, or
// empty when either step failed.
std::string OpenMenuKey(void*& treeFile, const DynamicMenuSource& source, const std::string& owner,
                        DynamicMenuKey& handle) {
    if (owner.empty() || !IsKeyHandle(treeFile)) return {};
    if (ARB_OpenKey(treeFile, handle.key, source.tree, owner, kOpenKeyPath) != 1) return {};
    const std::string path = owner + "\\" + source.menuKey;
    if (ARB_ReopenSubKey(handle.key, path, kOpenKeyPath) != 1) return {};
    return path;
}

// A heap copy of `text` in a zero-filled block of length + 1 bytes, as the receiver frees it.
char* CopyItemKey(const std::string& text) {
    char* block = new char[text.size() + 1]();
    std::memcpy(block, text.data(), text.size());
    return block;
}

void PostItemKey(UINT message, const std::string& key, TreeData* node) {
    HWND pane = GetViewWindow(kViewCodeMonitorTree);
    if (pane == nullptr) return;
    char* block = CopyItemKey(key);
    if (!::PostMessage(pane, message, reinterpret_cast<WPARAM>(node),
                       reinterpret_cast<LPARAM>(block)))
        delete[] block;
}

}  // namespace

bool ReadDynamicMenuItems(void*& treeFile, const DynamicMenuSource& source,
                          const std::string& owner, std::vector<DynamicMenuEntry>& items) {
    items.clear();
    DynamicMenuKey handle;
    const std::string path = OpenMenuKey(treeFile, source, owner, handle);
    if (path.empty()) return false;
    std::list<std::string> names;
    if (ARB_SelectSubKeys(handle.key, names) != 1) return false;
    for (const std::string& name : names) {
        PropertyList properties;
        if (ARB_ReopenSubKey(handle.key, path + "\\" + name, kOpenKeyPath) != 1) continue;
        ARB_SelectKeyPropertys(handle.key, properties);
        items.push_back({name, FindPropertyString(properties, "zqlabel", "")});
    }
    return true;
}

DynamicMenuCall ReadDynamicMenuCall(void*& treeFile, const DynamicMenuSource& source,
                                    const std::string& owner, const std::string& item) {
    DynamicMenuCall call;
    if (item.empty()) return call;
    DynamicMenuKey handle;
    const std::string path = OpenMenuKey(treeFile, source, owner, handle);
    if (path.empty() || ARB_ReopenSubKey(handle.key, path + "\\" + item, kOpenKeyPath) != 1)
        return call;
    PropertyList properties;
    if (ARB_SelectKeyPropertys(handle.key, properties) != 1) return call;
    call.library = FindPropertyString(properties, "zqdll", "");
    call.function = FindPropertyString(properties, "zqdllfun", "");
    return call;
}

void AppendDynamicMenuRows(DSMenuItem* parent, const std::vector<DynamicMenuEntry>& items,
                           UINT firstId, int state, DynamicMenuMap& map) {
    if (parent == nullptr || items.empty()) return;
    AppendDSMenuSubItem(parent,
                        CreateDSMenuItem(0, kMenuSeparatorKind, state, nullptr, nullptr, nullptr));
    UINT id = firstId;
    for (const DynamicMenuEntry& item : items) {
        DSMenuItem* row = CreateDSMenuItem(static_cast<int>(id), kMenuCommandKind, state,
                                           item.label.c_str(), item.label.c_str(), nullptr);
        if (row == nullptr) continue;
        AppendDSMenuSubItem(parent, row);
        map[id] = item.key;
        ++id;
    }
}

void PostMonitorTreeTextEx(UINT id, const DynamicMenuMap& map, TreeData* node) {
    if (id < kLastTemplateMenuId) return;
    const auto found = map.find(id);
    if (found != map.end()) PostItemKey(kRunPluginMenuItemMessage, found->second, node);
}

void PostMonitorTreeText(UINT id, const DynamicMenuMap& map, TreeData* node) {
    if (id < kSnmpConfigCommand || id > kLastTemplateMenuId) return;
    const auto found = map.find(id);
    if (found != map.end()) PostItemKey(kRunTemplateMenuItemMessage, found->second, node);
}

bool TakeMenuItemKey(LPARAM lParam, std::string& key) {
    if (lParam == 0) return false;
    std::unique_ptr<char[]> block(reinterpret_cast<char*>(lParam));
    key = block.get();
    return true;
}
