#include "console/frame/net_config_menu_tables.h"

#include <algorithm>
#include <map>

#include "console/core/resource_ini.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kRootKind = 1;

std::map<std::string, std::vector<NetConfigMenuRow>>& Tables() {
    static std::map<std::string, std::vector<NetConfigMenuRow>> tables;
    return tables;
}

}  // namespace

void SetNetConfigMenuTable(const char* key, std::vector<NetConfigMenuRow> rows) {
    if (key == nullptr || *key == '\0') return;
    if (rows.empty())
        Tables().erase(key);
    else
        Tables()[key] = std::move(rows);
}

const std::vector<NetConfigMenuRow>& GetNetConfigMenuTable(const char* key) {
    static const std::vector<NetConfigMenuRow> kNone;
    if (key == nullptr) return kNone;
    const auto found = Tables().find(key);
    return found != Tables().end() ? found->second : kNone;
}

void ClearNetConfigMenuTables() { Tables().clear(); }

DSMenuItem* BuildNetConfigMenuBar(int count, const std::vector<NetConfigMenuRow>& rows) {
    DSMenuItem* root =
        CreateDSMenuItem(0, kRootKind, 0, kNetConfigRootText, kNetConfigRootText, nullptr);
    if (root == nullptr) return nullptr;
    const std::size_t take =
        count <= 0 ? 0 : std::min(rows.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < take; ++i) {
        const NetConfigMenuRow& row = rows[i];
        const std::string text = row.textId != 0 ? LoadText(row.textId) : std::string();
        DSMenuItem* item = CreateDSMenuItem(row.commandId, row.itemType, 0, text.c_str(),
                                            text.c_str(), row.iconKey.c_str());
        if (item == nullptr || AppendDSMenuSubItem(root, item) < 0) {
            FreeDSMenuItem(item);
            FreeDSMenuItem(root);
            return nullptr;
        }
    }
    return root;
}
