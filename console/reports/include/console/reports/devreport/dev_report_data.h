// CDevReportData: the device report definitions every operator shares, with the reports the web
// service built for each, kept in ZQ_INI below "DeviceReport": a definition is "S_DEVR<n>"
// (properties "title", "nId", "type", "description", "deivce" (the device ids joined by ';'),
// "maxId", "updatetime"), a report "S_DEVR<n>\datalist<m>". The main key's "maxId" holds the
// last definition number given (-1 when the first add makes the key, so that add gets 0). The
// data document owns the one collection (a document slot, registered by RegisterReports, made
// anew on a reload); pages only point at its records.
//
// Every operation works on the caller's leased ZQ_INI key handle, moved with full paths from the
// table root (flags 8), and answers true on success; the first failing step ends it and what
// was written before stays. A load takes every sub-key of "DeviceReport" as a definition and
// every sub-key of a definition as a report, whatever their names; a definition that does not
// read is left out, one whose reports do not all read keeps those read. An add claims its key by
// making it (another console's same number makes it take the next one) and the collection
// changes only when the add succeeded. User-interface thread only.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "console/reports/devreport/dev_report_definition.h"

class CDevReportData {
public:
    static constexpr const char* kMainKey = "DeviceReport";
    static constexpr const char* kDefinitionPrefix = "S_DEVR";
    static constexpr const char* kItemPrefix = "datalist";

    CDevReportData() = default;
    virtual ~CDevReportData();
    CDevReportData(const CDevReportData&) = delete;
    CDevReportData& operator=(const CDevReportData&) = delete;

    // Reads every definition into this (empty) collection. False when "DeviceReport" or its
    // list of sub-keys cannot be had (no definition then).
    bool LoadAll(void*& key);
    // Stores `definition` as a new one (its number from the main counter, its own "maxId" -1,
    // "updatetime" the date of `today` at midnight, local time) and, on success, takes it
    // (`definition` is then empty). On failure it stays the caller's.
    bool AddDefinition(std::unique_ptr<DevReportDefinition>& definition, void*& key,
                       std::time_t today = std::time(nullptr));
    // Rewrites title, nId, type, description and devices; "maxId" and "updatetime" stay.
    bool SaveDefinition(void*& key, const DevReportDefinition* definition);
    // Deletes the definition's key (its reports with it) and hands the record back; null (the
    // record kept here) when it is not one of this collection's or the delete fails.
    std::unique_ptr<DevReportDefinition> DeleteDefinition(void*& key,
                                                          const DevReportDefinition* definition);
    // Deletes one report's key and hands the item back; null (kept) as above.
    std::unique_ptr<DevReportDataItem> DeleteDataItem(void*& key, const DevReportDataItem* item,
                                                      DevReportDefinition* definition);
    // Reads the definition's reports again when its "maxId" moved since last read.
    bool RefreshDataList(void*& key, DevReportDefinition* definition);
    bool ReadMaxId(void*& key, int& value);
    bool WriteMaxId(int value, void*& key);

    // The stored device text: ids between semicolons, in order; empty text, no device.
    static std::vector<std::string> ParseDeviceList(const std::string& text);
    static std::string JoinDeviceList(const std::vector<std::string>& devices);
    static std::string DefinitionPath(int number);
    static std::string ItemPath(int definition, int item);
    // The date of `when` at 00:00:00 as the store writes it ("%d-%02d-%02d %02d:%02d:%02d").
    static std::string MidnightText(std::time_t when);

    const std::vector<std::unique_ptr<DevReportDefinition>>& Definitions() const {
        return m_definitions;
    }
    bool Holds(const DevReportDefinition* definition) const;
    DevReportDefinition* Find(int number) const;

private:
    static bool LoadDataItems(DevReportDefinition& definition, void*& key, const std::string& path);
    bool LoadDefinition(void*& key, const std::string& path);

    std::vector<std::unique_ptr<DevReportDefinition>> m_definitions;
};
