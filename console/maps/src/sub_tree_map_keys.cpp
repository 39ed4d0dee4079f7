#include "console/maps/sub_tree_map_keys.h"

#include <utility>
#include <vector>

namespace {

constexpr int kNoSuchProperty = 7;
constexpr unsigned kStayFlag = 2;  // a re-open that only tells whether the key opens

// Paths and names the server's client takes: empty or 256 bytes and longer ones it refuses
// itself, with its own answers, so those calls go to it.
bool Servable(const std::string& text) { return !text.empty() && text.size() < 256; }

// The keys a dotted path names from the table's root, as the tree service splits it: the
// prefix before each dot (none before a leading one), then the whole path; a path without a dot
// or starting with one is one name.
std::vector<std::string> DottedComponents(const std::string& path) {
    std::vector<std::string> parts;
    const std::size_t first = path.find('.');
    if (first == std::string::npos || first == 0) {
        parts.push_back(path);
        return parts;
    }
    for (std::size_t at = first; at != std::string::npos; at = path.find('.', at + 1))
        parts.push_back(path.substr(0, at));
    parts.push_back(path);
    return parts;
}

// The backslash path of a dotted one; false when a name holds a backslash (the image's paths
// could not tell it from a separator) or the path is empty.
bool BackslashPath(const std::string& dotted, std::string& path) {
    path.clear();
    for (const std::string& part : DottedComponents(dotted)) {
        if (part.find('\\') != std::string::npos) return false;
        if (!path.empty()) path += '\\';
        path += part;
    }
    return true;
}

}  // namespace

CSubTreeMapKeys::CSubTreeMapKeys(CServerMapKeys& server, std::string mainKey)
    : m_server(server), m_strMainKey(std::move(mainKey)) {}

bool CSubTreeMapKeys::Fetch(const std::string& key) {
    if (SyncServer() != kMapKeyOk) return false;
    m_bImage = false;
    std::string path;
    if (!Servable(key) || !BackslashPath(key, path)) return false;
    if (m_server.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk) return false;
    m_bImage = m_copy.Fetch(m_server.Handle(), m_strMainKey, path);
    return m_bImage;
}

long CSubTreeMapKeys::FindInImage(const std::string& path, bool& held) const {
    held = false;
    if (!m_bImage) return -1;
    const std::string& root = m_copy.Image().KeyPath();
    const std::string full = m_strMainKey + "\\" + path;
    held = full == root || (full.size() > root.size() && full.compare(0, root.size(), root) == 0 &&
                            full[root.size()] == '\\');
    return held ? m_copy.Image().Find(m_strMainKey, path) : -1;
}

int CSubTreeMapKeys::SyncServer() {
    if (m_at < 0) return kMapKeyOk;
    m_at = -1;
    return m_server.ReopenSubKey(m_strAtPath, kMapModePath);
}

int CSubTreeMapKeys::BeforeWrite() {
    const int synced = SyncServer();
    m_bImage = false;
    return synced;
}

int CSubTreeMapKeys::ReopenSubKey(const std::string& path, unsigned mode) {
    const bool servable = Servable(path);
    if (servable && m_bImage && mode == kMapModeDotted) {
        std::string backslash;
        if (BackslashPath(path, backslash)) {
            bool held = false;
            const long at = FindInImage(backslash, held);
            if (held) {
                if (at < 0) return kMapKeyMissing;  // the access stays where it stood
                m_at = at;
                m_strAtPath = std::move(backslash);
                return kMapKeyOk;
            }
        }
    }
    if (servable && m_at >= 0 && mode == kMapModeOneName) {
        const auto& keys = m_copy.Image().Keys();
        for (std::size_t child : keys[static_cast<std::size_t>(m_at)].children) {
            if (keys[child].name != path) continue;
            m_at = static_cast<long>(child);
            m_strAtPath += '\\' + path;
            return kMapKeyOk;
        }
        return kMapKeyMissing;
    }
    // A move by a path from the table's root needs the server handle nowhere in particular: on
    // a failure the handle does not move and the access still stands on its key of the image.
    const bool moveFromRoot = (mode & kMapModePath) != 0 && (mode & kStayFlag) == 0;
    if (!moveFromRoot) {
        const int synced = SyncServer();
        if (synced != kMapKeyOk) return synced;
    }
    const int result = m_server.ReopenSubKey(path, mode);
    if (result == kMapKeyOk) m_at = -1;
    return result;
}

int CSubTreeMapKeys::SelectSubKeys(std::list<std::string>& names) {
    if (m_at < 0) return m_server.SelectSubKeys(names);
    const auto& keys = m_copy.Image().Keys();
    names.clear();
    for (std::size_t child : keys[static_cast<std::size_t>(m_at)].children)
        names.push_back(keys[child].name);
    return kMapKeyOk;
}

int CSubTreeMapKeys::SelectKeyPropertys(MapPropertyList& properties) {
    if (m_at < 0) return m_server.SelectKeyPropertys(properties);
    properties = m_copy.Image().Keys()[static_cast<std::size_t>(m_at)].properties;
    return kMapKeyOk;
}

int CSubTreeMapKeys::GetKeyProperty(const std::string& name, vorn::VariableData& value) {
    if (m_at >= 0 && !Servable(name) && SyncServer() != kMapKeyOk) return kNoSuchProperty;
    if (m_at < 0) return m_server.GetKeyProperty(name, value);
    for (const auto& [stored, data] :
         m_copy.Image().Keys()[static_cast<std::size_t>(m_at)].properties) {
        if (stored != name) continue;
        value = data;
        return kMapKeyOk;
    }
    return kNoSuchProperty;
}

int CSubTreeMapKeys::AppendSubKey(std::string& name) {
    const int synced = BeforeWrite();
    return synced != kMapKeyOk ? synced : m_server.AppendSubKey(name);
}

int CSubTreeMapKeys::DeleteKey() {
    const int synced = BeforeWrite();
    return synced != kMapKeyOk ? synced : m_server.DeleteKey();
}

int CSubTreeMapKeys::AppendProperty(const std::string& name, vorn::VariableData& value) {
    const int synced = BeforeWrite();
    return synced != kMapKeyOk ? synced : m_server.AppendProperty(name, value);
}

int CSubTreeMapKeys::EditProperty(const std::string& name, vorn::VariableData& value) {
    const int synced = BeforeWrite();
    return synced != kMapKeyOk ? synced : m_server.EditProperty(name, value);
}

int CSubTreeMapKeys::DeleteProperty(const std::string& name) {
    const int synced = BeforeWrite();
    return synced != kMapKeyOk ? synced : m_server.DeleteProperty(name);
}

void CSubTreeMapKeys::Close() {
    m_at = -1;
    m_bImage = false;
    m_server.Close();
}
