// The reading side of the device and monitor workbooks (the layout is device_monitor_workbook.h):
// which header cells map to which input, which rows are read, and how a row's cells become
// property values of its object. The import dialog drives these; they touch no window.
//
// Device sheets: header columns 2 .. inputs + 2, each mapped to the last input whose label
// matches case-blind; rows from 2 until the first empty name (at most 49999), a row per id (a
// later row of the same id wins). Monitor sheets: header columns 4 .. inputs + 3, each mapped to
// the first input of that label not mapped yet; rows from 2 until the first empty id (at most
// 19999). A stop flag, when given, is checked before every row.
//
// Applying: only the columns the sheet has change anything (a parameter whose column is missing
// keeps its value); an empty cell of a present column clears. A combobox cell names a choice by
// its shown text (devices: the last such choice, monitors: the first; no match keeps the value);
// a password cell "*****" keeps the stored password.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

class CCommObj;
class CControlWnd;
class CDeviceTypeOut;
class CMonitorType;

namespace office {
class ExcelBook;
}

struct DeviceImportRow {
    std::string id;
    std::string name;
    std::map<std::string, std::string> props;  // key name -> cell; "zqname" -> name
    const CDeviceTypeOut* type = nullptr;
};

struct MonitorImportRow {
    std::string parent;
    std::string id;
    std::string name;
    std::map<std::string, std::string> params;  // mapped key name -> cell
};

constexpr int kDeviceImportLastRow = 49999;
constexpr int kMonitorImportLastRow = 19999;
constexpr const char* kPasswordCell = "*****";

// Column -> input of the selected device sheet.
std::map<int, const CControlWnd*> MapDeviceHeader(office::ExcelBook& book,
                                                  const CDeviceTypeOut& type);
void ReadDeviceSheet(office::ExcelBook& book, const CDeviceTypeOut& type,
                     std::map<std::string, DeviceImportRow>& rows);
// Column -> parameter key name of the selected monitor sheet.
std::map<int, std::string> MapMonitorHeader(office::ExcelBook& book, const CMonitorType& type);
std::vector<MonitorImportRow> ReadMonitorSheet(office::ExcelBook& book, const CMonitorType& type,
                                               const std::atomic<bool>* stop = nullptr);

// Loads the properties of an object the document holds as the server's stream sent it (record
// form) before a row is applied to it. A row applied to the stream's record alone would be saved as
// that record's few fields. False when they cannot be loaded: the object is then not to be changed
// or saved.
bool LoadForImport(CCommObj& object);
// True when the object changed (it is then to be saved).
bool ApplyDeviceRow(CCommObj& device, const DeviceImportRow& row);
bool ApplyMonitorRow(CCommObj& monitor, const MonitorImportRow& row, const CMonitorType& type);
