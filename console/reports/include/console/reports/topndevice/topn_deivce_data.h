// CTopNDeivceData: the TopN device report definitions every operator shares, stored in ZQ_INI
// below "TopnDevcie" as "TopN<n>", with the counter "maxId" holding the last number given (-1
// when the main key is made). The data document owns the one collection (a document slot,
// registered by RegisterReports, loaded once on first use); pages point at its items.
//
// Every operation works on the caller's leased ZQ_INI key handle, moved with full paths from the
// table root, and answers true on success. A load reads every sub-key whatever its name and
// skips those that do not read; an item's number is its "nId" (-1 when missing). An add claims
// its sub-key by making it (ClaimNumberedSubKey): when another console made that number first,
// the next one is taken; a main key without "maxId" refuses every add. New items write their
// properties with AppendProperty, saves with EditProperty. A failed step stops the operation
// and leaves what was written; the collection changes only on success.
//
// User-interface thread only (the TopN device detail page's worker reads a copy of its item).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/reports/topndevice/topn_device_item.h"

class CTopNDeivceData {
public:
    static constexpr const char* kMainKey = "TopnDevcie";
    static constexpr const char* kItemPrefix = "TopN";

    CTopNDeivceData() = default;
    virtual ~CTopNDeivceData();
    CTopNDeivceData(const CTopNDeivceData&) = delete;
    CTopNDeivceData& operator=(const CTopNDeivceData&) = delete;

    bool LoadAll(void*& key);
    // Stores `item` as a new definition and, on success, takes it (`item` is then empty) and
    // gives it its number; on failure `item` stays the caller's.
    bool AddNew(std::unique_ptr<TopNDeviceItem>& item, void*& key);
    bool Save(const TopNDeviceItem* item, void*& key);
    // Deletes the item's key and hands the item back to the caller; null (the item kept here)
    // when the delete fails or the item is not this collection's.
    std::unique_ptr<TopNDeviceItem> Delete(const TopNDeviceItem* item, void*& key);

    const std::vector<std::unique_ptr<TopNDeviceItem>>& Items() const { return m_items; }
    TopNDeviceItem* Find(int id) const;

private:
    std::vector<std::unique_ptr<TopNDeviceItem>> m_items;
};
