#include "console/netconfig/net_config_file_plan.h"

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

int NetConfigFilePlan::OriginFolder(int dayFolder, bool import) const {
    const auto found = m_origins.find(dayFolder);
    if (found == m_origins.end()) return -1;
    return import ? found->second.second : found->second.first;
}

int NetConfigFilePlan::PlaceDayFolder(const std::string& stamp) {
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
    m_selected = folder;
    return folder;
}

bool NetConfigFilePlan::AddEntry(const std::string& key, const std::string& name,
                                 const std::string& kind, const std::string& time) {
    if (m_bEnded) return false;
    if (!IsTopLevelFileKey(key)) {
        int parent = m_last >= 0 ? m_last : kTopLevel;
        auto file = m_byKey.find(ParentFileKey(key));
        if (file != m_byKey.end()) parent = file->second;
        m_last = Add(parent, name, "NETCONFIG_FILEEDIT", key);
        m_byKey[key] = m_last;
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
    m_byKey[key] = m_last;
    return true;
}
