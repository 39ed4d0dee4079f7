// CTrafficReport: a history traffic report definition: a label, a remark, its number (-1 until
// stored or read), the devices whose interface monitors it draws, in stored order, and those
// monitors keyed by their monitor key. Stored on the data server in table ZQ_INI as the item
// "traffichis\RealO<n>" (the counter "RealMax" of "traffichis" gives n), with one entry per
// device below its "Device" key and the monitors below its "Monitor" key, which the definitions
// only read.
//
// The report owns its devices and monitors; the report collection owns the reports and lends
// them to the reports tree and the pages. Every store call opens its own handle on the given
// server and closes it on every path. User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/data/packed_values.h"
#include "console/reports/traffic/traffic_device.h"
#include "console/reports/traffic/traffic_monitor.h"

class CTrafficReport {
public:
    // The colours the monitors of a report get, in the order they are read.
    static constexpr int kPaletteSize = 18;
    static constexpr int kPalette[kPaletteSize] = {
        0x416EA0, 0xA54340, 0x839F4B, 0x6C538A, 0x4092AA, 0xD37F39, 0x4A7BB5, 0xB84C49, 0x94B155,
        0x786198, 0x46A4BD, 0xFF901E, 0x1E69D2, 0x93DB70, 0xD8BFD8, 0xFFFF00, 0x008CFF, 0xFFBF00};

    CTrafficReport() = default;
    ~CTrafficReport();
    CTrafficReport(const CTrafficReport&) = delete;
    CTrafficReport& operator=(const CTrafficReport&) = delete;

    // Stores the report as a new item (the main key made when missing): draws its number from
    // "RealMax", appends "RealO<n>" with its "Device" and "Monitor" keys, then writes everything
    // (WriteAll). A failure part way leaves what was written; the number stays drawn.
    bool AddNew(const std::string& server);
    // Replaces the stored devices by the ones in memory: the item's "Device" and "Monitor" keys
    // are made anew, then everything is written. False when the item is gone (nothing is
    // written then) or its properties do not write.
    bool Save(const std::string& server);
    // The label, remark and number; false when the item does not open or a write fails.
    bool WriteProperties(const std::string& server);
    // The properties, then every device (a device that fails does not stop the others nor fail
    // the write).
    bool WriteAll(const std::string& server);
    // The entry of `device` under item n of `mainKey`; a device id that is empty or holds a
    // backslash names no entry and is refused.
    bool WriteDevice(const std::string& server, const std::string& mainKey, int number,
                     const CTrafficDevice& device);
    // Deletes the item's "Monitor" and "Device" keys and appends them empty again; false when
    // the item does not open.
    bool RecreateSubKeys(const std::string& server);
    // Deletes the item with everything below it; whether the server did.
    bool Delete(const std::string& server);
    // Reads item `itemName` of the main key through `key` (the caller's handle, left open):
    // the report's properties, its monitors (each given the palette's next colour) and its
    // devices. False only when the item does not open.
    bool ReadProperties(const std::string& itemName, void*& key);
    // The report's own fields from its item's properties (defaults for the missing ones).
    void TakeProperties(const PropertyList& properties);
    // Enters `monitor` under its key with the palette's colour for the monitors held so far; an
    // entry of the same key is replaced (and freed).
    void AddMonitor(std::unique_ptr<CTrafficMonitor> monitor);

    void ClearDevices();
    void ClearAll();

    // The key path of the report's item.
    std::string KeyPath() const;

    std::string m_strLabel;  // "zqlabel"
    std::string m_strMainKey = "traffichis";
    std::string m_strRemark;                                 // "zqRemark"
    int m_nId = -1;                                          // "zq_id": the number n
    void* m_pTreeItem = nullptr;                             // the reports tree's item; not stored
    void* m_pData = nullptr;                                 // the tree's second word; not stored
    std::vector<std::unique_ptr<CTrafficDevice>> m_devices;  // stored order
    std::map<std::string, std::unique_ptr<CTrafficMonitor>> m_monitors;  // by monitor key
};
