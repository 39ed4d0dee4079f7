// A value box of a logic map bound to one return value of one monitor, stored as a server-named
// sub-key of "<map>.prop.quota". Its display text and state are built by FormatQuotaValueText.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

class CMapKeys;

class CMonitorQuota {
public:
    std::string m_strMonitorId;  // "_monitorId"
    std::string m_strParam;      // "_param": the return value shown
    std::string m_strLabel;      // "zqlabel": caption; the value's own name when empty
    int m_nTopoId = 0;           // "_topoid" (-1 when missing on load)
    std::string m_strKey;        // full key name; empty until first saved
    std::string m_strText;       // display text
    int m_bHaveK = 1;            // "_havek": 1 fills the box with the state colour
    int m_nState = -1;           // display state
    int m_bDeleted = 0;          // removed at the next save
    int m_nEditorValue = 0;
    std::array<std::uint8_t, 32> m_editorBlock{};

    // Copies every field but the display state.
    void CopyTo(CMonitorQuota& other) const;

    int Load(CMapKeys& keys);
    int LoadFromCache(CMapKeys& keys) { return Load(keys); }
    int Create(CMapKeys& keys, const std::string& mapId);
    // Writes the five properties, stopping at the first failure; the answer of the last write
    // made (1 when all succeeded). What was written becomes the stored form.
    int Save(CMapKeys& keys);
    // True when the stored fields differ from what was last loaded or saved.
    bool IsChanged() const;

private:
    struct Stored {
        std::string label, monitorId, param;
        int topoId = 0;
        int haveK = 1;
        bool operator==(const Stored&) const = default;
    };
    Stored Current() const;
    Stored m_stored;
    bool m_bStoredKnown = false;
};

using MonitorQuotaList = std::list<std::unique_ptr<CMonitorQuota>>;
