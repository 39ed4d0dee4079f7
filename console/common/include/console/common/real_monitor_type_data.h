// CRealMonitorTypeData: one real-time statistic type: which value (one numeric return value of a
// monitor type, or all of them) of which monitor type is gathered over which objects (the
// scope), stored as the item "RealMonitorTypeO<n>" of the main key "RealMonitorType.ini".
//
// The reports tree owns the types (CRealMonitorTypeCollection) and lends them to the pages; the
// real-time report view that shows a type sets and clears its link. Store calls run on the
// user-interface thread.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "console/data/packed_values.h"

class CWnd;

class CRealMonitorTypeData {
public:
    static constexpr const char* kMainKey = "RealMonitorType.ini";

    CRealMonitorTypeData() = default;
    CRealMonitorTypeData(const CRealMonitorTypeData&) = delete;
    CRealMonitorTypeData& operator=(const CRealMonitorTypeData&) = delete;

    // Stores a new type (the main key made when missing) and sets its number.
    bool AddNew(const std::string& server);
    bool Save(const std::string& server);
    bool WriteProperties(const std::string& server);
    bool Delete(const std::string& server);
    // Sets the number to `number`, then reads RealMonitorTypeO<number> through `key`.
    bool ReadProperties(void*& key, int number);
    // Takes the stored fields (but the number) from the key's properties, defaults for the
    // missing ones.
    void TakeProperties(const PropertyList& properties);

    // Fills `map` with the stored types by number through the caller's `key`, closed at the end:
    // every sub-key whose name contains "RealMonitorTypeO" is read as the type its
    // "RealMonitorTypeId" names; keys that do not open or lack the number are skipped.
    static bool LoadAll(const std::string& server,
                        std::map<int, std::unique_ptr<CRealMonitorTypeData>>& map, void*& key);

    // The scope as it is stored: each entry followed by ";".
    std::string ScopeText() const;
    // The stored scope text split into entries: what precedes each ";", up to the first empty
    // entry; what follows the last ";" is not an entry.
    static std::list<std::string> SplitScope(const std::string& text);

    std::string KeyPath() const;

    int m_nShowAllParam = 0;      // "ShowAllParam": 1 covers every numeric return value
    int m_nId = -1;               // "RealMonitorTypeId": the number n
    std::string m_strPluginName;  // "PluginName": the monitor type
    std::string m_strParam;       // "Param": the return value
    std::string m_strLabel;       // "Label"
    std::string m_strRemark;      // "Remark"
    int m_nSort = -1;             // "Sort"
    int m_nCount = -1;            // "Count"
    int m_nCalType = -1;          // "CalType"
    int m_nIncludeType = 0;       // "IncludeType": 0 the scope, 1 every monitor of the type
    void* m_pTreeItem = nullptr;  // the reports tree's item, not stored
    // The real-time report view made for the type (set and cleared by its page, which owns and
    // frees it); the reports tree closes its window and clears this when it goes.
    CWnd* m_pView = nullptr;
    std::list<std::string> m_scope;  // "Scope": ticked object ids
};
