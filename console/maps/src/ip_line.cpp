/*
 * Keeps links between interfaces in a list and in the map's key tree, with one numbered subkey per
 * link below a given path. AddIpLine reserves a number through the path's "max" value and leaves
 * the writing to SaveIpLine; LoadIpLine reads the same value names back. One CMapKeys object is
 * passed around and each ReopenSubKey moves it, so every function here that uses it opens its own
 * path first.
 */
#include "console/maps/ip_line.h"

#include <cstdio>

#include "console/maps/map_keys.h"

// m_dependencies is not copied; the target keeps its own.
void CIpLine::AssignFrom(const CIpLine& source) {
    m_strSrcId = source.m_strSrcId;
    m_nSrcIf = source.m_nSrcIf;
    m_nDestIf = source.m_nDestIf;
    m_strDestId = source.m_strDestId;
    m_nId = source.m_nId;
    m_nBandwidth = source.m_nBandwidth;
}

// Direction does not matter: A interface 1 to B interface 2 is the same link as B interface 2 to A
// interface 1, but not as A interface 1 to B interface 3.
bool CIpLine::IsSameLink(const CIpLine& other) const {
    if (m_strSrcId == other.m_strSrcId)
        return m_nSrcIf == other.m_nSrcIf && m_strDestId == other.m_strDestId &&
               m_nDestIf == other.m_nDestIf;
    return m_strSrcId == other.m_strDestId && m_nSrcIf == other.m_nDestIf &&
           m_strDestId == other.m_strSrcId && m_nDestIf == other.m_nSrcIf;
}

int CIpLineList::RemoveByNumber(int number) { return RemoveIpLineById(*this, number, nullptr); }

void LoadIpLines(CIpLineList& list, CMapKeys& keys, const std::string& path) {
    std::list<std::string> names;
    if (keys.ReopenSubKey(path, kMapModePath) != kMapKeyOk) return;
    if (keys.SelectSubKeys(names) != kMapKeyOk) return;
    // LoadIpLine moves keys away from the parent, so it is given the full path every time. A link
    // that cannot be read is left out.
    for (const std::string& name : names) {
        auto line = std::make_unique<CIpLine>();
        if (LoadIpLine(path + "\\" + name, keys, *line) == 1)
            list.m_lines.push_back(std::move(line));
    }
}

int LoadIpLine(const std::string& path, CMapKeys& keys, CIpLine& line) {
    MapPropertyList list;
    if (keys.ReopenSubKey(path, kMapModePath) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return 0;
    line.m_strSrcId = FindMapString(list, "srcid", "");
    line.m_strDestId = FindMapString(list, "destid", "");
    line.m_nSrcIf = FindMapInt(list, "srcif", -1);
    line.m_nDestIf = FindMapInt(list, "destif", -1);
    line.m_nId = FindMapInt(list, "id", -1);
    line.m_nBandwidth = FindMapInt64(list, "bandwidth", 0);
    MapPropertyList depends;
    if (keys.ReopenSubKey("Depends", kMapModeOneName) == kMapKeyOk &&
        keys.SelectKeyPropertys(depends) == kMapKeyOk) {
        // The property names are the dependencies and their values are not read. A missing
        // "Depends" key still counts as a loaded link.
        for (const auto& entry : depends) line.m_dependencies.push_back(entry.first);
    }
    return 1;
}

int AddIpLine(const std::string& path, CMapKeys& keys, CIpLine& line) {
    if (keys.ReopenSubKey(path, kMapModePath) != kMapKeyOk) return 0;
    // Without a stored "max" numbering starts at 1. The next number is written back before the
    // subkey is made.
    int id = GetMapInt(keys, "max", 1);
    PutMapInt(keys, "max", id + 1);
    std::string name = std::to_string(id);
    int result = keys.AppendSubKey(name);
    // A number whose key exists is stepped over, a bounded number of times.
    int tries = GetMapAppendRetryLimit();
    bool stepped = false;
    // With a limit of 5, at most four further numbers are tried. If "max" is 3 and keys 3 and 4
    // exist, the link gets 5 and "max" ends at 6.
    while (result == kMapKeyExists && --tries > 0) {
        ++id;
        stepped = true;
        name = std::to_string(id);
        result = keys.AppendSubKey(name);
    }
    if (result != kMapKeyOk) return 0;
    if (stepped) PutMapInt(keys, "max", id + 1);
    return SaveIpLine(line, path, id, keys) ? 1 : 0;
}

bool SaveIpLine(CIpLine& line, const std::string& path, int id, CMapKeys& keys) {
    line.m_nId = id;
    const int opened = keys.ReopenSubKey(path, kMapModePath);
    if (opened != kMapKeyOk) {
        std::printf("error is %d\r\n", opened);
        std::fflush(stdout);
        return false;
    }
    const std::string name = std::to_string(id);
    // Opening comes first and creating second, so the same code serves a new link and one already
    // stored.
    if (keys.ReopenSubKey(name, kMapModeOneName) != kMapKeyOk) {
        std::string append = name;
        keys.AppendSubKey(append);
        if (keys.ReopenSubKey(name, kMapModeOneName) != kMapKeyOk) return false;
    }
    PutMapString(keys, "srcid", line.m_strSrcId);
    PutMapString(keys, "destid", line.m_strDestId);
    PutMapInt(keys, "srcif", line.m_nSrcIf);
    PutMapInt(keys, "destif", line.m_nDestIf);
    PutMapInt(keys, "id", line.m_nId);
    PutMapInt64(keys, "bandwidth", line.m_nBandwidth);
    if (line.m_dependencies.empty()) return true;
    const int depends = keys.ReopenSubKey("Depends", kMapModeOneName);
    if (depends == kMapKeyOk) {
        // Old names are cleared first, so that a dependency dropped from the line does not survive
        // in the key.
        DeleteAllMapProperties(keys);
    } else if (depends == kMapKeyMissing) {
        std::string append = "Depends";
        if (keys.AppendSubKey(append) != kMapKeyOk ||
            keys.ReopenSubKey("Depends", kMapModeOneName) != kMapKeyOk)
            return true;
    } else {
        // The link's own values are already written, so trouble with "Depends" does not turn the
        // save into a failure.
        return true;
    }
    for (const std::string& dependency : line.m_dependencies) {
        vorn::VariableData empty("");
        keys.AppendProperty(dependency, empty);
    }
    return true;
}

int DeleteIpLineKey(const std::string& path, const CIpLine& line, CMapKeys& keys) {
    // Numbers start at 1, so a smaller one, such as the default -1, has no key to delete and
    // counts as done.
    if (line.m_nId < 1) return 1;
    if (keys.ReopenSubKey(path + "\\" + std::to_string(line.m_nId), kMapModePath) != kMapKeyOk)
        return 0;
    keys.DeleteKey();
    return 1;
}

int RemoveIpLineById(CIpLineList& list, int id, std::unique_ptr<CIpLine>* removed) {
    for (auto it = list.m_lines.begin(); it != list.m_lines.end(); ++it) {
        if ((*it)->m_nId != id) continue;
        // Ownership passes to the caller before the erase; without removed, the erase destroys the
        // link.
        if (removed != nullptr) *removed = std::move(*it);
        list.m_lines.erase(it);
        return 1;
    }
    return 0;
}
