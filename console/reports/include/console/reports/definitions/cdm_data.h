// One polling server as the polling export finds it by name: the tree node's name, its path
// ("root:group:name:", each ancestor's name followed by ':') and the key the document maps it
// under. A plain value.
#pragma once

#include <string>

class CDMData {
public:
    CDMData() = default;
    CDMData(std::string name, std::string path, std::string key)
        : m_strName(std::move(name)), m_strPath(std::move(path)), m_strKey(std::move(key)) {}

    // Whether `text` is this entry's name, path or key.
    bool Names(const std::string& text) const {
        return text == m_strName || text == m_strPath || text == m_strKey;
    }

    std::string m_strName;
    std::string m_strPath;
    std::string m_strKey;
};
