// CTopNAlertReprotData: the TopN alert report definitions every operator shares, stored in
// ZQ_INI below "TopNA" as "S_TopNA<n>" by the same scheme as the TopN device definitions
// (topn_deivce_data.h: counter "maxId", the caller's key handle, claimed sub-keys, AppendProperty
// for new items and EditProperty for saves). The data document owns the one collection (a
// document slot registered by RegisterReports); the TopN alert pages point at its items.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/reports/topndevice/topn_alert_item.h"

class CTopNAlertReprotData {
public:
    static constexpr const char* kMainKey = "TopNA";
    static constexpr const char* kItemPrefix = "S_TopNA";

    CTopNAlertReprotData() = default;
    virtual ~CTopNAlertReprotData();
    CTopNAlertReprotData(const CTopNAlertReprotData&) = delete;
    CTopNAlertReprotData& operator=(const CTopNAlertReprotData&) = delete;

    bool LoadAll(void*& key);
    bool AddNew(std::unique_ptr<TopNAlertItem>& item, void*& key);
    bool Save(const TopNAlertItem* item, void*& key);
    std::unique_ptr<TopNAlertItem> Delete(const TopNAlertItem* item, void*& key);

    const std::vector<std::unique_ptr<TopNAlertItem>>& Items() const { return m_items; }
    TopNAlertItem* Find(int id) const;

private:
    std::vector<std::unique_ptr<TopNAlertItem>> m_items;
};
