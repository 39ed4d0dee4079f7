// CTopNData: one TopN definition, how monitors are ranked: by one numeric return value of a
// monitor type (plug-in), or by the share of their records in the good or an error state
// ("GoodRadio", "ErrorRadio", or a ratio text as the parameter); over which checked objects (the
// scope); by the average over the range (calculation 1) or the first record (0); smallest first
// (sort 1) or largest first (0); how many (count). Stored as the item "TopNO<n>" of the main key
// "TopN" in table ZQ_INI, counter "TopNMax" (the next number to give).
//
// The reports tree owns the definitions (CTopNCollection, through its TopN family); the pages
// are lent them. Store calls run on the user-interface thread and open their own key handle.
#pragma once

#include <list>
#include <string>

#include "console/data/packed_values.h"

class CTopNCollection;

class CTopNData {
public:
    static constexpr const char* kMainKey = "TopN";
    static constexpr const char* kCounter = "TopNMax";
    static constexpr const char* kPrefix = "TopNO";
    static constexpr const char* kGoodRadio = "GoodRadio";
    static constexpr const char* kErrorRadio = "ErrorRadio";
    // The ratio parameters, stored as the texts themselves.
    static constexpr unsigned kGoodRatioText = 33310;
    static constexpr unsigned kErrorRatioText = 33550;

    CTopNData() = default;
    virtual ~CTopNData() = default;
    CTopNData(const CTopNData&) = delete;
    CTopNData& operator=(const CTopNData&) = delete;

    // Stores a new definition (the main key made when missing) under the next free number, which
    // it takes. The number is claimed by its item key: when another console made that key first,
    // the next number is tried, a bounded number of times. False on any failure (a failure after
    // the item was made leaves it and the raised counter).
    bool AddNew(const std::string& server);
    bool Save(const std::string& server);
    // Writes every stored property in its order; false at the first refused write.
    bool WriteProperties(const std::string& server);
    bool Delete(const std::string& server);
    // Re-points `key` at TopNO<number> and reads it; the number becomes `number`.
    bool ReadProperties(const std::string& server, void*& key, int number);
    // Takes the stored fields (but the number) from an item's properties, defaults for the
    // missing ones.
    void TakeProperties(const PropertyList& properties);

    // Fills `collection` through the caller's `key` (closed at the end): every sub-key of "TopN"
    // whose name contains "TopNO" and that opens is read as the definition its "TopNId" names;
    // keys without it are skipped; of two with one number the later is kept, the earlier freed.
    // False when "TopN" does not open or list.
    static bool LoadAll(CTopNCollection& collection, const std::string& server, void*& key);

    // The scope as stored: each entry followed by ";".
    std::string ScopeText() const;
    // The stored scope split: what precedes each ";", up to the first empty entry; what follows
    // the last ";" is no entry.
    static std::list<std::string> SplitScope(const std::string& text);

    std::string KeyPath() const;
    // Whether the definition ranks by a state share (either radio, or a ratio text as parameter,
    // `goodText` and `errorText` being the console's texts of the two ratios).
    bool IsRatio(const std::string& goodText, const std::string& errorText) const;
    bool IsGoodRatio(const std::string& goodText) const;

    int m_nShowAllParam = 0;      // "ShowAllParam": every numeric return value as a column
    int m_nId = -1;               // "TopNId"
    std::string m_strPluginName;  // "PluginName", or "GoodRadio" / "ErrorRadio"
    std::string m_strParam;       // "Param": a return value's name, or a ratio text
    std::string m_strLabel;       // "Label"
    std::string m_strRemark;      // "Remark"
    int m_nSort = -1;             // "Sort": 0 largest first, 1 smallest first
    int m_nCount = -1;            // "Count": the N
    int m_nCalType = -1;          // "CalType": 1 average, 0 first record
    int m_nIncludeType = 0;       // "IncludeType"
    void* m_pTreeItem = nullptr;  // the reports tree's item, not stored
    int m_nReserved = 0;
    std::list<std::string> m_scope;  // "Scope": checked object ids
};
