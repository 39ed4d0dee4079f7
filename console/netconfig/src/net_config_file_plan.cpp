#include "console/netconfig/net_config_file_plan.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

int CacheSlot(DayFolderKind kind) {
    switch (kind) {
        case DayFolderKind::kToday:
            return 0;
        case DayFolderKind::kYesterday:
            return 1;
        case DayFolderKind::kDayBefore:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

int NetConfigFilePlan::CachedFolder(DayFolderKind kind) const {
    const int slot = CacheSlot(kind);
    return slot < 0 ? -1 : m_cached[static_cast<std::size_t>(slot)];
}

int NetConfigFilePlan::Add(int parent, std::string text, const char* imageKey, std::string key) {
    m_items.push_back({parent, std::move(text), imageKey, std::move(key)});
    return static_cast<int>(m_items.size()) - 1;
}

void NetConfigFilePlan::Reserve(std::size_t entries) {
    m_items.reserve(entries);
    m_keyOrder.reserve(entries);
}

void NetConfigFilePlan::Remember(int item) {
    const std::string& key = m_items[static_cast<std::size_t>(item)].key;
    if (m_keyOrder.empty() || m_items[static_cast<std::size_t>(m_keyOrder.back())].key < key) {
        m_keyOrder.push_back(item);
        return;
    }
    const auto at = std::lower_bound(
        m_keyOrder.begin(), m_keyOrder.end(), key, [this](int index, const std::string& wanted) {
            return m_items[static_cast<std::size_t>(index)].key < wanted;
        });
    if (at != m_keyOrder.end() && m_items[static_cast<std::size_t>(*at)].key == key)
        *at = item;
    else
        m_keyOrder.insert(at, item);
}

int NetConfigFilePlan::ItemOfKey(std::string_view key) const {
    const auto at = std::lower_bound(
        m_keyOrder.begin(), m_keyOrder.end(), key, [this](int index, std::string_view wanted) {
            return m_items[static_cast<std::size_t>(index)].key < wanted;
        });
    return at != m_keyOrder.end() && m_items[static_cast<std::size_t>(*at)].key == key ? *at : -1;
}

int NetConfigFilePlan::OriginFolder(int dayFolder, bool import) const {
    const auto found = m_origins.find(dayFolder);
    if (found == m_origins.end()) return -1;
    return import ? found->second.second : found->second.first;
}

int NetConfigFilePlan::PlaceDayFolder(const std::string& stamp) {
    const std::string_view date = std::string_view(stamp).substr(0, 8);
    if (!date.empty()) {
        const auto seen = m_byDate.find(date);
        if (seen != m_byDate.end()) return m_selected = seen->second;
    }
    const DayFolderName day = DayFolderOf(stamp, m_today);
    if (day.kind == DayFolderKind::kNone) return m_selected;
    const int slot = CacheSlot(day.kind);
    int folder = slot >= 0 ? m_cached[static_cast<std::size_t>(slot)] : -1;
    if (folder < 0 && slot < 0) {
        const auto found = m_dayFolders.find(day.text);
        if (found != m_dayFolders.end()) folder = found->second;
    }
    if (folder < 0) {
        folder = Add(kUnderRoot, day.text, day.imageKey, {});
        const int download = Add(folder, kDownloadFolder, "NETCONFIG_FOLDERDOWNLOAD", {});
        const int import = Add(folder, kImportFolder, "NETCONFIG_FOLDERIMPORT", {});
        m_origins[folder] = {download, import};
        if (slot >= 0)
            m_cached[static_cast<std::size_t>(slot)] = folder;
        else
            m_dayFolders.emplace(day.text, folder);
    }
    m_byDate.emplace(date, folder);
    m_selected = folder;
    return folder;
}

bool NetConfigFilePlan::AddEntry(const std::string& key, const std::string& name,
                                 const std::string& kind, const std::string& time) {
    if (m_bEnded) return false;
    if (!IsTopLevelFileKey(key)) {
        int parent = m_last >= 0 ? m_last : kTopLevel;
        // The key before its last dot (none without a dot), as ParentFileKey gives it.
        const std::size_t dot = key.rfind('.');
        const int file = ItemOfKey(dot == std::string::npos ? std::string_view()
                                                            : std::string_view(key).substr(0, dot));
        if (file >= 0) parent = file;
        m_last = Add(parent, name, "NETCONFIG_FILEEDIT", key);
        Remember(m_last);
        return true;
    }
    const int folder = PlaceDayFolder(StampOfServerTime(time));
    if (folder < 0) {
        m_bEnded = true;
        return false;
    }
    const bool import = kind == "import";
    const bool download = kind == "download";
    if (import || download) {
        m_origin = OriginFolder(folder, import);
        if (m_origin < 0) {
            m_bEnded = true;
            return false;
        }
    } else {
        // Nothing is filed for a kind the tree does not know; before any item, the build ends
        // there.
        if (m_last < 0) m_bEnded = true;
        return !m_bEnded;
    }
    m_last = Add(m_origin, import ? name : DownloadItemText(name),
                 import ? "NETCONFIG_FILEIMPORT" : "NETCONFIG_FILEDOWNLOAD", key);
    Remember(m_last);
    return true;
}
